// A hostile target on the local socket of the SCSI pass-through. The input is its script:
// each request the pass-through sends takes the next record, a kind byte and a length byte
// pair, then that many bytes: with an even kind they go back as the answer's body in a
// frame, with an odd one as they are, after which the target hangs up; a script that has
// run out hangs up too, so no request waits for its time-out. Over it run the listing of
// devices, an open, the address and units, an execute that reads and one that writes, and
// the close. The whole input is also read as the body of an execute request.
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/ScsiWire.h"
#include "platform/win/SocketScsiPassThrough.h"
#include "platform/win/UserSocket.h"

namespace {

using vrel::scsiwire::Transfer;

class ScriptedTarget {
 public:
  static ScriptedTarget& Instance() {
    static ScriptedTarget* target = new ScriptedTarget();
    return *target;
  }

  const std::string& Path() const { return path_; }
  void Play(const std::uint8_t* bytes, std::size_t size) {
    const std::lock_guard<std::mutex> hold(lock_);
    script_.assign(bytes, bytes + size);
    at_ = 0;
  }
  // Waits until the target has taken and hung up on every caller of the run.
  void WaitIdle() {
    std::unique_lock<std::mutex> hold(lock_);
    idle_.wait(hold, [this] { return serving_ == 0 && !CallerWaiting(); });
  }

 private:
  ScriptedTarget() {
    char folder[] = "/tmp/vrel-scsi-socket-fuzz-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    path_ = std::string(folder) + "/target";
    listener_ = vrel::ListenAtPath(path_, false);
    if (listener_ < 0) std::abort();
    std::thread([this] { Serve(); }).detach();
  }

  bool CallerWaiting() const {
    pollfd listener{listener_, POLLIN, 0};
    return poll(&listener, 1, 0) > 0;
  }

  // The next record of the script; false when it has run out.
  bool NextRecord(bool& framed, std::vector<BYTE>& body) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (script_.size() - at_ < 3) return false;
    framed = script_[at_] % 2 == 0;
    std::size_t length = script_[at_ + 1] | std::size_t{script_[at_ + 2]} << 8;
    at_ += 3;
    length = std::min(length, script_.size() - at_);
    body.assign(script_.begin() + static_cast<std::ptrdiff_t>(at_),
                script_.begin() + static_cast<std::ptrdiff_t>(at_ + length));
    at_ += length;
    return true;
  }

  void Answer(int fd) {
    std::vector<BYTE> request;
    std::vector<BYTE> body;
    bool framed = true;
    while (vrel::scsiwire::ReceiveFrame(fd, request, -1) == Transfer::kDone && NextRecord(framed, body)) {
      if (!framed) {
        (void)!write(fd, body.data(), body.size());
        break;
      }
      if (vrel::scsiwire::SendFrame(fd, body, -1) != Transfer::kDone) break;
    }
  }

  void Serve() {
    for (;;) {
      // A caller is taken and counted at once, so that WaitIdle never sees it in between.
      pollfd listener{listener_, POLLIN, 0};
      if (poll(&listener, 1, -1) <= 0) continue;
      int fd = -1;
      {
        const std::lock_guard<std::mutex> hold(lock_);
        fd = vrel::AcceptFromThisUser(listener_);
        if (fd < 0) continue;
        ++serving_;
      }
      Answer(fd);
      close(fd);
      const std::lock_guard<std::mutex> hold(lock_);
      --serving_;
      idle_.notify_all();
    }
  }

  std::string path_;
  int listener_ = -1;
  std::mutex lock_;
  std::condition_variable idle_;
  std::vector<BYTE> script_;
  std::size_t at_ = 0;
  int serving_ = 0;
};

void ReadAsRequest(const std::uint8_t* bytes, std::size_t size) {
  const std::vector<BYTE> body(bytes, bytes + size);
  vrel::scsiwire::FrameReader frame(body);
  vrel::scsiwire::ExecuteCall call;
  vrel::scsiwire::ReadExecute(frame, call);
}

void RunRequests(vrel::SocketScsiPassThrough& device) {
  device.DeviceNames();
  DWORD error = 0;
  const vrel::ScsiHandle handle = device.Open("PhysicalDrive1", error);
  vrel::ScsiAddress address{};
  device.GetAddress(handle, address);
  std::vector<vrel::ScsiUnitData> units;
  device.GetUnits(handle, units);
  BYTE cdb[6] = {0x12, 0, 0, 0, 96, 0};
  BYTE data[96] = {};
  BYTE sense[18] = {};
  vrel::ScsiRequest read{};
  read.path = address.path;
  read.target = address.target;
  read.lun = address.lun;
  read.cdb = cdb;
  read.cdb_length = sizeof cdb;
  read.direction = vrel::ScsiDirection::kIn;
  read.data = data;
  read.data_length = sizeof data;
  read.sense = sense;
  read.sense_length = sizeof sense;
  read.timeout_s = 10;
  device.Execute(handle, read);
  vrel::ScsiRequest write = read;
  write.direction = vrel::ScsiDirection::kOut;
  device.Execute(handle, write);
  device.Close(handle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  ReadAsRequest(bytes, size);
  ScriptedTarget& target = ScriptedTarget::Instance();
  target.Play(bytes, size);
  {
    vrel::SocketScsiPassThrough device(target.Path(), 2000);
    RunRequests(device);
  }
  target.WaitIdle();
  return 0;
}
