/*
 * Simulates a controller reached through SCSI pass-through. Drives and ports are opened by name,
 * and every command sent to them is recorded. Each command is then answered by a restart outage,
 * an injected fault or the handler for its opcode. Command lines arrive in SEND DIAGNOSTIC pages
 * and go to the CliEndpoint, and each reply is cut into parts that successive RECEIVE DIAGNOSTIC
 * calls hand back. A mode page holds a lock that the host writes with MODE SELECT and that a
 * simulated foreign holder may keep, renew or release over time. WRITE BUFFER chunks build a
 * software image that a zero-length write loads or stages.
 */
#include "sim/scsi/ScsiTarget.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/win/SystemError.h"
#include "platform/win/UiService.h"

namespace vrel::sim {

namespace {

constexpr BYTE kGood = 0x00;
constexpr BYTE kCheckCondition = 0x02;
constexpr BYTE kNotReady = 0x02;
constexpr BYTE kIllegalRequest = 0x05;
constexpr BYTE kBecomingReady = 0x04;
constexpr BYTE kInvalidFieldInCdb = 0x24;
constexpr BYTE kInvalidFieldInList = 0x26;
// The foreign holder's change time moves in 30-second steps, and a holder counts as stale once its
// last change is more than 120 seconds old.
constexpr std::int64_t kRenewEveryS = 30;
constexpr std::int64_t kStaleAfterS = 120;
constexpr BYTE kForeignAddress[4] = {10, 0, 0, 99};
constexpr BYTE kForeignProcess = 77;
// Bit 0 of lock page byte 2 is the locked flag, and a 32-bit little-endian renewal counter starts
// at byte 20.
constexpr int kLockedByte = 2;
constexpr int kCounterAt = 20;

// Reads count bytes starting at at as a big-endian number. For example, bytes 01 2C with count 2
// give 300. Callers pass at most 3 bytes, so the value fits in an int.
int Big(const std::vector<BYTE>& bytes, std::size_t at, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

// The number between prefix and suffix, -1 when the text has another form.
int NumberIn(const std::string& text, const std::string& prefix, const std::string& suffix) {
  // The prefix matches in any case, and the suffix must match exactly with at least one character
  // between them. "\\.\PhysicalDrive3" with an empty suffix gives 3, and "\\.\Scsi2:" with ":"
  // gives 2. More than four digits, or any non-digit, gives -1, which also keeps stoi from
  // overflowing.
  if (!StartsWithNoCase(text, prefix) || text.size() <= prefix.size() + suffix.size() ||
      text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return -1;
  }
  const std::string digits = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
  if (digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return -1;
  return std::stoi(digits);
}

// Writes value as four little-endian bytes starting at at. The page must have room for all four.
void PutLittle(std::vector<BYTE>& page, int at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) page[static_cast<std::size_t>(at + i)] = static_cast<BYTE>(value >> (8 * i));
}

}  // namespace

// The first subsystem the endpoint lists is served; if it lists none, subsystem_ stays as it was.
// Byte 0 of the lock page is its page code, and byte 1 counts the bytes that follow.
ScsiTarget::ScsiTarget(CliEndpoint& cli) : cli_(cli), lock_page_(kLockPageSize, 0) {
  const std::vector<std::string> names = cli_.Subsystems();
  if (!names.empty()) subsystem_ = names.front();
  lock_page_[0] = kLockPage;
  lock_page_[1] = kLockPageSize - 2;
}

std::string ScsiTarget::ControllerInquiry() {
  return "VRELCORPVrelmont Vrs    V85 VS80412345CX00000001";
}

void ScsiTarget::AddUnit(int drive, ScsiAddress address, const std::string& inquiry_text) {
  units_.push_back({drive, address, inquiry_text});
}

void ScsiTarget::AddPort(int port) { ports_.push_back(port); }

void ScsiTarget::SetAnswerParts(int part_size, BYTE pacing_tenths, int empty_parts) {
  // A part size of 0 would make QueueAnswer's slicing loop never advance, so the size is raised to
  // at least 1.
  part_size_ = std::clamp(part_size, 1, 266);
  pacing_ = pacing_tenths;
  empty_parts_ = std::max(empty_parts, 0);
}

void ScsiTarget::SetEndlessAnswer(bool endless) { endless_ = endless; }

void ScsiTarget::SetAnswerPageLength(int length) { answer_page_length_ = length; }

void ScsiTarget::SetLockPagePresent(bool present) { lock_page_present_ = present; }

void ScsiTarget::SetForeignHolder(Holder holder, int release_after_s) {
  holder_ = holder;
  // Both times start now, so a new live holder's counter reads 0. A releasing holder's change time
  // stays at this moment, and ModeSelect measures staleness from it.
  holder_since_ = Ui().Now();
  holder_changed_ = holder_since_;
  holder_release_after_s_ = release_after_s;
  host_holds_ = false;
  // With no holder, the page is left as it is, including any lock the host wrote.
  if (holder_ != Holder::kNone) WriteForeignPage();
}

void ScsiTarget::SetLockPageLength(BYTE length) { lock_page_length_ = length; }

void ScsiTarget::SetBlockDescriptors(bool present) { block_descriptors_ = present; }

bool ScsiTarget::HostHoldsLock() const { return host_holds_; }

std::vector<BYTE> ScsiTarget::LockPage() const { return lock_page_; }

void ScsiTarget::InjectStatus(BYTE opcode, int count, BYTE status, BYTE key, BYTE asc, BYTE ascq) {
  // Faults queue in order, and each command takes the first fault queued for its opcode.
  for (int i = 0; i < count; ++i) faults_.push_back({opcode, false, 0, status, key, asc, ascq});
}

void ScsiTarget::InjectRequestFailure(BYTE opcode, int count, DWORD error) {
  for (int i = 0; i < count; ++i) faults_.push_back({opcode, true, error, 0, 0, 0, 0});
}

void ScsiTarget::SetManagementAccessDisabled(bool disabled) { access_disabled_ = disabled; }

void ScsiTarget::FailWriteBufferAt(int chunk) { fail_chunk_ = chunk; }

std::vector<ScsiTarget::Command> ScsiTarget::CommandsWith(BYTE opcode) const {
  std::vector<Command> found;
  for (const Command& command : commands_) {
    if (!command.cdb.empty() && command.cdb[0] == opcode) found.push_back(command);
  }
  return found;
}

std::vector<std::string> ScsiTarget::DeviceNames() {
  std::vector<std::string> names;
  for (const Unit& unit : units_) {
    // Only units with a drive number appear as drives, followed by the ports. The names lack the
    // "\\.\" prefix that Open expects.
    if (unit.drive >= 0) names.push_back("PhysicalDrive" + std::to_string(unit.drive));
  }
  for (int port : ports_) names.push_back("Scsi" + std::to_string(port) + ":");
  return names;
}

ScsiHandle ScsiTarget::Open(const std::string& device, DWORD& error) {
  error = 0;
  // A drive name fails the port pattern and a port name fails the drive pattern, so at most one of
  // the two numbers is non-negative.
  const int drive = NumberIn(device, "\\\\.\\PhysicalDrive", "");
  const int port = NumberIn(device, "\\\\.\\Scsi", ":");
  const bool disk_found = drive >= 0 && std::any_of(units_.begin(), units_.end(),
                                                    [&](const Unit& u) { return u.drive == drive; });
  const bool port_found = port >= 0 && std::find(ports_.begin(), ports_.end(), port) != ports_.end();
  if (!disk_found && !port_found) {
    error = syserr::ERROR_FILE_NOT_FOUND;
    return kNoScsiHandle;
  }
  const ScsiHandle handle = next_handle_++;
  // Handle numbers only count up and are never reused. The entry records whether a port or a drive
  // was opened, and its number.
  handles_[handle] = Opened{port_found, port_found ? port : drive};
  return handle;
}

DWORD ScsiTarget::Close(ScsiHandle handle) {
  return handles_.erase(handle) == 1 ? 0 : syserr::ERROR_INVALID_HANDLE;
}

DWORD ScsiTarget::GetAddress(ScsiHandle handle, ScsiAddress& address) {
  const auto found = handles_.find(handle);
  if (found == handles_.end()) return syserr::ERROR_INVALID_HANDLE;
  if (found->second.port) return syserr::ERROR_INVALID_FUNCTION;
  for (const Unit& unit : units_) {
    // When several units share the drive number, the last one's address is returned. With no
    // match, address is left as passed.
    if (unit.drive == found->second.number) address = unit.address;
  }
  return 0;
}

DWORD ScsiTarget::GetUnits(ScsiHandle handle, std::vector<ScsiUnitData>& units) {
  const auto found = handles_.find(handle);
  if (found == handles_.end()) return syserr::ERROR_INVALID_HANDLE;
  if (!found->second.port) return syserr::ERROR_INVALID_FUNCTION;
  units.clear();
  for (const Unit& unit : units_) {
    const auto same = [&](const ScsiUnitData& u) {
      return u.path == unit.address.path && u.target == unit.address.target && u.lun == unit.address.lun;
    };
    // A unit listed under two drive numbers is one unit of the port.
    if (unit.address.port == found->second.number && std::none_of(units.begin(), units.end(), same)) {
      // A unit counts as claimed when it has a drive number.
      units.push_back({unit.address.path, unit.address.target, unit.address.lun, unit.drive >= 0});
    }
  }
  return 0;
}

const ScsiTarget::Unit* ScsiTarget::FindUnit(const Opened& opened, const ScsiRequest& request) const {
  for (const Unit& unit : units_) {
    // A port handle picks the unit by port, path, target and lun from the request. A drive handle
    // ignores those fields and picks its drive's unit.
    const bool match = opened.port ? unit.address.port == opened.number &&
                                         unit.address.path == request.path &&
                                         unit.address.target == request.target &&
                                         unit.address.lun == request.lun
                                   : unit.drive == opened.number;
    if (match) return &unit;
  }
  return nullptr;
}

bool ScsiTarget::TakeFault(BYTE opcode, Fault& fault) {
  const auto found = std::find_if(faults_.begin(), faults_.end(),
                                  [&](const Fault& f) { return f.opcode == opcode; });
  if (found == faults_.end()) return false;
  fault = *found;
  faults_.erase(found);
  return true;
}

void ScsiTarget::SetSense(ScsiRequest& request, BYTE key, BYTE asc, BYTE ascq) {
  // Fixed-format sense needs 14 bytes to reach the ASC and ASCQ. A missing or shorter buffer
  // leaves the sense untouched, while the status still reports the condition.
  if (!request.sense || request.sense_length < 14) return;
  std::memset(request.sense, 0, request.sense_length);
  request.sense[0] = 0x70;
  request.sense[2] = key;
  request.sense[7] = 10;
  request.sense[12] = asc;
  request.sense[13] = ascq;
}

void ScsiTarget::CheckCondition(ScsiRequest& request, BYTE key, BYTE asc, BYTE ascq) {
  request.status = kCheckCondition;
  SetSense(request, key, asc, ascq);
}

void ScsiTarget::CopyIn(ScsiRequest& request, const std::vector<BYTE>& data) {
  if (request.direction != ScsiDirection::kIn || !request.data) return;
  // Copies at most data_length bytes, so a short buffer truncates the answer. A data-out request
  // receives nothing.
  std::memcpy(request.data, data.data(), std::min<std::size_t>(data.size(), request.data_length));
}

DWORD ScsiTarget::Execute(ScsiHandle handle, ScsiRequest& request) {
  Command command;
  // The command is recorded before any check, so CommandsWith also sees commands that met a bad
  // handle, an outage or a fault. ModeSelect, SendDiagnostic and WriteBuffer read their data back
  // from commands_.back().
  command.cdb.assign(request.cdb, request.cdb + request.cdb_length);
  if (request.direction == ScsiDirection::kOut && request.data) {
    command.data_out.assign(request.data, request.data + request.data_length);
  }
  commands_.push_back(command);
  if (request_time_ms_ > 0) Ui().Sleep(request_time_ms_);
  const auto found = handles_.find(handle);
  if (found == handles_.end()) return syserr::ERROR_INVALID_HANDLE;
  const Unit* unit = FindUnit(found->second, request);
  if (!unit) return syserr::ERROR_FILE_NOT_FOUND;
  request.status = kGood;
  // During an outage, every command except INQUIRY gets NOT READY with ASC 0x04, ASCQ 0x01.
  if (Restarting() && request.cdb[0] != 0x12) {
    CheckCondition(request, kNotReady, kBecomingReady, 0x01);
    return 0;
  }
  Fault fault{};
  if (TakeFault(request.cdb[0], fault)) {
    // An injected request failure returns its error with no SCSI status. Otherwise the injected
    // status and sense take the place of the handler.
    if (fault.request_failure) return fault.error;
    request.status = fault.status;
    SetSense(request, fault.key, fault.asc, fault.ascq);
    return 0;
  }
  return Dispatch(*unit, request);
}

DWORD ScsiTarget::Dispatch(const Unit& unit, ScsiRequest& request) {
  switch (request.cdb[0]) {
    // 0x00 and 0x1B succeed with no data. An opcode not listed gets ILLEGAL REQUEST with ASC 0x20.
    case 0x00:
    case 0x1B:
      return 0;
    case 0x12:
      Inquiry(unit, request);
      return 0;
    case 0x1A:
      ModeSense(request);
      return 0;
    case 0x15:
      return ModeSelect(request);
    case 0x1D:
      SendDiagnostic(request);
      return 0;
    case 0x1C:
      ReceiveDiagnostic(request);
      return 0;
    case 0x3B:
      WriteBuffer(request);
      return 0;
    default:
      CheckCondition(request, kIllegalRequest, 0x20, 0);
      return 0;
  }
}

void ScsiTarget::Inquiry(const Unit& unit, ScsiRequest& request) {
  std::vector<BYTE> data(8, 0);
  data[4] = static_cast<BYTE>(std::min<std::size_t>(unit.inquiry.size() + 3, 255));
  data.insert(data.end(), unit.inquiry.begin(), unit.inquiry.end());
  CopyIn(request, data);
}

void ScsiTarget::WriteForeignPage() {
  // Sets bit 0 of the locked byte, then writes the holder's address at bytes 3–6, its process at
  // 7–10, the time it took the lock at 11–14, and at byte 20 the number of 30-second renewals
  // since then.
  lock_page_[kLockedByte] |= 0x01;
  std::memcpy(&lock_page_[3], kForeignAddress, 4);
  PutLittle(lock_page_, 7, kForeignProcess);
  PutLittle(lock_page_, 11, static_cast<std::uint32_t>(holder_since_));
  PutLittle(lock_page_, kCounterAt, static_cast<std::uint32_t>((holder_changed_ - holder_since_) / kRenewEveryS));
}

void ScsiTarget::AgeForeignHolder() {
  const std::int64_t now = Ui().Now();
  if (holder_ == Holder::kLive) {
    // A live holder renews on each read. With holder_since_ 1000 and now 1075, the change time
    // becomes 1060 and the counter (1060 − 1000) / 30 = 2. Its change time is never more than 29
    // seconds old, so a live holder never goes stale.
    holder_changed_ = holder_since_ + (now - holder_since_) / kRenewEveryS * kRenewEveryS;
    WriteForeignPage();
  } else if (holder_ == Holder::kReleasing && now - holder_since_ >= holder_release_after_s_) {
    holder_ = Holder::kNone;
    lock_page_[kLockedByte] &= static_cast<BYTE>(~0x01);
    PutLittle(lock_page_, kCounterAt, 0);
  }
}

void ScsiTarget::ModeSense(ScsiRequest& request) {
  // Only the lock page is served, with its code taken from the low six bits of CDB byte 2. Any
  // other page, or a lock page switched off, gets ILLEGAL REQUEST with invalid field in CDB.
  if ((request.cdb[2] & 0x3F) != kLockPage || !lock_page_present_) {
    CheckCondition(request, kIllegalRequest, kInvalidFieldInCdb, 0);
    return;
  }
  AgeForeignHolder();
  std::vector<BYTE> data(4, 0);
  // Byte 3 of the 4-byte header is the block descriptor length. With descriptors it is 8, and
  // eight zero bytes come before the page.
  if (block_descriptors_) {
    data[3] = 8;
    data.resize(12, 0);
  }
  data.insert(data.end(), lock_page_.begin(), lock_page_.end());
  // data[3] + 5 is the page's length byte: index 5 without descriptors, 13 with them. The override
  // changes only that byte, not how many bytes are sent.
  if (lock_page_length_ != 0) data[data[3] + 5u] = lock_page_length_;
  // Byte 0 counts the bytes after itself.
  data[0] = static_cast<BYTE>(data.size() - 1);
  CopyIn(request, data);
}

DWORD ScsiTarget::ModeSelect(ScsiRequest& request) {
  const std::vector<BYTE>& list = commands_.back().data_out;
  if (!lock_page_present_) {
    CheckCondition(request, kIllegalRequest, kInvalidFieldInCdb, 0);
    return 0;
  }
  // The page is read from byte 4 on, so the list must have a 4-byte header and no block
  // descriptors.
  if (list.size() < 6 || (list[4] & 0x3F) != kLockPage) {
    CheckCondition(request, kIllegalRequest, kInvalidFieldInList, 0);
    return 0;
  }
  AgeForeignHolder();
  if (holder_ != Holder::kNone) {
    // A live holder keeps the lock: the write meets a reservation conflict.
    if (Ui().Now() - holder_changed_ <= kStaleAfterS) return syserr::ERROR_BUSY;
    // A holder unchanged for more than 120 seconds is dropped and the host's page is written over
    // it. For example, a releasing holder set at time 0 with a 300-second release is taken over at
    // 121 seconds.
    holder_ = Holder::kNone;
  }
  // At most the page's size is copied, so a longer list is cut short and a shorter one leaves the
  // remaining bytes as they were.
  const std::size_t count = std::min<std::size_t>(list.size() - 4, lock_page_.size());
  std::copy(list.begin() + 4, list.begin() + 4 + static_cast<long>(count), lock_page_.begin());
  // The host holds the lock exactly when the page it wrote sets bit 0 of the locked byte.
  host_holds_ = (lock_page_[kLockedByte] & 0x01) != 0;
  return 0;
}

void ScsiTarget::QueueAnswer(const std::string& reply) {
  answer_.clear();
  // The empty parts come first, then the reply's slices. A 600-character reply with part size 266
  // and two empty parts gives "", "", 266, 266 and 68 characters, with the last mark on the
  // 68-character part. An empty reply gets one more empty part, so at least one part is always
  // queued.
  for (int i = 0; i < empty_parts_; ++i) answer_.push_back({"", false});
  for (std::size_t at = 0; at < reply.size(); at += static_cast<std::size_t>(part_size_)) {
    answer_.push_back({reply.substr(at, static_cast<std::size_t>(part_size_)), false});
  }
  if (answer_.empty() || answer_.back().text.empty()) answer_.push_back({"", false});
  // An endless answer marks no part as last, and once the queue is empty, ReceiveDiagnostic keeps
  // sending unmarked empty parts.
  answer_.back().last = !endless_;
}

void ScsiTarget::SendDiagnostic(ScsiRequest& request) {
  const std::vector<BYTE>& page = commands_.back().data_out;
  if (access_disabled_) {
    CheckCondition(request, kIllegalRequest, 0x91, 0x08);
    return;
  }
  if (page.size() < 6 || page[0] != 0x80) {
    CheckCondition(request, kIllegalRequest, kInvalidFieldInList, 0);
    return;
  }
  if (page[4] != 2) return;  // a poll: the next RECEIVE takes the next part
  // Bytes 2–3 give the page length, which counts bytes 4 and 5 plus the text and is capped at what
  // was sent. A length of 7 yields the five text bytes 6–10. max(length, 2) keeps the end from
  // falling before the start. Trailing CR and LF are then stripped.
  const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(Big(page, 2, 2)), page.size() - 4);
  std::string line(page.begin() + 6, page.begin() + 4 + static_cast<long>(std::max<std::size_t>(length, 2)));
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  lines_.push_back(line);
  // QueueAnswer drops any unread parts of the previous answer. TakeOutage runs after the reply is
  // queued, so the answer to a command that restarts the controller can still be read while other
  // commands get NOT READY.
  QueueAnswer(cli_.Execute(subsystem_, line));
  TakeOutage();
}

bool ScsiTarget::Restarting() const { return Ui().TickCount() < ready_at_ms_; }

void ScsiTarget::TakeOutage() {
  const int seconds = cli_.TakeOutage();
  // A result of zero or less leaves any running outage unchanged.
  if (seconds > 0) ready_at_ms_ = Ui().TickCount() + static_cast<std::uint64_t>(seconds) * 1000;
}

void ScsiTarget::ReceiveDiagnostic(ScsiRequest& request) {
  // Once the queue is empty, an empty part is sent, marked last unless the answer is endless, so
  // polling past the end is still answered.
  Part part{"", !endless_};
  if (!answer_.empty()) {
    part = answer_.front();
    answer_.pop_front();
  }
  // Unless overridden, the length counts bytes 4–5 plus the text, so a 68-character part gives 70.
  // Byte 4 is 2 on the last part and 1 otherwise.
  const int length = answer_page_length_ != 0 ? answer_page_length_ : static_cast<int>(part.text.size()) + 2;
  std::vector<BYTE> data(6, 0);
  data[0] = 0x80;
  data[2] = static_cast<BYTE>(length >> 8);
  data[3] = static_cast<BYTE>(length);
  data[4] = part.last ? 2 : 1;
  data[5] = pacing_;
  data.insert(data.end(), part.text.begin(), part.text.end());
  CopyIn(request, data);
}

void ScsiTarget::WriteBuffer(ScsiRequest& request) {
  const std::vector<BYTE>& data = commands_.back().data_out;
  const std::vector<BYTE> cdb(request.cdb, request.cdb + request.cdb_length);
  // CDB bytes 3–5 give the offset and bytes 6–8 the length, both big-endian. Every write is
  // recorded, including zero-length and failing ones.
  BufferWrite write{cdb[1], cdb[2], Big(cdb, 3, 3), Big(cdb, 6, 3), data};
  buffer_writes_.push_back(write);
  // chunks_ counts only non-empty writes, starting from 0, so a fail_chunk_ of 0 fails the first
  // data chunk. The failure also discards the image collected so far.
  if (write.length > 0 && chunks_++ == fail_chunk_) {
    CheckCondition(request, 0x04, 0x44, 0);
    image_.clear();
    return;
  }
  if (write.length > 0) {
    // The data goes at its offset and the image grows to fit, with gaps zero-filled, so chunks may
    // arrive in any order. The CDB length decides whether this is a chunk, while the bytes placed
    // are the ones sent.
    const std::size_t end = static_cast<std::size_t>(write.offset) + data.size();
    if (image_.size() < end) image_.resize(end);
    std::copy(data.begin(), data.end(), image_.begin() + write.offset);
    return;
  }
  // A zero-length write ends the download. With no image collected, for example after a failed
  // chunk, nothing is loaded.
  if (image_.empty()) return;
  images_.push_back(image_);
  // A download smaller than an image is a patch, which waits for the controller's restart.
  const bool staged = image_.size() < kPatchSize && cli_.StagePatch(subsystem_, image_);
  // If StagePatch declines, the image is loaded as full software and the controller's outage
  // starts. A staged patch starts no outage now.
  if (!staged) cli_.LoadSoftware(subsystem_, image_, false);
  image_.clear();
  if (!staged) TakeOutage();
}

}  // namespace vrel::sim
