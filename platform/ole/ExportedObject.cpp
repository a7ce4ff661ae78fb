#include "platform/ole/ExportedObject.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QPointer>

#include "platform/ole/BusMarshal.h"
#include "platform/ole/BusNames.h"
#include "platform/ui/Waits.h"

namespace vrel::ole {

namespace {
const char* SignatureOf(VARTYPE type) {
  switch (type) {
    case VT_I4: return "i";
    case VT_BSTR: return "s";
    case VT_BOOL: return "b";
    default: return "";
  }
}

QString MethodXml(const DispatchEntry& entry) {
  QString xml = QString("<method name=\"%1\">").arg(QString::fromStdString(entry.name));
  for (std::size_t i = 0; i < entry.params.size(); ++i) {
    xml += QString("<arg name=\"a%1\" type=\"%2\" direction=\"in\"/>").arg(i + 1).arg(SignatureOf(entry.params[i]));
  }
  if (entry.result != VT_EMPTY) xml += QString("<arg type=\"%1\" direction=\"out\"/>").arg(SignatureOf(entry.result));
  return xml + "</method>";
}

QDBusMessage Error(const QDBusMessage& message, QDBusError::ErrorType type, const char* text) {
  return message.createErrorReply(type, QString::fromLatin1(text));
}
}  // namespace

ExportedObject::ExportedObject(Binder binder) : binder_(std::move(binder)) {}

QString ExportedObject::introspect(const QString&) const {
  QString xml = QString("<interface name=\"%1\">").arg(kInterface);
  xml += QString("<method name=\"%1\"><arg name=\"id\" type=\"i\" direction=\"in\"/>"
                 "<arg name=\"args\" type=\"av\" direction=\"in\"/><arg type=\"av\" direction=\"out\"/></method>")
             .arg(kInvokeMember);
  if (last_map_) {
    for (const DispatchEntry& entry : last_map_->Entries()) xml += MethodXml(entry);
  }
  return xml + "</interface>";
}

bool ExportedObject::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  if (!message.interface().isEmpty() && message.interface() != kInterface) return false;
  // A call that comes during a link wait is answered once the wait is over, after what
  // was held before it.
  vrel::ui::ServeOutsideWaits([self = QPointer<ExportedObject>(this), message, connection] {
    QDBusMessage reply = self ? self->Reply(message)
                              : Error(message, QDBusError::Failed, "The object cannot be created");
    if (message.isReplyRequired()) QDBusConnection(connection).send(reply);
  });
  return true;
}

QDBusMessage ExportedObject::Reply(const QDBusMessage& message) {
  const bool by_id = message.member() == kInvokeMember;
  const QList<QVariant> in = message.arguments();
  if (by_id && (in.size() != 2 || in[0].metaType().id() != QMetaType::Int)) {
    return Error(message, QDBusError::InvalidArgs, "Invoke takes a dispatch id and an array of variants");
  }
  CDispatchTarget* target = binder_();
  if (!target) return Error(message, QDBusError::Failed, "The object cannot be created");
  const DispatchMap& map = target->GetDispatchMap();
  last_map_ = &map;
  const DispatchEntry* entry = by_id ? map.FindById(in[0].toInt()) : map.FindByName(message.member().toStdString());
  if (!entry) return Error(message, QDBusError::UnknownMethod, "No such dispatch method");
  Arguments arguments;
  if (by_id) {
    arguments = FromBusList(in[1]);
  } else {
    for (const QVariant& value : in) arguments.push_back(FromBus(value));
  }
  Variant result;
  if (!target->Invoke(*entry, arguments, result)) return Error(message, QDBusError::InvalidArgs, "Type mismatch");
  Arguments out;
  if (TypeOf(result) != VT_EMPTY) out.push_back(result);
  if (by_id) return message.createReply(QVariant::fromValue(ToBusList(out)));
  QList<QVariant> reply;
  for (const Variant& value : out) reply << ToBus(value);
  return message.createReply(reply);
}

}  // namespace vrel::ole
