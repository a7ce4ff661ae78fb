/*
 * Binds a running automation server by finding which bus connection owns the bus name made from a
 * ProgID, then sends Invoke calls to that owner's unique name. The stored owner is the only state.
 * AttachActiveObject sets it, ReleaseDispatch clears it, and InvokeHelper sends nothing while it
 * is empty.
 */
#include "platform/ole/DispatchDriver.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include "platform/ole/BusMarshal.h"
#include "platform/ole/BusNames.h"

BOOL COleDispatchDriver::AttachActiveObject(const char* progid) {
  // An earlier binding is dropped first, so a failed attach leaves the driver unbound rather than
  // still bound to the old owner.
  ReleaseDispatch();
  const QString name = QString::fromStdString(vrel::ole::BusNameOf(progid ? progid : ""));
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  if (name.isEmpty() || !bus) return FALSE;
  QDBusReply<bool> owned = bus->isServiceRegistered(name);
  if (!owned.isValid() || !owned.value()) return FALSE;
  QDBusReply<QString> owner = bus->serviceOwner(name);
  if (!owner.isValid() || owner.value().isEmpty()) return FALSE;
  // The unique name is stored instead of the well-known one, so later calls stay with this owner
  // even if the well-known name passes to another program.
  owner_ = owner.value().toStdString();
  return TRUE;
}

void COleDispatchDriver::ReleaseDispatch() { owner_.clear(); }

BOOL COleDispatchDriver::InvokeHelper(DISPID id, const vrel::ole::Arguments& arguments, vrel::ole::Variant* result) {
  if (!IsBound()) return FALSE;
  QDBusMessage call = QDBusMessage::createMethodCall(QString::fromStdString(owner_), vrel::ole::kObjectPath,
                                                     vrel::ole::kInterface, vrel::ole::kInvokeMember);
  call << static_cast<qint32>(id) << QVariant::fromValue(vrel::ole::ToBusList(arguments));
  QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage) return FALSE;
  if (result) {
    const QList<QVariant> out = reply.arguments();
    // The first reply argument holds the result list. An empty reply or an empty list yields an
    // empty Variant.
    vrel::ole::Arguments values = out.isEmpty() ? vrel::ole::Arguments{} : vrel::ole::FromBusList(out.front());
    *result = values.empty() ? vrel::ole::Variant{} : values.front();
  }
  return TRUE;
}
