/*
 * Offers Windows-style SCSI pass-through over Linux SG_IO, finding devices through sysfs under
 * sys_root_ and opening nodes under dev_root_. Open maps \\.\PhysicalDriveN to the Nth entry of
 * Disks() and \\.\ScsiN: to host N. A disk handle keeps its block device open; a port handle opens
 * a unit's generic device only when Execute addresses it. Handles live in opened_ under lock_, and
 * Execute holds that lock through the whole request, so requests on one object run one at a time
 * and Close waits for a running one.
 */
#include "platform/win/LinuxScsiPassThrough.h"

#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <system_error>
#include <tuple>

#include "platform/win/SystemError.h"
#include "platform/win/UiService.h"

namespace vrel {

namespace {

namespace fs = std::filesystem;

constexpr BYTE kReservationConflict = 0x18;
constexpr unsigned short kHostTimeOut = 0x03;

// Only exactly four colon-separated numbers pass: "2:0:1:0" fills the address, while for
// "2:0:1:0x" sscanf converts a fifth item and the text is rejected.
bool ParseAddress(const std::string& text, ScsiAddress& address) {
  char end = 0;
  return std::sscanf(text.c_str(), "%d:%d:%d:%d%c", &address.port, &address.path,
                     &address.target, &address.lun, &end) == 4;
}

// The number after prefix (compared without case), followed by suffix; -1 when the text has
// another form.
int NumberAfter(const std::string& text, const std::string& prefix, const std::string& suffix) {
  // At least one digit is needed. The prefix is compared without case but the suffix exactly, and
  // the limit of four digits keeps stoi in range: "HOST12" gives 12, while "host" and "host12345"
  // give -1.
  if (text.size() <= prefix.size() + suffix.size()) return -1;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return -1;
    }
  }
  const std::string digits = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
  if (text.substr(text.size() - suffix.size()) != suffix || digits.size() > 4 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return -1;
  }
  return std::stoi(digits);
}

bool BlockNameBefore(const std::string& a, const std::string& b) {
  // Shorter names come first, then by characters, so sdz precedes sdaa, which plain string order
  // would put first.
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code error;
  // With the error_code form, a missing or unreadable folder gives an empty or shortened list
  // instead of an exception. Entries come in no set order.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(it->path());
  }
  return entries;
}

std::string FirstEntryName(const fs::path& folder) {
  const std::vector<fs::path> entries = Entries(folder);
  // Used on folders expected to hold one entry; with several, which one is taken is not set.
  return entries.empty() ? std::string() : entries.front().filename().string();
}

int OpenDevice(const std::string& path, DWORD& error) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  error = fd < 0 ? syserr::FromErrno(errno) : 0;
  return fd;
}

int DxferDirection(ScsiDirection direction) {
  switch (direction) {
    case ScsiDirection::kIn: return SG_DXFER_FROM_DEV;
    case ScsiDirection::kOut: return SG_DXFER_TO_DEV;
    default: return SG_DXFER_NONE;
  }
}

DWORD SendSgIo(int fd, ScsiRequest& request) {
  sg_io_hdr_t io{};
  io.interface_id = 'S';
  // A request with no data moves nothing, whatever its direction.
  io.dxfer_direction = request.data_length > 0 ? DxferDirection(request.direction) : SG_DXFER_NONE;
  io.cmd_len = static_cast<unsigned char>(request.cdb_length);
  // The header's sense size is one byte, hence the cap at 255.
  io.mx_sb_len = static_cast<unsigned char>(std::min<DWORD>(request.sense_length, 255));
  io.dxfer_len = request.data_length;
  io.dxferp = request.data;
  io.cmdp = const_cast<unsigned char*>(request.cdb);
  io.sbp = request.sense;
  // The request's time-out is in seconds, the header's in milliseconds.
  io.timeout = request.timeout_s * 1000;
  // The request runs on a thread of its own, so the windows paint while the device takes
  // its time (up to the request's time-out).
  std::future<int> done = std::async(std::launch::async, [fd, &io] { return ioctl(fd, SG_IO, &io) != 0 ? errno : 0; });
  Ui().AwaitLink(INFINITE, [&done](DWORD ms) {
    return done.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
  });
  // A failed ioctl gives its errno's code. A host time-out or other host error gives a fixed code
  // and leaves request.status unchanged. Otherwise the SCSI status goes to request.status, and the
  // call returns 0 even for a failing status, except for a reservation conflict, leaving the sense
  // data to the caller.
  if (const int error = done.get(); error != 0) return syserr::FromErrno(error);
  if (io.host_status == kHostTimeOut) return syserr::ERROR_SEM_TIMEOUT;
  if (io.host_status != 0) return syserr::ERROR_IO_DEVICE;
  request.status = io.status;
  // The controller refuses a foreign host this way; the request itself failed.
  if (io.status == kReservationConflict) return syserr::ERROR_BUSY;
  return 0;
}

}  // namespace

LinuxScsiPassThrough::LinuxScsiPassThrough(std::string sys_root, std::string dev_root)
    : sys_root_(std::move(sys_root)), dev_root_(std::move(dev_root)) {}

LinuxScsiPassThrough::~LinuxScsiPassThrough() {
  for (auto& [handle, opened] : opened_) {
    if (opened.fd >= 0) ::close(opened.fd);
  }
}

std::vector<LinuxScsiPassThrough::Disk> LinuxScsiPassThrough::Disks() const {
  std::vector<Disk> disks;
  // Each scsi_disk entry is named by its address; an entry with an unparsable name or no block
  // device is skipped. The list is read afresh on every call, so drive numbers follow the current
  // sysfs state.
  for (const fs::path& entry : Entries(fs::path(sys_root_) / "class/scsi_disk")) {
    Disk disk;
    disk.block = FirstEntryName(entry / "device/block");
    if (ParseAddress(entry.filename().string(), disk.address) && !disk.block.empty()) {
      disks.push_back(disk);
    }
  }
  std::sort(disks.begin(), disks.end(),
            [](const Disk& a, const Disk& b) { return BlockNameBefore(a.block, b.block); });
  return disks;
}

std::vector<int> LinuxScsiPassThrough::Hosts() const {
  std::vector<int> hosts;
  for (const fs::path& entry : Entries(fs::path(sys_root_) / "class/scsi_host")) {
    const int host = NumberAfter(entry.filename().string(), "host", "");
    if (host >= 0) hosts.push_back(host);
  }
  std::sort(hosts.begin(), hosts.end());
  return hosts;
}

std::vector<std::string> LinuxScsiPassThrough::DeviceNames() {
  std::vector<std::string> names;
  const std::size_t disks = Disks().size();
  for (std::size_t i = 0; i < disks; ++i) names.push_back("PhysicalDrive" + std::to_string(i));
  for (int host : Hosts()) names.push_back("Scsi" + std::to_string(host) + ":");
  return names;
}

ScsiHandle LinuxScsiPassThrough::Open(const std::string& device, DWORD& error) {
  const int drive = NumberAfter(device, "\\\\.\\PhysicalDrive", "");
  if (drive >= 0) return OpenDisk(static_cast<std::size_t>(drive), error);
  const int host = NumberAfter(device, "\\\\.\\Scsi", ":");
  if (host >= 0) return OpenPort(host, error);
  error = syserr::ERROR_FILE_NOT_FOUND;
  return kNoScsiHandle;
}

ScsiHandle LinuxScsiPassThrough::OpenDisk(std::size_t number, DWORD& error) {
  const std::vector<Disk> disks = Disks();
  if (number >= disks.size()) {
    error = syserr::ERROR_FILE_NOT_FOUND;
    return kNoScsiHandle;
  }
  Opened opened;
  opened.address = disks[number].address;
  opened.fd = OpenDevice(dev_root_ + "/" + disks[number].block, error);
  // OpenDevice has set error either way; a handle is kept only for an open device.
  return opened.fd < 0 ? kNoScsiHandle : Keep(opened);
}

ScsiHandle LinuxScsiPassThrough::OpenPort(int host, DWORD& error) {
  const std::vector<int> hosts = Hosts();
  if (std::find(hosts.begin(), hosts.end(), host) == hosts.end()) {
    error = syserr::ERROR_FILE_NOT_FOUND;
    return kNoScsiHandle;
  }
  Opened opened;
  opened.port = true;
  opened.address.port = host;
  // No device is opened for a port, so success is set here; SelectUnit opens units later.
  error = 0;
  return Keep(opened);
}

ScsiHandle LinuxScsiPassThrough::Keep(const Opened& opened) {
  std::lock_guard<std::mutex> hold(lock_);
  const ScsiHandle handle = next_handle_++;
  opened_[handle] = opened;
  return handle;
}

DWORD LinuxScsiPassThrough::Close(ScsiHandle handle) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = opened_.find(handle);
  if (found == opened_.end()) return syserr::ERROR_INVALID_HANDLE;
  const int fd = found->second.fd;
  // The handle is forgotten before the close, so it is gone even when close fails.
  opened_.erase(found);
  return fd >= 0 && ::close(fd) != 0 ? syserr::FromErrno(errno) : 0;
}

DWORD LinuxScsiPassThrough::GetAddress(ScsiHandle handle, ScsiAddress& address) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = opened_.find(handle);
  if (found == opened_.end()) return syserr::ERROR_INVALID_HANDLE;
  // A port has no single unit, so it has no address to give.
  if (found->second.port) return syserr::ERROR_INVALID_FUNCTION;
  address = found->second.address;
  return 0;
}

DWORD LinuxScsiPassThrough::GetUnits(ScsiHandle handle, std::vector<ScsiUnitData>& units) {
  int host = 0;
  {
    std::lock_guard<std::mutex> hold(lock_);
    const auto found = opened_.find(handle);
    if (found == opened_.end()) return syserr::ERROR_INVALID_HANDLE;
    if (!found->second.port) return syserr::ERROR_INVALID_FUNCTION;
    host = found->second.address.port;
  }
  units.clear();
  for (const fs::path& entry : Entries(fs::path(sys_root_) / "bus/scsi/devices")) {
    ScsiAddress address;
    if (!ParseAddress(entry.filename().string(), address) || address.port != host) continue;
    std::error_code error;
    // The last field is true when the unit's driver entry exists.
    units.push_back({address.path, address.target, address.lun, fs::exists(entry / "driver", error)});
  }
  std::sort(units.begin(), units.end(), [](const ScsiUnitData& a, const ScsiUnitData& b) {
    return std::tie(a.path, a.target, a.lun) < std::tie(b.path, b.target, b.lun);
  });
  return 0;
}

DWORD LinuxScsiPassThrough::SelectUnit(Opened& opened, const ScsiRequest& request) {
  if (opened.fd >= 0 && opened.address.path == request.path &&
      opened.address.target == request.target && opened.address.lun == request.lun) {
    return 0;
  }
  if (opened.fd >= 0) ::close(opened.fd);
  opened.fd = -1;
  char unit[64];
  std::snprintf(unit, sizeof unit, "%d:%d:%d:%d", opened.address.port, request.path,
                request.target, request.lun);
  // The unit's scsi_generic folder names its generic device, such as sg2, which is then opened
  // under dev_root_.
  const std::string generic =
      FirstEntryName(fs::path(sys_root_) / "bus/scsi/devices" / unit / "scsi_generic");
  if (generic.empty()) return syserr::ERROR_FILE_NOT_FOUND;
  DWORD error = 0;
  opened.fd = OpenDevice(dev_root_ + "/" + generic, error);
  // The address is stored even when the open fails. fd then stays -1, so the next request for this
  // unit opens it again instead of reusing it.
  opened.address.path = request.path;
  opened.address.target = request.target;
  opened.address.lun = request.lun;
  return error;
}

DWORD LinuxScsiPassThrough::Execute(ScsiHandle handle, ScsiRequest& request) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = opened_.find(handle);
  if (found == opened_.end()) return syserr::ERROR_INVALID_HANDLE;
  // A disk handle ignores the request's path, target and lun and sends to its own device.
  if (found->second.port) {
    const DWORD error = SelectUnit(found->second, request);
    if (error != 0) return error;
  }
  return SendSgIo(found->second.fd, request);
}

}  // namespace vrel
