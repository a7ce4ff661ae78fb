// The SCSI pass-through carried over a local stream socket, to a target served by another
// process. Each message is a frame: its body's length (4 bytes, little-endian), then the
// body: an operation byte and its fields (numbers little-endian, byte strings and texts
// with a 4-byte length before them). A reply starts with the operation's error code.
//
//   DeviceNames: -                          -> error, count, texts
//   Open:        device text                -> error, handle
//   Close:       handle                     -> error
//   GetAddress:  handle                     -> error, port, path, target, lun
//   GetUnits:    handle                     -> error, count, (path, target, lun, claimed)...
//   Execute:     handle, path, target, lun, cdb, direction, data length, data sent,
//                sense length, time-out    -> error, status, data received, sense
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/ScsiPassThrough.h"

namespace vrel::scsiwire {

enum class Op : BYTE { kDeviceNames = 1, kOpen, kClose, kGetAddress, kGetUnits, kExecute };

constexpr std::uint32_t kMaxData = 1u << 20;
constexpr std::uint32_t kMaxSense = 255;
constexpr std::uint32_t kMaxCdb = 16;
constexpr std::uint32_t kMaxText = 1024;
constexpr std::uint32_t kMaxCount = 4096;
constexpr std::uint32_t kMaxFrame = kMaxData + 4096;

class FrameWriter {
 public:
  explicit FrameWriter(Op op) { U8(static_cast<BYTE>(op)); }
  FrameWriter() = default;
  void U8(BYTE value) { body_.push_back(value); }
  void U32(std::uint32_t value);
  void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
  void I64(std::int64_t value);
  void Bytes(const BYTE* data, std::size_t size);
  void Text(const std::string& text);
  const std::vector<BYTE>& Body() const { return body_; }

 private:
  std::vector<BYTE> body_;
};

// Reads a body's fields in order; every read fails once one has failed (a short or
// oversized field), so a caller checks Ok() once at the end.
class FrameReader {
 public:
  explicit FrameReader(const std::vector<BYTE>& body) : body_(body) {}
  BYTE U8();
  std::uint32_t U32();
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::int64_t I64();
  std::vector<BYTE> Bytes(std::uint32_t max);
  std::string Text();
  // True when every read succeeded and the body held nothing more.
  bool Ok() const { return ok_ && at_ == body_.size(); }

 private:
  bool Take(std::size_t size);

  const std::vector<BYTE>& body_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// The Execute request of a handle, and the request rebuilt from it on the serving side with
// buffers of its own.
void WriteExecute(FrameWriter& frame, ScsiHandle handle, const ScsiRequest& request);
struct ExecuteCall {
  ScsiHandle handle = kNoScsiHandle;
  ScsiRequest request;
  std::vector<BYTE> cdb;
  std::vector<BYTE> data;
  std::vector<BYTE> sense;
};
// False for a request outside the limits above.
bool ReadExecute(FrameReader& frame, ExecuteCall& call);

// Sends or receives one frame within the time (milliseconds; negative: no limit). A frame
// over kMaxFrame, a failure or the end of the stream is kFailed.
enum class Transfer { kDone, kFailed, kTimedOut };
Transfer SendFrame(int fd, const std::vector<BYTE>& body, int timeout_ms);
Transfer ReceiveFrame(int fd, std::vector<BYTE>& body, int timeout_ms);

}  // namespace vrel::scsiwire
