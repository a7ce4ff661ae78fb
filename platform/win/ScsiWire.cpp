/*
 * Carries SCSI requests over a stream socket in length-prefixed frames. FrameWriter appends
 * little-endian fields to a body, and SendFrame sends it after its 4-byte length. ReceiveFrame
 * reads the length and then the body, and FrameReader takes the fields back. WriteExecute and
 * ReadExecute take fields in the same order, so a change to one must be matched in the other.
 * Waiting goes through poll inside Ui().AwaitLink, and each send and recv is made nonblocking.
 */
#include "platform/win/ScsiWire.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/win/UiService.h"

namespace vrel::scsiwire {

namespace {

using Clock = std::chrono::steady_clock;

// The milliseconds left until the deadline (-1: none; 0 once it passed).
int Remaining(Clock::time_point deadline, bool limited) {
  // With a deadline 250 ms ahead this gives 250. Once it has passed it gives 0, so poll answers at
  // once.
  if (!limited) return -1;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

Transfer WaitFor(int fd, short events, Clock::time_point deadline, bool limited) {
  pollfd watched{fd, events, 0};
  const int left = Remaining(deadline, limited);
  int ready = 0;
  // The probe counts as finished once poll reports readiness or an error; EINTR polls again.
  Ui().AwaitLink(left < 0 ? INFINITE : static_cast<DWORD>(left), [&](DWORD slice_ms) {
    do {
      ready = poll(&watched, 1, static_cast<int>(slice_ms));
    } while (ready < 0 && errno == EINTR);
    return ready != 0;
  });
  if (ready > 0) return Transfer::kDone;
  // A poll that never became ready is a timeout, and a negative result is a failure.
  return ready == 0 ? Transfer::kTimedOut : Transfer::kFailed;
}

// Moves all the bytes with the step (send or recv), waiting for the socket between steps.
template <typename Step>
Transfer MoveAll(int fd, short events, std::size_t size, Clock::time_point deadline, bool limited, Step step) {
  std::size_t done = 0;
  while (done < size) {
    if (const Transfer waited = WaitFor(fd, events, deadline, limited); waited != Transfer::kDone) return waited;
    const ssize_t moved = step(done);
    // EAGAIN after readiness goes back to waiting. A step that moves 0 bytes, such as recv when
    // the peer closed, is a failure.
    if (moved < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (moved <= 0) return Transfer::kFailed;
    done += static_cast<std::size_t>(moved);
  }
  return Transfer::kDone;
}

Transfer SendAll(int fd, const BYTE* data, std::size_t size, Clock::time_point deadline, bool limited) {
  return MoveAll(fd, POLLOUT, size, deadline, limited,
                 [&](std::size_t done) { return send(fd, data + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT); });
}

Transfer ReceiveAll(int fd, BYTE* data, std::size_t size, Clock::time_point deadline, bool limited) {
  return MoveAll(fd, POLLIN, size, deadline, limited,
                 [&](std::size_t done) { return recv(fd, data + done, size - done, MSG_DONTWAIT); });
}

void PutU32(BYTE* out, std::uint32_t value) {
  // Low byte first: 0x01020304 becomes 04 03 02 01.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<BYTE>(value >> (8 * i));
}

std::uint32_t GetU32(const BYTE* in) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return value;
}

}  // namespace

void FrameWriter::U32(std::uint32_t value) {
  BYTE bytes[4];
  PutU32(bytes, value);
  body_.insert(body_.end(), bytes, bytes + 4);
}

void FrameWriter::I64(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  // The low half goes first, so -1 is written as eight FF bytes.
  U32(static_cast<std::uint32_t>(bits));
  U32(static_cast<std::uint32_t>(bits >> 32));
}

void FrameWriter::Bytes(const BYTE* data, std::size_t size) {
  U32(static_cast<std::uint32_t>(size));
  if (size > 0) body_.insert(body_.end(), data, data + size);
}

void FrameWriter::Text(const std::string& text) {
  Bytes(reinterpret_cast<const BYTE*>(text.data()), text.size());
}

bool FrameReader::Take(std::size_t size) {
  // ok_ never becomes true again, so after one failure every later read gives 0 or empty. Callers
  // then check Ok() once at the end.
  if (!ok_ || body_.size() - at_ < size) ok_ = false;
  return ok_;
}

BYTE FrameReader::U8() {
  if (!Take(1)) return 0;
  return body_[at_++];
}

std::uint32_t FrameReader::U32() {
  if (!Take(4)) return 0;
  const std::uint32_t value = GetU32(&body_[at_]);
  at_ += 4;
  return value;
}

std::int64_t FrameReader::I64() {
  const std::uint64_t low = U32();
  const std::uint64_t high = U32();
  return static_cast<std::int64_t>(low | (high << 32));
}

std::vector<BYTE> FrameReader::Bytes(std::uint32_t max) {
  const std::uint32_t size = U32();
  // An oversized length fails before anything is copied.
  if (size > max) ok_ = false;
  if (!Take(size)) return {};
  std::vector<BYTE> bytes(body_.begin() + static_cast<std::ptrdiff_t>(at_),
                          body_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
  at_ += size;
  return bytes;
}

std::string FrameReader::Text() {
  const std::vector<BYTE> bytes = Bytes(kMaxText);
  return std::string(bytes.begin(), bytes.end());
}

void WriteExecute(FrameWriter& frame, ScsiHandle handle, const ScsiRequest& request) {
  frame.I64(handle);
  frame.I32(request.path);
  frame.I32(request.target);
  frame.I32(request.lun);
  frame.Bytes(request.cdb, static_cast<std::size_t>(request.cdb_length));
  frame.U8(static_cast<BYTE>(request.direction));
  frame.U32(request.data_length);
  const bool sends = request.direction == ScsiDirection::kOut;
  // The data length always goes over, but data bytes only for kOut, so the receiver can size a
  // buffer for incoming data.
  frame.Bytes(request.data, sends ? request.data_length : 0);
  // The sense length is capped at kMaxSense and is 0 when there is no sense buffer.
  frame.U32(request.sense ? std::min(request.sense_length, kMaxSense) : 0);
  frame.U32(request.timeout_s);
}

bool ReadExecute(FrameReader& frame, ExecuteCall& call) {
  call.handle = frame.I64();
  ScsiRequest& request = call.request;
  request.path = frame.I32();
  request.target = frame.I32();
  request.lun = frame.I32();
  call.cdb = frame.Bytes(kMaxCdb);
  const BYTE direction = frame.U8();
  const std::uint32_t data_length = frame.U32();
  const std::vector<BYTE> sent = frame.Bytes(kMaxData);
  const std::uint32_t sense_length = frame.U32();
  request.timeout_s = frame.U32();
  // The fields are read through without checks, and the sticky failure and limits are checked here
  // all at once. An empty CDB is refused.
  if (!frame.Ok() || call.cdb.empty() || direction > static_cast<BYTE>(ScsiDirection::kOut) ||
      data_length > kMaxData || sense_length > kMaxSense) {
    return false;
  }
  request.direction = static_cast<ScsiDirection>(direction);
  // kOut must send exactly data_length bytes; the other directions must send none.
  if (request.direction == ScsiDirection::kOut ? sent.size() != data_length : !sent.empty()) return false;
  call.data = request.direction == ScsiDirection::kOut ? sent : std::vector<BYTE>(data_length, 0);
  call.sense.assign(sense_length, 0);
  // The request points into call's vectors, so these pointers hold only while those vectors are
  // not reassigned or resized.
  request.cdb = call.cdb.data();
  request.cdb_length = static_cast<int>(call.cdb.size());
  request.data = call.data.empty() ? nullptr : call.data.data();
  request.data_length = data_length;
  request.sense = call.sense.empty() ? nullptr : call.sense.data();
  request.sense_length = sense_length;
  return true;
}

Transfer SendFrame(int fd, const std::vector<BYTE>& body, int timeout_ms) {
  if (body.size() > kMaxFrame) return Transfer::kFailed;
  const bool limited = timeout_ms >= 0;
  // A negative timeout means no limit. Otherwise one deadline covers the whole frame, not each
  // step.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limited ? timeout_ms : 0);
  std::vector<BYTE> frame(4 + body.size());
  // A 10-byte body goes out as 0A 00 00 00 followed by the body.
  PutU32(frame.data(), static_cast<std::uint32_t>(body.size()));
  std::copy(body.begin(), body.end(), frame.begin() + 4);
  return SendAll(fd, frame.data(), frame.size(), deadline, limited);
}

Transfer ReceiveFrame(int fd, std::vector<BYTE>& body, int timeout_ms) {
  const bool limited = timeout_ms >= 0;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limited ? timeout_ms : 0);
  BYTE length[4];
  if (const Transfer got = ReceiveAll(fd, length, 4, deadline, limited); got != Transfer::kDone) return got;
  const std::uint32_t size = GetU32(length);
  // The length is checked before the body buffer is allocated.
  if (size > kMaxFrame) return Transfer::kFailed;
  body.assign(size, 0);
  return ReceiveAll(fd, body.data(), size, deadline, limited);
}

}  // namespace vrel::scsiwire
