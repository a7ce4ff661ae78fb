// A hostile controller behind the SCSI pass-through interface for the fuzz targets. Its
// script is the input: each request takes the next record, an answer byte (0 good, 1 check
// condition, 2 busy, 3 a failed request) and a length byte pair, then that many bytes: the
// data of a request that reads (answer pages, the lock page, INQUIRY data), the sense of a
// check condition. A script that has run out fails every further request.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/ScsiPassThrough.h"
#include "platform/win/SystemError.h"

namespace vrel::test {

class ScriptedScsi : public ScsiPassThrough {
 public:
  ScriptedScsi(const std::uint8_t* bytes, std::size_t size) : at_(bytes), end_(bytes + size) {}

  std::vector<std::string> DeviceNames() override { return {"PhysicalDrive0", "PhysicalDrive1", "Scsi1:"}; }
  ScsiHandle Open(const std::string&, DWORD&) override { return 1; }
  DWORD Close(ScsiHandle) override { return 0; }
  DWORD GetAddress(ScsiHandle, ScsiAddress& address) override {
    address = {1, 0, 1, 0};
    return 0;
  }
  DWORD GetUnits(ScsiHandle, std::vector<ScsiUnitData>& units) override {
    units = {{0, 1, 0, false}, {0, 2, 0, true}};
    return 0;
  }
  DWORD Execute(ScsiHandle, ScsiRequest& request) override {
    if (end_ - at_ < 3) return syserr::ERROR_GEN_FAILURE;
    const int answer = at_[0] % 4;
    std::size_t length = at_[1] | static_cast<std::size_t>(at_[2]) << 8;
    at_ += 3;
    length = std::min<std::size_t>(length, static_cast<std::size_t>(end_ - at_));
    const std::uint8_t* data = at_;
    at_ += length;
    if (answer == 3) return syserr::ERROR_IO_DEVICE;
    request.status = answer == 0 ? 0x00 : answer == 1 ? 0x02 : 0x08;
    if (answer == 1 && request.sense) {
      std::memcpy(request.sense, data, std::min<std::size_t>(length, request.sense_length));
    } else if (answer == 0 && request.direction == ScsiDirection::kIn && request.data) {
      std::memcpy(request.data, data, std::min<std::size_t>(length, request.data_length));
    }
    return 0;
  }

 private:
  const std::uint8_t* at_;
  const std::uint8_t* end_;
};

}  // namespace vrel::test
