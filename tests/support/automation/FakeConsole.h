// The management console's side of automation, for tests: a client of its own on the bus
// that owns the console's manager object (recording every report in arrival order), binds
// an applet's server by the process that serves it, and calls SetupCommunications and
// SetViewStatus. Every wait spins the caller's event loop and ends at its time-out.
// Reports may arrive from a program in this process or from a program it started.
#pragma once

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QProcess>
#include <QThread>
#include <QVariantList>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ole/DispatchMap.h"
#include "platform/ole/ExportedObject.h"

namespace vrel::test {

struct ConsoleReport {
  DISPID id;  // 1 status, 2 view files, 3 view mode
  std::string host;
  std::string subsystem;
  std::string text;  // status digits or the two files; empty for the view mode
  LONG view_flags = 0;
};

class FakeConsole {
 public:
  static constexpr const char* kManagerProgId = "Pellor.MGR.1";
  static constexpr int kWaitMs = 10000;

  explicit FakeConsole(const std::string& bus_address);
  ~FakeConsole();
  FakeConsole(const FakeConsole&) = delete;
  FakeConsole& operator=(const FakeConsole&) = delete;

  bool IsConnected() const { return connection_.isConnected(); }
  // Exports the manager object and owns its bus name.
  bool RegisterManager();
  void RevokeManager();

  // Starts a program with the embedding switch on this bus; extra holds "NAME=value" pairs.
  QProcess& StartEmbedded(const std::string& program, const std::vector<std::string>& extra);
  // Waits until the server's bus name is owned by process pid and talks to that owner.
  bool BindServer(const std::string& progid, qint64 pid, int timeout_ms = kWaitMs);

  // Each returns false on a bus error or time-out; result gets the method's BOOL.
  bool SetupCommunications(LONG kind, const std::string& target, const std::string& subsystem,
                           const std::string& caption, const std::string& files, const std::string& baud,
                           LONG reserved1, LONG reserved2, LONG reserved3, LONG view_flags, bool* result);
  bool SetViewStatus(const std::string& status, bool* result);
  // Any method by name, for calls of the wrong shape.
  bool Call(const char* member, const QVariantList& arguments, bool* result, QString* error = nullptr);
  // A call sent without waiting for its answer, as a console that goes on meanwhile; Answer
  // waits for it as Call does.
  QDBusPendingCall Send(const char* member, const QVariantList& arguments, int timeout_ms = kWaitMs);
  static bool Answer(const QDBusPendingCall& pending, bool* result, QString* error = nullptr, int timeout_ms = kWaitMs);
  static QVariantList SetupArguments(LONG kind, const std::string& target, const std::string& subsystem,
                                     const std::string& caption, const std::string& files, const std::string& baud,
                                     LONG reserved1, LONG reserved2, LONG reserved3, LONG view_flags);

  std::vector<ConsoleReport> Reports() const;
  bool WaitForReports(std::size_t count, int timeout_ms = kWaitMs) const;

 private:
  class Manager;

  QString connection_name_;
  QDBusConnection connection_;
  std::string bus_address_;
  QString server_;  // the bound server's unique name
  std::unique_ptr<Manager> manager_;
  // The manager answers on a thread of its own, so that a program in this process that
  // reports while it waits for the answer is served.
  QThread manager_thread_;
  std::unique_ptr<vrel::ole::ExportedObject> manager_object_;
  std::unique_ptr<QProcess> process_;
};

// Spins the event loop until done() holds or timeout_ms pass; done()'s last answer.
bool SpinUntil(const std::function<bool()>& done, int timeout_ms);

}  // namespace vrel::test
