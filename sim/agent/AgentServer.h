// A simulated host agent on loopback TCP: greets and logs clients in (with the password
// scramble), keeps a configuration lock per subsystem across its clients, and answers the
// numbered messages, forwarding CLI lines to a CliEndpoint, and takes software loads (211 or
// 304, the file, 212 or 305). Faults can be queued for the messages it sends.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/CliEndpoint.h"

namespace vrel::sim {

// The host description of vrelsim's agent: an agent on an Ostrelos host, whose units may be
// volume shadowed (host based logging).
inline constexpr const char* kDemoHostDescription = "vrelsim host agent on Ostrelos";

struct AgentOptions {
  // The greeting's numbers: the highest level granted and the scramble divisor.
  int granted_level = 2;
  unsigned divisor = 7919;
  // The password that a modify login must scramble.
  std::string password;
  std::string host_description = "vrelsim host agent on Linux";
  // The status digit string of message 103.
  std::string status = "00000000000";
  // The second field of each entry of the subsystem list.
  std::string list_tag = "VrelmontV85";
  // An agent older than code loads over the network: message 211 gets "ERROR".
  bool old_agent = false;
  // A connection without a message for this long is dropped (a fault to inject); zero keeps
  // idle connections open, as a host agent does.
  std::chrono::milliseconds idle_limit{0};
  // The clock that idle time is measured on (a test's virtual clock); null: the steady clock.
  std::function<std::chrono::steady_clock::time_point()> clock;
};

// One software load a client made: its start message, the data up to the end marker (which
// is not kept) and whether it was installed.
struct AgentCodeLoadRecord {
  std::string start;
  std::vector<unsigned char> data;
  bool complete = false;
  bool installed = false;
  // FNV-1a of the data, for a person comparing it with the file.
  std::uint32_t Checksum() const;
};

// One fault, applied to the next message the agent sends (greeting, verdict or reply).
struct AgentFault {
  enum class Kind {
    kSplit,     // sent in pieces cut at the offsets
    kTrailing,  // text appended after the message
    kSilence,   // nothing is sent
    kReset,     // the connection is reset instead
    kClose,     // the connection is closed instead
    kOversize,  // a reply of size bytes before the end marker
    kReplace,   // text is sent in place of the message
  };
  Kind kind;
  std::vector<std::size_t> split_at;
  std::string text;
  std::size_t size = 0;
};

class AgentServer {
 public:
  // Every message ends with this.
  static constexpr const char* kEnd = "<EoM>\n";

  explicit AgentServer(CliEndpoint& endpoint, AgentOptions options = {});
  ~AgentServer();
  AgentServer(const AgentServer&) = delete;
  AgentServer& operator=(const AgentServer&) = delete;

  // Listens on 127.0.0.1 (port 0: any free port) and serves in threads of its own.
  bool Start(int port = 0);
  // Closes the listener and every client connection and waits for their threads.
  void Stop();
  int Port() const { return port_; }

  // Takes effect for clients that connect afterwards.
  void SetOptions(AgentOptions options);
  void QueueFault(AgentFault fault);
  // Every message received (login answers included), exactly as it came, in order.
  std::vector<std::string> Received() const;
  // The same, and the agent forgets them (a long run keeps none).
  std::vector<std::string> TakeReceived();
  // The software loads, in order.
  std::vector<AgentCodeLoadRecord> CodeLoads() const;
  // Called, on the client's thread, after each installed load.
  void SetInstallReport(std::function<void(const AgentCodeLoadRecord&)> report);
  // The number of the client holding a subsystem's lock, 0 when free.
  int LockHolder(const std::string& subsystem) const;
  // The number of client connections open.
  int ClientCount() const;

 private:
  struct Client;

  void AcceptLoop();
  void Serve(Client client);
  bool Login(Client& client, const AgentOptions& options);
  std::string Answer(Client& client, const AgentOptions& options, const std::string& message);
  std::string LockAnswer(const Client& client, const std::string& subsystem, bool obtain);
  std::string StartLoad(const Client& client, const std::string& message);
  std::string InstallLoad(const std::string& subsystem);
  // Reads the file of the load just started, up to its end marker; false when the
  // connection is gone.
  bool ReceiveLoad(Client& client);
  bool IsSubsystem(const std::string& name) const;
  // Sends a message through the next queued fault (sent: what went out); false when the
  // connection is gone.
  bool SendMessage(Client& client, std::string message, std::string* sent = nullptr);
  bool ReadMessage(Client& client, const AgentOptions& options, std::string& message, bool login_answer);
  void Record(const std::string& message);
  void Drop(Client& client, bool reset);

  CliEndpoint& endpoint_;
  mutable std::mutex mutex_;
  AgentOptions options_;
  std::vector<AgentFault> faults_;
  std::vector<std::string> received_;
  std::map<std::string, int> locks_;
  std::vector<AgentCodeLoadRecord> code_loads_;
  std::function<void(const AgentCodeLoadRecord&)> install_report_;
  std::map<int, int> client_sockets_;
  std::vector<std::thread> threads_;
  std::thread accept_thread_;
  int listener_ = -1;
  int port_ = 0;
  int next_client_ = 1;
  bool stopping_ = false;
};

}  // namespace vrel::sim
