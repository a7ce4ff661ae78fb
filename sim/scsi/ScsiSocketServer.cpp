/*
 * Accepts connections on a local socket and gives each caller a thread that reads framed requests,
 * answers them from the shared pass-through target and sends each answer back. AcceptLoop
 * registers a caller's descriptor and thread under lock_. When the caller leaves, Serve removes
 * its descriptor and queues its id in finished_, and JoinFinished or Stop joins that thread. Every
 * request runs under target_lock_, so callers take turns on the target. Each caller's opened set
 * limits the handles its requests may name, and Serve closes whatever is left in it on exit.
 */
#include "sim/scsi/ScsiSocketServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/win/ScsiWire.h"
#include "platform/win/SystemError.h"
#include "platform/win/UserSocket.h"

namespace vrel::sim {

namespace {

using scsiwire::FrameReader;
using scsiwire::FrameWriter;
using scsiwire::Op;

constexpr int kSendTimeMs = 10000;
constexpr std::chrono::milliseconds kAcceptPause{20};

// A caller reaches only the handles it opened; any other is no handle.
ScsiHandle Owned(const std::set<ScsiHandle>& opened, ScsiHandle handle) {
  return opened.count(handle) != 0 ? handle : kNoScsiHandle;
}

// Every answer starts with a 32-bit status. Listing names has no failing call, so the status is
// written as 0, followed by the count and the names.
void WriteDeviceNames(ScsiPassThrough& target, FrameWriter& answer) {
  const std::vector<std::string> names = target.DeviceNames();
  answer.U32(0);
  answer.U32(static_cast<std::uint32_t>(names.size()));
  for (const std::string& name : names) answer.Text(name);
}

void WriteAddress(ScsiPassThrough& target, ScsiHandle handle, FrameWriter& answer) {
  ScsiAddress address;
  answer.U32(target.GetAddress(handle, address));
  answer.I32(address.port);
  answer.I32(address.path);
  answer.I32(address.target);
  answer.I32(address.lun);
}

void WriteUnits(ScsiPassThrough& target, ScsiHandle handle, FrameWriter& answer) {
  std::vector<ScsiUnitData> units;
  answer.U32(target.GetUnits(handle, units));
  answer.U32(static_cast<std::uint32_t>(units.size()));
  for (const ScsiUnitData& unit : units) {
    answer.I32(unit.path);
    answer.I32(unit.target);
    answer.I32(unit.lun);
    answer.U8(unit.claimed ? 1 : 0);
  }
}

// Only a data-in request sends its buffer back; data-out gets a zero-length field. The sense
// buffer is always sent at its full size.
void WriteExecuted(ScsiPassThrough& target, scsiwire::ExecuteCall& call, FrameWriter& answer) {
  ScsiRequest& request = call.request;
  answer.U32(target.Execute(call.handle, request));
  answer.U8(request.status);
  const bool receives = request.direction == ScsiDirection::kIn;
  answer.Bytes(call.data.data(), receives ? call.data.size() : 0);
  answer.Bytes(call.sense.data(), call.sense.size());
}

}  // namespace

ScsiSocketServer::ScsiSocketServer(ScsiPassThrough& target) : target_(target) {}

ScsiSocketServer::~ScsiSocketServer() { Stop(); }

bool ScsiSocketServer::Start(const std::string& path) {
  // A second Start while already listening fails, so the first listener and its accept thread stay
  // in place.
  if (listener_ >= 0) return false;
  listener_ = ListenAtPath(path, false);
  if (listener_ < 0) return false;
  path_ = path;
  // Resetting stopping_ lets a server that was stopped accept callers again after a new Start.
  stopping_ = false;
  accept_thread_ = std::thread([this] { AcceptLoop(); });
  return true;
}

void ScsiSocketServer::Stop() {
  if (listener_ < 0) return;
  {
    // This runs under lock_ because AcceptLoop checks stopping_ under the same lock before adding
    // a descriptor. No caller can be registered after this point and escape the shutdown.
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
    // Wakes the accept and every caller's wait.
    shutdown(listener_, SHUT_RDWR);
    for (int fd : callers_) shutdown(fd, SHUT_RDWR);
  }
  // The accept thread is joined first, so no new caller thread can be added once threads_ is
  // taken.
  accept_thread_.join();
  std::map<std::uint64_t, std::thread> threads;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // The threads are swapped out and joined outside lock_, because each Serve takes lock_ as it
    // ends. finished_ is emptied since every thread is joined here.
    threads.swap(threads_);
    finished_.clear();
  }
  for (auto& [caller, thread] : threads) thread.join();
  close(listener_);
  listener_ = -1;
  unlink(path_.c_str());
}

int ScsiSocketServer::Callers() const {
  std::lock_guard<std::mutex> hold(lock_);
  return static_cast<int>(callers_.size());
}

void ScsiSocketServer::AcceptLoop() {
  for (;;) {
    const int fd = AcceptFromThisUser(listener_);
    std::unique_lock<std::mutex> hold(lock_);
    // Checked after the accept returns, so the wakeup from Stop's shutdown closes any descriptor
    // it got and ends the loop.
    if (stopping_) {
      if (fd >= 0) close(fd);
      return;
    }
    if (fd < 0) {
      // A caller of another user, or a failure that may pass (no descriptor free).
      hold.unlock();
      // Pausing 20 ms keeps a lasting failure, such as a full descriptor table, from spinning the
      // loop.
      std::this_thread::sleep_for(kAcceptPause);
      continue;
    }
    // Serve needs lock_ to report that it is done, so a thread cannot land in finished_ before it
    // is in threads_.
    callers_.push_back(fd);
    const std::uint64_t caller = next_caller_++;
    threads_.emplace(caller, std::thread([this, fd, caller] { Serve(fd, caller); }));
    hold.unlock();
    // Finished threads are joined only here, after an accept, so a departed caller's thread waits
    // until the next caller arrives or Stop runs.
    JoinFinished();
  }
}

void ScsiSocketServer::JoinFinished() {
  std::vector<std::thread> done;
  {
    std::lock_guard<std::mutex> hold(lock_);
    for (std::uint64_t caller : finished_) {
      const auto found = threads_.find(caller);
      // An id missing from threads_ was already taken by Stop, which joins that thread itself.
      if (found == threads_.end()) continue;
      done.push_back(std::move(found->second));
      threads_.erase(found);
    }
    finished_.clear();
  }
  for (std::thread& thread : done) thread.join();
}

void ScsiSocketServer::Serve(int fd, std::uint64_t caller) {
  std::set<ScsiHandle> opened;
  std::vector<BYTE> request;
  std::vector<BYTE> answer;
  // The loop ends when the caller hangs up or Stop shuts the socket (the receive waits without a
  // time limit), when a request is malformed, or when an answer cannot be sent within 10 seconds.
  while (scsiwire::ReceiveFrame(fd, request, -1) == scsiwire::Transfer::kDone && Answer(request, opened, answer) &&
         scsiwire::SendFrame(fd, answer, kSendTimeMs) == scsiwire::Transfer::kDone) {
  }
  {
    // Handles are closed under target_lock_, since another caller's request may be running on the
    // target.
    std::lock_guard<std::mutex> target_hold(target_lock_);
    for (ScsiHandle handle : opened) target_.Close(handle);
  }
  std::lock_guard<std::mutex> hold(lock_);
  // The descriptor leaves callers_ before it is closed, under lock_, so Stop never shuts down a
  // descriptor number the system may have given to another file.
  callers_.erase(std::remove(callers_.begin(), callers_.end(), fd), callers_.end());
  close(fd);
  finished_.push_back(caller);
}

bool ScsiSocketServer::Answer(const std::vector<BYTE>& request, std::set<ScsiHandle>& opened,
                              std::vector<BYTE>& answer) {
  FrameReader frame(request);
  const auto op = static_cast<Op>(frame.U8());
  FrameWriter reply;
  // The lock is held through the whole switch, so each request runs alone on the target. The
  // opened set belongs to this caller alone.
  std::lock_guard<std::mutex> hold(target_lock_);
  switch (op) {
    case Op::kDeviceNames:
      // Each case checks frame.Ok() only after reading all its fields. A frame too short for its
      // operation ends the connection instead of being answered from missing fields.
      if (!frame.Ok()) return false;
      WriteDeviceNames(target_, reply);
      break;
    case Op::kOpen: {
      const std::string device = frame.Text();
      if (!frame.Ok()) return false;
      DWORD error = 0;
      const ScsiHandle handle = target_.Open(device, error);
      // Only handles that opened are recorded. A failed open still replies with its error and
      // kNoScsiHandle.
      if (handle != kNoScsiHandle) opened.insert(handle);
      reply.U32(error);
      reply.I64(handle);
      break;
    }
    case Op::kClose:
    case Op::kGetAddress:
    case Op::kGetUnits: {
      const ScsiHandle handle = Owned(opened, frame.I64());
      if (!frame.Ok()) return false;
      if (op == Op::kClose) {
        // A handle the caller did not open arrives here as kNoScsiHandle, so erasing it changes
        // nothing, and the target's Close reports the status for that handle.
        opened.erase(handle);
        reply.U32(target_.Close(handle));
      } else if (op == Op::kGetAddress) {
        WriteAddress(target_, handle, reply);
      } else {
        WriteUnits(target_, handle, reply);
      }
      break;
    }
    case Op::kExecute: {
      scsiwire::ExecuteCall call;
      if (!scsiwire::ReadExecute(frame, call)) return false;
      call.handle = Owned(opened, call.handle);
      WriteExecuted(target_, call, reply);
      break;
    }
    default:
      // An unknown operation code counts as malformed and hangs the caller up.
      return false;
  }
  answer = reply.Body();
  return true;
}

}  // namespace vrel::sim
