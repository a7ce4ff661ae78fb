/*
 * Plays the management console on a bus connection of its own: a named connection per instance, a
 * manager object answering reports on a separate thread, and helpers that start or bind an
 * applet's server and send it calls. Reports travel from the program through the dispatch map into
 * a mutex-guarded list that tests read with Reports or WaitForReports. Calls go out with Send to
 * server_, the unique name BindServer sets, and Answer spins the event loop until the reply
 * arrives and takes its first argument as the BOOL.
 */
#include "tests/support/automation/FakeConsole.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QThread>

#include <atomic>

#include "platform/ole/BusNames.h"

namespace vrel::test {

namespace {
QString NextConnectionName() {
  // An atomic counter gives each instance a distinct connection name, such as vrel-fake-console-1
  // then vrel-fake-console-2, which the destructor uses to disconnect.
  static std::atomic<int> count{0};
  return QString("vrel-fake-console-%1").arg(++count);
}
}  // namespace

class FakeConsole::Manager : public vrel::ole::CDispatchTarget {
 public:
  const vrel::ole::DispatchMap& GetDispatchMap() const override {
    using namespace vrel::ole;
    // The map is built once; each entry names the bus member, its handler, the return type
    // VT_EMPTY and three argument types.
    static const DispatchMap map({
        disp::Function("ReportStatus", &Manager::ReportStatus, VT_EMPTY, {VT_BSTR, VT_BSTR, VT_BSTR}),
        disp::Function("ReportViewFiles", &Manager::ReportViewFiles, VT_EMPTY, {VT_BSTR, VT_BSTR, VT_BSTR}),
        disp::Function("ReportViewMode", &Manager::ReportViewMode, VT_EMPTY, {VT_BSTR, VT_BSTR, VT_I4}),
    });
    return map;
  }
  // Ids 1, 2 and 3 are those of the ConsoleReport id field; the view mode report has empty text
  // and carries the flags instead.
  void ReportStatus(LPCSTR host, LPCSTR subsystem, LPCSTR status) { Add({1, host, subsystem, status}); }
  void ReportViewFiles(LPCSTR host, LPCSTR subsystem, LPCSTR files) { Add({2, host, subsystem, files}); }
  void ReportViewMode(LPCSTR host, LPCSTR subsystem, LONG flags) { Add({3, host, subsystem, "", flags}); }

  std::vector<ConsoleReport> Reports() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return reports_;
  }

 private:
  // Reports are added on the manager thread while tests read them on theirs, hence the lock.
  void Add(ConsoleReport report) {
    std::lock_guard<std::mutex> hold(mutex_);
    reports_.push_back(std::move(report));
  }
  mutable std::mutex mutex_;
  std::vector<ConsoleReport> reports_;
};

bool SpinUntil(const std::function<bool()>& done, int timeout_ms) {
  QDeadlineTimer deadline(timeout_ms);
  while (!done()) {
    // On time-out done() is asked once more, so a condition met during the last turn still counts.
    if (deadline.hasExpired()) return done();
    // Each turn processes events for at most 10 ms.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

FakeConsole::FakeConsole(const std::string& bus_address)
    : connection_name_(NextConnectionName()),
      connection_(QDBusConnection::connectToBus(QString::fromStdString(bus_address), connection_name_)),
      bus_address_(bus_address),
      manager_(std::make_unique<Manager>()) {
  // The thread runs from construction, so an object RegisterManager moves to it is served at once.
  manager_thread_.start();
}

FakeConsole::~FakeConsole() {
  // A started program still running is killed and awaited up to kWaitMs before the manager is
  // revoked, the thread stopped and the connection dropped.
  if (process_ && process_->state() != QProcess::NotRunning) {
    process_->kill();
    process_->waitForFinished(kWaitMs);
  }
  RevokeManager();
  manager_thread_.quit();
  manager_thread_.wait();
  QDBusConnection::disconnectFromBus(connection_name_);
}

bool FakeConsole::RegisterManager() {
  // The exported object reaches the manager through a callback and moves to the manager thread
  // before it is registered, so calls to it are handled there.
  manager_object_ = std::make_unique<vrel::ole::ExportedObject>([this] { return manager_.get(); });
  manager_object_->moveToThread(&manager_thread_);
  // The object path is registered before the bus name is claimed, so a program that finds the name
  // also finds the object.
  if (!connection_.registerVirtualObject(vrel::ole::kObjectPath, manager_object_.get())) return false;
  return connection_.registerService(QString::fromStdString(vrel::ole::BusNameOf(kManagerProgId)));
}

void FakeConsole::RevokeManager() {
  if (!manager_object_) return;
  connection_.unregisterService(QString::fromStdString(vrel::ole::BusNameOf(kManagerProgId)));
  connection_.unregisterObject(vrel::ole::kObjectPath);
  // Deleted on its own thread, after any call it is answering.
  QObject* object = manager_object_.release();
  // BlockingQueuedConnection returns only after the deletion has run on the manager thread.
  QMetaObject::invokeMethod(object, [object] { delete object; }, Qt::BlockingQueuedConnection);
}

QProcess& FakeConsole::StartEmbedded(const std::string& program, const std::vector<std::string>& extra) {
  process_ = std::make_unique<QProcess>();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString(bus_address_));
  for (const std::string& pair : extra) {
    // Each pair splits at its first '=', so "A=b=c" sets A to "b=c".
    const auto equals = pair.find('=');
    environment.insert(QString::fromStdString(pair.substr(0, equals)), QString::fromStdString(pair.substr(equals + 1)));
  }
  process_->setProcessEnvironment(environment);
  // The child's output goes to this process's own output.
  process_->setProcessChannelMode(QProcess::ForwardedChannels);
  process_->start(QString::fromStdString(program), {"-Embedding"});
  process_->waitForStarted(kWaitMs);
  return *process_;
}

bool FakeConsole::BindServer(const std::string& progid, qint64 pid, int timeout_ms) {
  const QString name = QString::fromStdString(vrel::ole::BusNameOf(progid));
  return SpinUntil(
      [&] {
        // The name counts as bound only when the daemon reports pid as its owner's process; the
        // owner's unique name is then kept, so calls reach that connection even if the well-known
        // name changes hands.
        QDBusReply<uint> owner_pid = connection_.interface()->servicePid(name);
        if (!owner_pid.isValid() || static_cast<qint64>(owner_pid.value()) != pid) return false;
        QDBusReply<QString> owner = connection_.interface()->serviceOwner(name);
        if (!owner.isValid()) return false;
        server_ = owner.value();
        return true;
      },
      timeout_ms);
}

QDBusPendingCall FakeConsole::Send(const char* member, const QVariantList& arguments, int timeout_ms) {
  QDBusMessage call = QDBusMessage::createMethodCall(server_, vrel::ole::kObjectPath, vrel::ole::kInterface, member);
  call.setArguments(arguments);
  return connection_.asyncCall(call, timeout_ms);
}

bool FakeConsole::Answer(const QDBusPendingCall& pending, bool* result, QString* error, int timeout_ms) {
  // The spin allows one second beyond the call's own time-out, so the error reply for a timed-out
  // call can still arrive.
  if (!SpinUntil([&] { return pending.isFinished(); }, timeout_ms + 1000)) return false;
  QDBusMessage reply = pending.reply();
  if (reply.type() != QDBusMessage::ReplyMessage) {
    if (error) *error = reply.errorName();
    return false;
  }
  // A reply with no arguments gives false; otherwise the first argument's toBool does.
  if (result) *result = !reply.arguments().isEmpty() && reply.arguments().front().toBool();
  return true;
}

bool FakeConsole::Call(const char* member, const QVariantList& arguments, bool* result, QString* error) {
  return Answer(Send(member, arguments), result, error);
}

QVariantList FakeConsole::SetupArguments(LONG kind, const std::string& target, const std::string& subsystem,
                                         const std::string& caption, const std::string& files, const std::string& baud,
                                         LONG reserved1, LONG reserved2, LONG reserved3, LONG view_flags) {
  auto text = [](const std::string& s) { return QVariant(QString::fromStdString(s)); };
  // Kind, reserved values and flags are wrapped as qint32 so they travel as 32-bit integers; the
  // texts travel as QString.
  return {QVariant::fromValue<qint32>(kind),      text(target),
          text(subsystem),                        text(caption),
          text(files),                            text(baud),
          QVariant::fromValue<qint32>(reserved1), QVariant::fromValue<qint32>(reserved2),
          QVariant::fromValue<qint32>(reserved3), QVariant::fromValue<qint32>(view_flags)};
}

bool FakeConsole::SetupCommunications(LONG kind, const std::string& target, const std::string& subsystem,
                                      const std::string& caption, const std::string& files, const std::string& baud,
                                      LONG reserved1, LONG reserved2, LONG reserved3, LONG view_flags, bool* result) {
  return Call("SetupCommunications",
              SetupArguments(kind, target, subsystem, caption, files, baud, reserved1, reserved2, reserved3, view_flags),
              result);
}

bool FakeConsole::SetViewStatus(const std::string& status, bool* result) {
  return Call("SetViewStatus", {QVariant(QString::fromStdString(status))}, result);
}

std::vector<ConsoleReport> FakeConsole::Reports() const { return manager_->Reports(); }

bool FakeConsole::WaitForReports(std::size_t count, int timeout_ms) const {
  // Counts every report received so far, so count includes reports from before the call.
  return SpinUntil([&] { return manager_->Reports().size() >= count; }, timeout_ms);
}

}  // namespace vrel::test
