/*
 * Exports one document template as an automation server. ConnectTemplate sets the ProgID, bus name
 * and template. RegisterAll exports the object, queues for the bus name and starts a bind timer.
 * The first call binds by opening a document, which stops the timer and, for a single-use server,
 * gives up the name. Revoke takes the name and the object off the bus.
 */
#include "platform/ole/OleServer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QTimer>

#include "platform/ole/BusNames.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Registry.h"

COleServerDoc::~COleServerDoc() = default;

COleServerItem* COleServerDoc::GetEmbeddedItem() {
  // Created on the first request and kept as long as the document lives.
  if (!embedded_item_) embedded_item_.reset(OnGetEmbeddedItem());
  return embedded_item_.get();
}

COleTemplateServer::COleTemplateServer() = default;

COleTemplateServer::~COleTemplateServer() { Revoke(); }

void COleTemplateServer::ConnectTemplate(const char* progid, CDocTemplate* doc_template, BOOL single_use) {
  progid_ = progid ? progid : "";
  bus_name_ = vrel::ole::BusNameOf(progid_);
  template_ = doc_template;
  single_use_ = single_use != FALSE;
}

BOOL COleTemplateServer::UpdateRegistry() {
  CWinApp* app = AfxGetApp();
  // ConnectTemplate must have run first, and the program's path must be known.
  if (progid_.empty() || !template_ || !app || app->GetModulePath().empty()) return FALSE;
  CString type_name;
  template_->GetDocString(type_name, CDocTemplate::regFileTypeName);
  const std::string key = "HKEY_CLASSES_ROOT\\" + progid_;
  return vrel::Registry().SetStrings({{key, "", type_name.GetString()},
                                      {key + "\\protocol\\StdFileEditing\\server", "", app->GetModulePath()}})
             ? TRUE
             : FALSE;
}

BOOL COleTemplateServer::RegisterAll(int bind_timeout_ms) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // A second call without Revoke in between fails.
  if (registered_ || bus_name_.empty() || !template_ || !bus.isConnected() || !bus.interface()) return FALSE;
  object_ = std::make_unique<vrel::ole::ExportedObject>([this] { return Bind(); });
  if (!bus.registerVirtualObject(vrel::ole::kObjectPath, object_.get())) {
    object_.reset();
    return FALSE;
  }
  QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
      QString::fromStdString(bus_name_), QDBusConnectionInterface::QueueService, QDBusConnectionInterface::DontAllowReplacement);
  // Being queued behind an earlier owner counts as success; the program starts serving once the
  // name passes to it.
  if (!reply.isValid() || reply.value() == QDBusConnectionInterface::ServiceNotRegistered) {
    // On failure the object is taken off the bus again, so nothing stays registered.
    bus.unregisterObject(vrel::ole::kObjectPath);
    object_.reset();
    return FALSE;
  }
  registered_ = name_owned_ = true;
  bind_timer_ = std::make_unique<QTimer>();
  bind_timer_->setSingleShot(true);
  QObject::connect(bind_timer_.get(), &QTimer::timeout, [this] { OnBindTimeout(); });
  bind_timer_->start(bind_timeout_ms);
  return TRUE;
}

void COleTemplateServer::Revoke() {
  if (!registered_) return;
  ReleaseName();
  QDBusConnection::sessionBus().unregisterObject(vrel::ole::kObjectPath);
  object_.reset();
  bind_timer_.reset();
  registered_ = false;
}

vrel::ole::CDispatchTarget* COleTemplateServer::Bind() {
  if (!document_) {
    // Later calls reuse this document. If the template gives null, this call fails and the next
    // call tries again.
    document_ = template_->OpenDocumentFile(nullptr, FALSE);
    if (!document_) return nullptr;
    if (bind_timer_) bind_timer_->stop();
    if (single_use_) ReleaseName();
  }
  // Null when the document is not also a dispatch target.
  return dynamic_cast<vrel::ole::CDispatchTarget*>(document_);
}

void COleTemplateServer::ReleaseName() {
  if (!name_owned_) return;
  if (QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface()) {
    bus->unregisterService(QString::fromStdString(bus_name_));
  }
  name_owned_ = false;
}

void COleTemplateServer::OnBindTimeout() {
  // Quits only when no client has bound and there is no main window.
  if (!document_ && !AfxGetMainWnd() && QCoreApplication::instance()) QCoreApplication::quit();
}
