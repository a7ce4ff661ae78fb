// The SCSI pass-through of a target served by another process of this user on a local
// socket (see ScsiWire.h). One connection, opened at the first request and again after a
// failure; the target's handles are used as they are, and those of a lost connection are
// gone with it. A request that cannot reach the target fails with
// ERROR_DEVICE_NOT_CONNECTED, one that gets no answer in time with ERROR_SEM_TIMEOUT: the
// answer time (10 s), and for an execute its own time-out and the answer time more (the
// server carries out the requests of all its callers one at a time).
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/win/ScsiPassThrough.h"
#include "platform/win/ScsiWire.h"

namespace vrel {

class SocketScsiPassThrough : public ScsiPassThrough {
 public:
  static constexpr int kDefaultAnswerMs = 10000;

  explicit SocketScsiPassThrough(std::string path, int answer_ms = kDefaultAnswerMs);
  ~SocketScsiPassThrough() override;
  SocketScsiPassThrough(const SocketScsiPassThrough&) = delete;
  SocketScsiPassThrough& operator=(const SocketScsiPassThrough&) = delete;

  std::vector<std::string> DeviceNames() override;
  ScsiHandle Open(const std::string& device, DWORD& error) override;
  DWORD Close(ScsiHandle handle) override;
  DWORD GetAddress(ScsiHandle handle, ScsiAddress& address) override;
  DWORD GetUnits(ScsiHandle handle, std::vector<ScsiUnitData>& units) override;
  DWORD Execute(ScsiHandle handle, ScsiRequest& request) override;

 private:
  // Sends the request and takes the answer within the time; 0 or the code of the failure.
  DWORD Call(const scsiwire::FrameWriter& request, std::vector<BYTE>& answer, int timeout_ms);
  void Disconnect();

  std::string path_;
  int answer_ms_;
  std::mutex lock_;
  int fd_ = -1;
};

}  // namespace vrel
