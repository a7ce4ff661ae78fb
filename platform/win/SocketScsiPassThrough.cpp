/*
 * Forwards each SCSI pass-through operation as one request frame over a local stream socket and
 * decodes the reply frame. Each public method that sends takes lock_ before Call, so only one
 * exchange is on the connection at a time and replies pair with their requests. Call opens the
 * connection on demand and drops it after any send or receive failure, so the next request
 * reconnects. Replies are read with FrameReader and checked with Ok() before output parameters are
 * touched; a reply that does not parse gives kMalformed.
 */
#include "platform/win/SocketScsiPassThrough.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/win/SystemError.h"
#include "platform/win/UserSocket.h"

namespace vrel {

namespace {

using scsiwire::FrameReader;
using scsiwire::FrameWriter;
using scsiwire::Op;


// What a request gives when the answer is not in the form of its operation.
constexpr DWORD kMalformed = syserr::ERROR_GEN_FAILURE;

// Frame for operations whose only field is the handle, sent as a 64-bit signed integer.
FrameWriter Request(Op op, ScsiHandle handle) {
  FrameWriter frame(op);
  frame.I64(handle);
  return frame;
}

}  // namespace

SocketScsiPassThrough::SocketScsiPassThrough(std::string path, int answer_ms)
    : path_(std::move(path)), answer_ms_(answer_ms) {}

SocketScsiPassThrough::~SocketScsiPassThrough() { Disconnect(); }

void SocketScsiPassThrough::Disconnect() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

DWORD SocketScsiPassThrough::Call(const FrameWriter& request, std::vector<BYTE>& answer, int timeout_ms) {
  // Connects lazily; after Disconnect the next call reconnects here.
  if (fd_ < 0) fd_ = ConnectToPath(path_);
  if (fd_ < 0) return syserr::ERROR_DEVICE_NOT_CONNECTED;
  scsiwire::Transfer done = scsiwire::SendFrame(fd_, request.Body(), timeout_ms);
  if (done == scsiwire::Transfer::kDone) done = scsiwire::ReceiveFrame(fd_, answer, timeout_ms);
  if (done == scsiwire::Transfer::kDone) return 0;
  // A late answer would be taken for the next request's.
  Disconnect();
  return done == scsiwire::Transfer::kTimedOut ? syserr::ERROR_SEM_TIMEOUT : syserr::ERROR_DEVICE_NOT_CONNECTED;
}

std::vector<std::string> SocketScsiPassThrough::DeviceNames() {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<BYTE> answer;
  if (Call(FrameWriter(Op::kDeviceNames), answer, answer_ms_) != 0) return {};
  FrameReader frame(answer);
  std::vector<std::string> names;
  const DWORD error = frame.U32();
  // The count is capped so a large value cannot drive a long loop; a real count above the cap
  // leaves unread bytes and fails Ok().
  const std::uint32_t count = std::min(frame.U32(), scsiwire::kMaxCount);
  for (std::uint32_t i = 0; i < count; ++i) names.push_back(frame.Text());
  return frame.Ok() && error == 0 ? names : std::vector<std::string>();
}

// The length is checked before the lock is taken, so an oversized name never reaches the wire.
ScsiHandle SocketScsiPassThrough::Open(const std::string& device, DWORD& error) {
  // No device has a name the wire cannot carry.
  if (device.size() > scsiwire::kMaxText) {
    error = syserr::ERROR_FILE_NOT_FOUND;
    return kNoScsiHandle;
  }
  std::lock_guard<std::mutex> hold(lock_);
  FrameWriter request(Op::kOpen);
  request.Text(device);
  std::vector<BYTE> answer;
  error = Call(request, answer, answer_ms_);
  if (error != 0) return kNoScsiHandle;
  FrameReader frame(answer);
  error = frame.U32();
  const ScsiHandle handle = frame.I64();
  // A reply with extra or missing fields counts as malformed even when its error field was 0.
  if (!frame.Ok()) error = kMalformed;
  return error == 0 ? handle : kNoScsiHandle;
}

DWORD SocketScsiPassThrough::Close(ScsiHandle handle) {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<BYTE> answer;
  if (const DWORD error = Call(Request(Op::kClose, handle), answer, answer_ms_); error != 0) return error;
  FrameReader frame(answer);
  const DWORD error = frame.U32();
  return frame.Ok() ? error : kMalformed;
}

DWORD SocketScsiPassThrough::GetAddress(ScsiHandle handle, ScsiAddress& address) {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<BYTE> answer;
  if (const DWORD error = Call(Request(Op::kGetAddress, handle), answer, answer_ms_); error != 0) return error;
  FrameReader frame(answer);
  const DWORD error = frame.U32();
  // Braced initialization evaluates the reads left to right, in the wire order port, path, target,
  // lun.
  const ScsiAddress read{frame.I32(), frame.I32(), frame.I32(), frame.I32()};
  if (!frame.Ok()) return kMalformed;
  if (error == 0) address = read;
  return error;
}

DWORD SocketScsiPassThrough::GetUnits(ScsiHandle handle, std::vector<ScsiUnitData>& units) {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<BYTE> answer;
  if (const DWORD error = Call(Request(Op::kGetUnits, handle), answer, answer_ms_); error != 0) return error;
  FrameReader frame(answer);
  const DWORD error = frame.U32();
  const std::uint32_t count = std::min(frame.U32(), scsiwire::kMaxCount);
  std::vector<ScsiUnitData> read;
  for (std::uint32_t i = 0; i < count; ++i) {
    ScsiUnitData unit;
    unit.path = frame.I32();
    unit.target = frame.I32();
    unit.lun = frame.I32();
    unit.claimed = frame.U8() != 0;
    read.push_back(unit);
  }
  if (!frame.Ok()) return kMalformed;
  // units is replaced only on success; on a server error it keeps its old content.
  if (error == 0) units = std::move(read);
  return error;
}

DWORD SocketScsiPassThrough::Execute(ScsiHandle handle, ScsiRequest& request) {
  // Refuses requests the frame limits cannot carry before any exchange.
  if (request.cdb_length <= 0 || static_cast<std::uint32_t>(request.cdb_length) > scsiwire::kMaxCdb ||
      request.data_length > scsiwire::kMaxData || (request.data_length > 0 && !request.data)) {
    return syserr::ERROR_INVALID_PARAMETER;
  }
  std::lock_guard<std::mutex> hold(lock_);
  FrameWriter call(Op::kExecute);
  scsiwire::WriteExecute(call, handle, request);
  // Waits for the command's own time-out plus the answer time: timeout_s 30 with the default 10000
  // ms gives 40000 ms.
  const std::int64_t wait = static_cast<std::int64_t>(request.timeout_s) * 1000 + answer_ms_;
  std::vector<BYTE> answer;
  // Capped at 2^30 ms so the conversion to int cannot overflow.
  if (const DWORD error = Call(call, answer, static_cast<int>(std::min<std::int64_t>(wait, 1 << 30))); error != 0) {
    return error;
  }
  FrameReader frame(answer);
  const DWORD error = frame.U32();
  const BYTE status = frame.U8();
  const bool receives = request.direction == ScsiDirection::kIn;
  // Data is accepted only for a kIn request and up to data_length bytes; more, or any data for
  // other directions, fails Ok().
  const std::vector<BYTE> data = frame.Bytes(receives ? request.data_length : 0);
  // Sense is limited to the caller's length and kMaxSense; with no sense buffer any sense bytes
  // make the reply malformed.
  const std::vector<BYTE> sense = frame.Bytes(request.sense ? std::min(request.sense_length, scsiwire::kMaxSense) : 0);
  if (!frame.Ok()) return kMalformed;
  // Buffers are written only after the whole reply parsed, and only with as many bytes as came
  // back.
  if (!data.empty()) std::memcpy(request.data, data.data(), data.size());
  if (!sense.empty()) std::memcpy(request.sense, sense.data(), sense.size());
  // The status is stored even when the server reports an error.
  request.status = status;
  return error;
}

}  // namespace vrel
