/*
 * Runs the simulated host agent: Start binds a loopback listener and starts AcceptLoop, which
 * gives each connection a Client and a thread running Serve. Serve logs the client in, then loops
 * reading a message, recording it, answering it and sending the answer, and after an accepted load
 * start it reads the file itself. Options, the fault queue, the received log, configuration locks,
 * code loads and the open sockets are shared by all threads under mutex_. Stop shuts every socket
 * down, then joins the accept thread before the client threads.
 */
#include "sim/agent/AgentServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "link/CommChannel.h"

namespace vrel::sim {

namespace {

// During a read, a message that has grown past this size ends the connection; the check comes
// after each receive, so up to one receive buffer more can arrive first.
constexpr std::size_t kMaxMessage = 64 * 1024;
// Checked before each receive of a load, so a load fails once its data has passed 64 MiB.
constexpr std::size_t kMaxLoad = 64 * 1024 * 1024;
// Serve reads a file only after an answer that begins with this text, so a refused start never
// waits for data.
constexpr const char* kBeginTransfer = "Begin file transfer";
constexpr std::size_t kMaxLoginAnswer = 64;
// How long a software load's data may pause.
constexpr int kReadTimeoutMs = 30 * 1000;
// How often a wait for a message looks at the idle limit.
constexpr int kIdleCheckMs = 20;
// The pause between pieces of a split fault, so the client is likely to see them in separate
// reads.
constexpr auto kPiecePause = std::chrono::milliseconds(2);

bool SendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // send may write only part of the buffer, hence the loop; MSG_NOSIGNAL turns a write to a
    // closed peer into an error instead of SIGPIPE.
    const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// "NNN|a|b" split at its first two bars.
struct Message {
  std::string number;
  std::string subsystem;
  std::string rest;
};

Message SplitMessage(const std::string& text) {
  Message message;
  const std::size_t first = text.find('|');
  // "200|S1|show a|b" gives number "200", subsystem "S1" and rest "show a|b"; "101" gives only the
  // number, and "102|x" gives subsystem "x" with an empty rest.
  message.number = text.substr(0, first);
  if (first == std::string::npos) return message;
  const std::size_t second = text.find('|', first + 1);
  message.subsystem = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  if (second != std::string::npos) message.rest = text.substr(second + 1);
  return message;
}

// The code load messages: the manager's 211 and 212, the terminal's 304 and 305.
bool IsStartLoad(const std::string& number) { return number == "211" || number == "304"; }
bool IsInstallLoad(const std::string& number) { return number == "212" || number == "305"; }

// The code load messages end with a line feed.
bool IsLineMessage(const std::string& text) {
  const std::string number = text.substr(0, text.find('|'));
  // The bar check keeps a partial number such as "21" of "211" from deciding; without a bar, the
  // number is the whole text.
  return text.find('|') != std::string::npos && (IsStartLoad(number) || IsInstallLoad(number));
}

// A message is whole once it has both bars; a CLI line (200) is the rest of what came.
bool IsWholeMessage(const std::string& text) {
  // A load message is whole only at its line feed; any other message is whole at its second bar,
  // so "200|S1|sh" is answered with the line "sh".
  if (IsLineMessage(text)) return text.find('\n') != std::string::npos;
  const std::size_t first = text.find('|');
  return first != std::string::npos && text.find('|', first + 1) != std::string::npos;
}

// Appends what one receive brings. Waits in steps of `step_ms` (-1: without end) while
// `keep_waiting` says so; false when nothing came or the connection is gone.
bool ReceiveSome(int fd, std::string& text, int step_ms, const std::function<bool()>& keep_waiting) {
  char buffer[4096];
  for (;;) {
    pollfd entry{fd, POLLIN, 0};
    // Polls in steps of step_ms; each timeout asks keep_waiting whether to go on, and without it
    // the first timeout ends the wait.
    const int ready = poll(&entry, 1, step_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return false;
    if (ready == 0) {
      if (keep_waiting && keep_waiting()) continue;
      return false;
    }
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    // A zero-byte receive means the peer closed the connection.
    if (n <= 0) return false;
    text.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The login answer is "level" and five blanks, or "level scrambled \n".
bool IsWholeLoginAnswer(const std::string& text) {
  // A line feed anywhere completes the answer; otherwise it needs digits and exactly five blanks,
  // so "2     " is whole and "2    " not yet.
  if (text.find('\n') != std::string::npos) return true;
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  return digits > 0 && text.size() == digits + 5 && text.find_first_not_of(' ', digits) == std::string::npos;
}

}  // namespace

// Ids start at 1 so that 0 can stand for a free lock; fd is -1 once dropped, and level is set only
// by a successful login.
struct AgentServer::Client {
  int id = 0;
  int fd = -1;
  int level = 0;
};

std::uint32_t AgentCodeLoadRecord::Checksum() const {
  // The 32-bit FNV-1a offset basis and prime; empty data gives 2166136261.
  std::uint32_t hash = 2166136261u;
  for (unsigned char byte : data) hash = (hash ^ byte) * 16777619u;
  return hash;
}

AgentServer::AgentServer(CliEndpoint& endpoint, AgentOptions options)
    : endpoint_(endpoint), options_(std::move(options)) {}

AgentServer::~AgentServer() { Stop(); }

bool AgentServer::Start(int port) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return false;
  const int yes = 1;
  // Lets a restarted server bind its port again while old connections linger in TIME_WAIT.
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  socklen_t length = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(listener_);
    listener_ = -1;
    return false;
  }
  port_ = ntohs(address.sin_port);
  accept_thread_ = std::thread([this] { AcceptLoop(); });
  return true;
}

void AgentServer::Stop() {
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    // Returns at once if never started or already stopping, so a second Stop, such as the
    // destructor's, does nothing.
    if (stopping_ || listener_ < 0) return;
    stopping_ = true;
    // Shutting the listener down makes the blocked accept4 return, and shutting the clients down
    // makes their polls and receives end, so every thread can finish.
    shutdown(listener_, SHUT_RDWR);
    for (const auto& [id, fd] : client_sockets_) shutdown(fd, SHUT_RDWR);
  }
  // The accept thread is joined before threads_ is taken, so no client thread can be added after
  // the swap.
  accept_thread_.join();
  {
    std::lock_guard<std::mutex> hold(mutex_);
    threads.swap(threads_);
  }
  for (auto& thread : threads) thread.join();
  // The listener is closed only after every thread has ended, so its descriptor number cannot be
  // reused while accept4 may still use it.
  close(listener_);
  listener_ = -1;
}

void AgentServer::AcceptLoop() {
  for (;;) {
    // accept4 runs outside the lock so that Stop can take the lock while it blocks.
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    std::lock_guard<std::mutex> hold(mutex_);
    if (stopping_) {
      if (fd >= 0) close(fd);
      return;
    }
    if (fd < 0) {
      // Interrupted and aborted accepts are retried; any other error ends accepting for good.
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    const int yes = 1;
    // Sends each small message, and each piece of a split fault, at once instead of batching them.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    Client client{next_client_++, fd, 0};
    client_sockets_[client.id] = fd;
    // The client is copied into its thread, which owns it from then on.
    threads_.emplace_back([this, client] { Serve(client); });
  }
}

void AgentServer::SetOptions(AgentOptions options) {
  std::lock_guard<std::mutex> hold(mutex_);
  options_ = std::move(options);
}

void AgentServer::QueueFault(AgentFault fault) {
  std::lock_guard<std::mutex> hold(mutex_);
  faults_.push_back(std::move(fault));
}

std::vector<std::string> AgentServer::Received() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return received_;
}

std::vector<std::string> AgentServer::TakeReceived() {
  std::lock_guard<std::mutex> hold(mutex_);
  return std::exchange(received_, {});
}

int AgentServer::LockHolder(const std::string& subsystem) const {
  std::lock_guard<std::mutex> hold(mutex_);
  const auto found = locks_.find(subsystem);
  return found == locks_.end() ? 0 : found->second;
}

void AgentServer::Record(const std::string& message) {
  std::lock_guard<std::mutex> hold(mutex_);
  received_.push_back(message);
}

int AgentServer::ClientCount() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return static_cast<int>(client_sockets_.size());
}

void AgentServer::Drop(Client& client, bool reset) {
  // Returns at once for a client already dropped, so a fault's drop and Serve's final drop cannot
  // close twice.
  if (client.fd < 0) return;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    client_sockets_.erase(client.id);
    // Releases every lock the client held, so no configuration lock outlives its connection.
    for (auto lock = locks_.begin(); lock != locks_.end();) {
      lock = lock->second == client.id ? locks_.erase(lock) : std::next(lock);
    }
  }
  if (reset) {
    // Linger on with a zero timeout makes close reset the connection instead of closing it in
    // order.
    const linger abort_now{1, 0};
    setsockopt(client.fd, SOL_SOCKET, SO_LINGER, &abort_now, sizeof abort_now);
  }
  close(client.fd);
  client.fd = -1;
}

void AgentServer::Serve(Client client) {
  // A snapshot, so SetOptions changes only clients that connect later.
  AgentOptions options;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    options = options_;
  }
  if (Login(client, options)) {
    std::string message;
    // The fd check ends the loop after a fault has dropped the connection.
    while (client.fd >= 0 && ReadMessage(client, options, message, false)) {
      Record(message);
      const std::string answer = Answer(client, options, message);
      if (!SendMessage(client, answer)) break;
      // A failed file transfer ends the connection.
      if (IsStartLoad(SplitMessage(message).number) && answer.rfind(kBeginTransfer, 0) == 0 && !ReceiveLoad(client)) {
        break;
      }
    }
  }
  Drop(client, false);
}

bool AgentServer::Login(Client& client, const AgentOptions& options) {
  char greeting[64];
  // With the default options the greeting is "GENERAL: 2 7919" followed by the end marker.
  std::snprintf(greeting, sizeof greeting, "GENERAL: %d %u", options.granted_level, options.divisor);
  std::string answer;
  if (!SendMessage(client, std::string(greeting) + kEnd) || !ReadMessage(client, options, answer, true)) {
    return false;
  }
  Record(answer);
  // atoi reads only the leading digits; an answer without them gives level 0, which needs no
  // password.
  const int level = std::atoi(answer.c_str());
  bool accepted = level <= options.granted_level;
  if (accepted && level >= 2) {
    const std::size_t blank = answer.find(' ');
    const std::size_t end = answer.find(' ', blank + 1);
    // The scrambled password is the field between the first and second blank: "2 abc \n" gives
    // "abc", while "2     " gives "" and is refused.
    const std::string given = blank == std::string::npos || end == std::string::npos
                                  ? std::string()
                                  : answer.substr(blank + 1, end - blank - 1);
    const SecretText expected = CCommChannel::ScramblePassword(options.password.c_str(), options.divisor);
    // An empty scramble refuses every answer, so no login at level 2 or more can succeed then.
    accepted = !expected.Text().empty() && given == expected.Text();
  }
  char verdict[64];
  if (accepted) {
    std::snprintf(verdict, sizeof verdict, "Login accepted at level %d", level);
  } else {
    std::snprintf(verdict, sizeof verdict, "Login failed at level %d", level);
  }
  std::string sent;
  if (!SendMessage(client, std::string(verdict) + kEnd, &sent)) return false;
  // The outcome follows what was sent: a fault that replaces the verdict decides it, and a
  // silenced verdict leaves sent empty and counts as accepted.
  if (sent.find("failed") != std::string::npos) {
    SendMessage(client, std::string("Unauthorized client") + kEnd);
    return false;
  }
  client.level = level;
  return true;
}

bool AgentServer::IsSubsystem(const std::string& name) const {
  for (const auto& served : endpoint_.Subsystems()) {
    if (served == name) return true;
  }
  return false;
}

std::string AgentServer::Answer(Client& client, const AgentOptions& options,
                                const std::string& text) {
  const Message message = SplitMessage(text);
  // Messages 101 and 102 need no subsystem, so they are answered before the subsystem check.
  if (message.number == "101") return options.host_description + kEnd;
  if (message.number == "102") {
    const std::vector<std::string> names = endpoint_.Subsystems();
    std::string list = std::to_string(names.size()) + " ";
    // With subsystems A and B and the default tag this gives "2 A,VrelmontV85,VREL,V85,ready
    // B,VrelmontV85,VREL,V85,ready " and the end marker.
    for (const auto& name : names) list += name + "," + options.list_tag + ",VREL,V85,ready ";
    return list + kEnd;
  }
  // Only 211 is refused for an old agent; the terminal's 304 still starts a load.
  if (message.number == "211" && options.old_agent) return "ERROR: unknown message 211" + std::string(kEnd);
  if (!IsSubsystem(message.subsystem)) return "Error: unknown subsystem " + message.subsystem + kEnd;
  if (message.number == "103") return options.status + kEnd;
  if (message.number == "200") return endpoint_.Execute(message.subsystem, message.rest) + kEnd;
  if (IsStartLoad(message.number)) return StartLoad(client, text);
  if (IsInstallLoad(message.number)) return InstallLoad(message.subsystem);
  if (message.number == "201" || message.number == "202") {
    // Obtaining (201) and releasing (202) a lock need level 2 or more.
    if (client.level < 2) return std::string("Unauthorized: modify access required") + kEnd;
    return LockAnswer(client, message.subsystem, message.number == "201");
  }
  return "Error: unknown message " + message.number + kEnd;
}

std::string AgentServer::LockAnswer(const Client& client, const std::string& subsystem,
                                    bool obtain) {
  std::lock_guard<std::mutex> hold(mutex_);
  const auto held = locks_.find(subsystem);
  const int holder = held == locks_.end() ? 0 : held->second;
  if (obtain) {
    // A client may obtain a lock it already holds again; another client's lock refuses it.
    if (holder != 0 && holder != client.id) {
      return std::string("Error: configuration lock held by another client") + kEnd;
    }
    locks_[subsystem] = client.id;
    // Success is an empty reply: the end marker alone.
    return kEnd;
  }
  // Because client ids start at 1, releasing a free lock fails here, so held is a real entry when
  // erased.
  if (holder != client.id) return std::string("Error: configuration lock not held by this client") + kEnd;
  locks_.erase(held);
  return kEnd;
}

std::vector<AgentCodeLoadRecord> AgentServer::CodeLoads() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return code_loads_;
}

void AgentServer::SetInstallReport(std::function<void(const AgentCodeLoadRecord&)> report) {
  std::lock_guard<std::mutex> hold(mutex_);
  install_report_ = std::move(report);
}

std::string AgentServer::StartLoad(const Client& client, const std::string& message) {
  if (client.level < 2) return std::string("Error: modify access required") + kEnd;
  std::lock_guard<std::mutex> hold(mutex_);
  // The record starts with no data and is neither complete nor installed until ReceiveLoad fills
  // it.
  code_loads_.push_back({message, {}, false, false});
  return std::string(kBeginTransfer) + kEnd;
}

bool AgentServer::ReceiveLoad(Client& client) {
  const std::string end(kEnd);
  std::string data;
  while (!EndsWith(data, end)) {
    // With no keep_waiting, a pause of 30 seconds ends the load.
    if (data.size() > kMaxLoad || !ReceiveSome(client.fd, data, kReadTimeoutMs, nullptr)) return false;
  }
  // The end marker is not kept, so 1000 data bytes are recorded and reported as "Received 1000
  // bytes".
  data.resize(data.size() - end.size());
  {
    std::lock_guard<std::mutex> hold(mutex_);
    AgentCodeLoadRecord& load = code_loads_.back();
    load.data.assign(data.begin(), data.end());
    load.complete = true;
  }
  return SendMessage(client, "Received " + std::to_string(data.size()) + " bytes\nSuccess" + kEnd);
}

std::string AgentServer::InstallLoad(const std::string& subsystem) {
  std::vector<unsigned char> image;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    // Only the latest load can be installed, once it is complete and only once; a second install
    // message is refused.
    if (code_loads_.empty() || !code_loads_.back().complete || code_loads_.back().installed) {
      return std::string("Error: no software was loaded") + kEnd;
    }
    // The image is copied out so the endpoint is called without holding the mutex.
    image = code_loads_.back().data;
  }
  const int controllers = endpoint_.LoadSoftware(subsystem, image, true);
  if (controllers == 0) return std::string("Error: the controller refused the software") + kEnd;
  std::function<void(const AgentCodeLoadRecord&)> report;
  AgentCodeLoadRecord installed;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    // The load is marked installed only after the endpoint took it, and the report runs outside
    // the lock, so it may call CodeLoads without deadlock.
    code_loads_.back().installed = true;
    installed = code_loads_.back();
    report = install_report_;
  }
  if (report) report(installed);
  std::string answer = "Installing software\n";
  // A load taken by both controllers adds the shutdown line before "Success".
  if (controllers == 2) answer += "Shutting down first dual redundant controller\n";
  return answer + "Success" + kEnd;
}

bool AgentServer::SendMessage(Client& client, std::string message, std::string* sent) {
  // With no queued fault this replaces the message with itself, so it goes out unchanged.
  AgentFault fault{AgentFault::Kind::kReplace, {}, message, 0};
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (!faults_.empty()) {
      // Each sent message consumes at most one queued fault, in the order they were queued.
      fault = std::move(faults_.front());
      faults_.erase(faults_.begin());
    }
  }
  switch (fault.kind) {
    // Silence reports success, so the caller goes on as if the message had gone out.
    case AgentFault::Kind::kSilence: return true;
    case AgentFault::Kind::kReset: Drop(client, true); return false;
    case AgentFault::Kind::kClose: Drop(client, false); return false;
    case AgentFault::Kind::kReplace: message = fault.text; break;
    case AgentFault::Kind::kTrailing: message += fault.text; break;
    case AgentFault::Kind::kOversize: message = std::string(fault.size, 'x') + kEnd; break;
    case AgentFault::Kind::kSplit: break;
  }
  if (sent) *sent = message;
  if (fault.kind == AgentFault::Kind::kSplit) {
    std::size_t from = 0;
    for (std::size_t cut : fault.split_at) {
      // Cuts that are not past the previous cut or not inside the message are skipped: 10 bytes
      // cut at {3, 3, 12, 7} go out as bytes 0-3, 3-7 and 7-10.
      if (cut <= from || cut >= message.size()) continue;
      if (!SendAll(client.fd, message.data() + from, cut - from)) return false;
      std::this_thread::sleep_for(kPiecePause);
      from = cut;
    }
    return SendAll(client.fd, message.data() + from, message.size() - from);
  }
  return SendAll(client.fd, message.data(), message.size());
}

bool AgentServer::ReadMessage(Client& client, const AgentOptions& options, std::string& message, bool login_answer) {
  message.clear();
  const std::size_t limit = login_answer ? kMaxLoginAnswer : kMaxMessage;
  const auto now = [&options] { return options.clock ? options.clock() : std::chrono::steady_clock::now(); };
  const bool limited = options.idle_limit.count() > 0;
  const auto since = now();
  // Idle time counts from the start of this read, so with a 100 ms limit a message not whole after
  // about 100 ms ends the connection even if some bytes came.
  const std::function<bool()> within_limit = [&] { return now() - since < options.idle_limit; };
  for (;;) {
    const bool got = limited ? ReceiveSome(client.fd, message, kIdleCheckMs, within_limit)
                             : ReceiveSome(client.fd, message, -1, nullptr);
    if (!got || message.size() > limit) return false;
    const bool whole = login_answer ? IsWholeLoginAnswer(message)
                                    : IsWholeMessage(message);
    if (whole) return true;
  }
}

}  // namespace vrel::sim
