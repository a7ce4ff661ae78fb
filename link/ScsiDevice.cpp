/*
 * Drives one controller over SCSI pass-through and finds the controllers the host can reach. Each
 * command routine clears the CDB and sense, fills the CDB, then goes through RunCommand to
 * Execute, which sends it with the device's path, target and LUN and retries it; status, sense and
 * error text stay in members for the caller. A CLI exchange sends the padded command in a
 * diagnostic page, then polls and reads answer pages until one is marked last, under the
 * host-access lock for the manager variant. Enumeration opens each listed disk or port unit in
 * turn, keeps those whose INQUIRY text names the model, and closes each again.
 */
#include "link/ScsiDevice.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "link/HostAccessLock.h"
#include "link/MalformedReply.h"
#include "link/ManagementAccess.h"
#include "platform/afx/Crt.h"
#include "platform/win/SystemError.h"
#include "platform/win/UiService.h"

namespace {

constexpr BYTE kStatusGood = 0x00;
constexpr BYTE kStatusCheckCondition = 0x02;
constexpr BYTE kSenseNotReady = 0x02;
constexpr BYTE kSenseUnitAttention = 0x06;
// Each command is sent at most this many times with kRetryPauseMs between tries, so a unit that
// never settles holds Execute for about 49 seconds.
constexpr int kAttempts = 49;
constexpr DWORD kRetryPauseMs = 1000;
constexpr int kInquiryBufferSize = 266;
constexpr int kModeSenseLength = 255;
constexpr BYTE kCliPage = 0x80;
constexpr BYTE kCliCommand = 2;
constexpr BYTE kCliPoll = 1;
constexpr BYTE kCliLastPart = 2;
// During a CLI exchange the manager's lock is renewed once this long has passed since it was taken
// or last renewed.
constexpr DWORD kRenewAfterMs = 10000;
// An answer that has not ended after this many turns (twice the pages of the longest reply
// kept: a longer one is read to its end, or up to here, and dropped as too long) or this
// much pacing never ends.
constexpr int kAnswerPageText = CScsiDevice::kDiagnosticLength - 6;
// Example: a reply limit of 2660 bytes gives 2660 / 266 + 1 = 11 pages and so 22 turns, and an
// answer deadline of 311 s.
constexpr int kMaxAnswerTurns = 2 * (kReplyLimit / kAnswerPageText + 1);
// The pauses that answer pages ask for, summed over one exchange; past this much the exchange is
// given up.
constexpr DWORD kMaxPacingMs = 300000;
// Nor one that is still coming after the 300 s that every transport gives a first reply and
// the time the longest reply kept takes at one answer page (its text bytes) a second.
constexpr std::uint64_t kAnswerDeadlineMs = 300000 + (kReplyLimit / kAnswerPageText + 1) * 1000ULL;
constexpr int kChunkSize = 512;
// The largest image whose offsets still fit the three bytes that WRITE BUFFER's offset field
// takes.
constexpr std::int64_t kMaxImageSize = 0xFFFFFF;
constexpr const char* kDiskPrefix = "PhysicalDrive";
constexpr const char* kPortPrefix = "\\\\.\\Scsi";

// Writes the low bytes of value most significant first; e.g. 0x0106 over two bytes gives 01 06,
// and bits above those bytes are dropped.
void PutBigEndian(BYTE* at, unsigned value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) {
    at[i] = static_cast<BYTE>(value & 0xFF);
    value >>= 8;
  }
}

bool AllDigits(const char* text, std::size_t max_length) {
  return std::strlen(text) <= max_length && vrel::crt::IsDecimal(text);
}

// "PhysicalDriveN" with a drive number of up to four digits.
bool IsDiskName(const char* name) {
  const std::size_t prefix = std::strlen(kDiskPrefix);
  return std::strncmp(name, kDiskPrefix, prefix) == 0 && AllDigits(name + prefix, 4);
}

// "\\.\ScsiC:" with a port character that is a letter or a digit ("SCSI" in any case).
bool IsPortPath(const char* path) {
  const std::size_t prefix = std::strlen(kPortPrefix);
  // Example: \\.\scsi2: passes (ten characters, prefix in any case, port 2, then a colon), while
  // \\.\Scsi12: fails on its length.
  return std::strlen(path) == prefix + 2 && CString(path).Left(static_cast<int>(prefix)).CompareNoCase(kPortPrefix) == 0 &&
         std::isalnum(static_cast<unsigned char>(path[prefix])) && path[prefix + 1] == ':';
}

// Sign-extends the byte before printing with %02x: 0x06 prints as 06, but 0x91 prints as ffffff91.
unsigned SignedByte(BYTE b) { return static_cast<unsigned>(static_cast<int>(static_cast<signed char>(b))); }

CString PadCommand(const char* command) {
  // Pads with newlines until the length is at least 3 and two more than a multiple of four, so the
  // whole page (text plus six header bytes) is a multiple of four; e.g. "ab" and an empty command
  // both grow to six characters.
  CString padded(command);
  while (padded.GetLength() < 3 || (padded.GetLength() - 2) % 4 != 0) padded += '\n';
  return padded;
}

// Byte 0 holds the page code, bytes 2-3 the text length plus 2 big-endian, byte 4 the command
// marker, and the text starts at byte 6; e.g. six characters give a 12-byte page with length field
// 8.
std::vector<BYTE> CommandPage(const CString& padded) {
  const int length = padded.GetLength();
  std::vector<BYTE> page(static_cast<std::size_t>(length) + 6, 0);
  page[0] = kCliPage;
  PutBigEndian(&page[2], static_cast<unsigned>(length + 2), 2);
  page[4] = kCliCommand;
  std::memcpy(&page[6], padded.GetString(), static_cast<std::size_t>(length));
  return page;
}

}  // namespace

CScsiDevice::CScsiDevice(LinkVariant variant) : m_Variant(variant) {}

CScsiDevice::~CScsiDevice() { Close(); }

void CScsiDevice::SetError(const char* text, int code) {
  m_ErrorText = text;
  m_ErrorCode = code;
}

int CScsiDevice::GetError(CString& text) const {
  text = m_ErrorText;
  return m_ErrorCode;
}

bool CScsiDevice::OpenHandle(const CString& device) {
  // An open handle is closed first, so the device holds at most one handle.
  if (IsOpen()) Close();
  DWORD error = 0;
  m_Handle = vrel::ScsiBackend().Open(device.Str(), error);
  if (IsOpen()) return true;
  SetError("SCSI Open Error:", static_cast<int>(error));
  return false;
}

int CScsiDevice::Open(const char* name) {
  if (!name || !IsDiskName(name)) {
    SetError("SCSI Open Error:", static_cast<int>(vrel::syserr::ERROR_FILE_NOT_FOUND));
    return -1;
  }
  // Example: "PhysicalDrive3" opens \\.\PhysicalDrive3, and the address the system reports then
  // sets path, target and LUN.
  if (!OpenHandle(CString("\\\\.\\") + name)) return -1;
  vrel::ScsiAddress address;
  const DWORD error = vrel::ScsiBackend().GetAddress(m_Handle, address);
  if (error != 0) {
    // The handle is closed again so that a device without an address is not left open.
    Close();
    SetError("DeviceIOControl Error: Getting SCSI address", static_cast<int>(error));
    return -2;
  }
  m_Path = address.port;
  m_Target = address.target;
  m_Lun = address.lun;
  return 0;
}

int CScsiDevice::OpenPhysicalDrive(int number) {
  CString name;
  // A number of five or more digits makes a name that Open rejects with -1.
  name.Format("%s%d", kDiskPrefix, number);
  return Open(name);
}

int CScsiDevice::OpenByAddress(const char* device_path, int path, int target, int lun) {
  // Path, target and LUN must each lie in 0..255.
  const bool in_range = path >= 0 && path <= 255 && target >= 0 && target <= 255 && lun >= 0 && lun <= 255;
  if (!device_path || !IsPortPath(device_path) || !in_range) {
    SetError("SCSI Open Error:", static_cast<int>(vrel::syserr::ERROR_FILE_NOT_FOUND));
    return -1;
  }
  if (!OpenHandle(device_path)) return -1;
  m_Path = path;
  m_Target = target;
  m_Lun = lun;
  return 0;
}

int CScsiDevice::Close() {
  if (!IsOpen()) return 0;
  const DWORD error = vrel::ScsiBackend().Close(m_Handle);
  // The handle is forgotten even when closing fails, so IsOpen turns false either way.
  m_Handle = vrel::kNoScsiHandle;
  if (error == 0) return 0;
  SetError("SCSI Close Error:", static_cast<int>(error));
  return -1;
}

void CScsiDevice::SetTransfer(int cdb_length, vrel::ScsiDirection direction, BYTE* data,
                              int data_length) {
  m_CdbLength = static_cast<WORD>(cdb_length);
  m_Direction = direction;
  m_Data = data;
  // Clamped to fit the WORD field; e.g. 70000 becomes 65535 and -5 becomes 0.
  m_DataLength = static_cast<WORD>(data_length < 0 ? 0 : (data_length > 0xFFFF ? 0xFFFF : data_length));
  m_SenseLength = kSenseLength;
}

// Compares the ASC and ASCQ bytes (12 and 13) of the last sense data.
bool CScsiDevice::AccessDisabledSense() const { return m_Sense[12] == 0x91 && m_Sense[13] == 0x08; }

void CScsiDevice::SetCheckConditionText() {
  CString sense;
  sense.Format("Sense key: %02x,   ASC: %02x,   ASCQ: %02x\n", SignedByte(m_Sense[2]),
               SignedByte(m_Sense[12]), SignedByte(m_Sense[13]));
  // A unit that is not ready (a controller restarting) reports the system's not-ready code.
  const int code = (m_Sense[2] & 0x0F) == kSenseNotReady ? static_cast<int>(vrel::syserr::ERROR_NOT_READY) : 0;
  SetError(CString("Check Condition: ") + sense, code);
}

int CScsiDevice::Execute() {
  if (!IsOpen()) {
    SetError("Invalid file handle", 0);
    return kNoDevice;
  }
  // Each attempt rebuilds the request from the members and clears the sense first, so a retry
  // never reads sense left by the try before.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    vrel::ScsiRequest request;
    request.path = m_Path;
    request.target = m_Target;
    request.lun = m_Lun;
    request.cdb = m_Cdb;
    request.cdb_length = m_CdbLength;
    request.direction = m_Direction;
    request.data = m_Data;
    request.data_length = m_DataLength;
    request.sense = m_Sense;
    request.sense_length = m_SenseLength;
    std::memset(m_Sense, 0, sizeof m_Sense);
    const DWORD error = vrel::ScsiBackend().Execute(m_Handle, request);
    m_Status = request.status;
    if (error != 0) {
      SetError("DeviceIOControl Error:", static_cast<int>(error));
      // A failed pass-through call is not retried; the sense is still checked, so lost access is
      // reported as such.
      return AccessDisabledSense() ? kAccessDisabled : kRequestFailed;
    }
    if (AccessDisabledSense()) return kAccessDisabled;
    if (m_Status == kStatusGood) return kGood;
    if (m_Status == kStatusCheckCondition && m_Variant == LinkVariant::kManager) {
      SetCheckConditionText();
      // For the manager, CHECK CONDITION with a sense key byte other than unit attention stops
      // with the sense text set; unit attention, any other status, and any status but GOOD for the
      // terminal pause a second and try again.
      if (m_Sense[2] != kSenseUnitAttention) return kCheckCondition;
    }
    ::Sleep(kRetryPauseMs);
  }
  // This replaces any check-condition text, and kCheckCondition is returned whatever status the
  // last try had.
  SetError("DeviceIOControl Error: Retries exhausted", 0);
  return kCheckCondition;
}

void CScsiDevice::ClearCommand() {
  std::memset(m_Cdb, 0, sizeof m_Cdb);
  std::memset(m_Sense, 0, sizeof m_Sense);
}

int CScsiDevice::RunCommand(int cdb_length, vrel::ScsiDirection direction, BYTE* data,
                            int data_length) {
  SetTransfer(cdb_length, direction, data, data_length);
  return Execute();
}

int CScsiDevice::TestUnitReady() {
  // An all-zero six-byte CDB is TEST UNIT READY.
  ClearCommand();
  return RunCommand(6, vrel::ScsiDirection::kNone, nullptr, 0);
}

int CScsiDevice::StartUnit() {
  ClearCommand();
  m_Cdb[0] = 0x1B;
  m_Cdb[4] = 0x01;
  return RunCommand(6, vrel::ScsiDirection::kNone, nullptr, 0);
}

int CScsiDevice::Inquiry(CString& text) {
  BYTE data[kInquiryBufferSize] = {};
  // It asks for 255 bytes into a zeroed 266-byte buffer, so the text read from byte 8 always ends
  // in a NUL.
  auto issue = [&] {
    ClearCommand();
    m_Cdb[0] = 0x12;
    m_Cdb[4] = 255;
    return RunCommand(6, vrel::ScsiDirection::kIn, data, 255);
  };
  const int result = issue();
  std::memset(data, 0, sizeof data);
  // The returned status is the first INQUIRY's; the text comes only from the second, read into a
  // cleared buffer.
  if (issue() == kGood) text = reinterpret_cast<const char*>(data + 8);
  return result;
}

int CScsiDevice::ModeSense(BYTE page_code, BYTE* page, int room) {
  BYTE data[kModeSenseLength] = {};
  ClearCommand();
  m_Cdb[0] = 0x1A;
  m_Cdb[1] = 0x08;
  m_Cdb[2] = page_code;
  m_Cdb[4] = kModeSenseLength;
  const int result = RunCommand(6, vrel::ScsiDirection::kIn, data, kModeSenseLength);
  if (result != kGood) return result;
  // The page follows the four-byte header and the block descriptors, whose length is byte 3; e.g.
  // byte 3 = 8 puts it at 12, and a length byte of 0x16 there makes it 24 bytes, with 12 + 24
  // within 255.
  const int offset = 4 + data[3];
  const int length = offset + 1 < kModeSenseLength ? data[offset + 1] + 2 : 0;
  // The page must fit both the data read and the caller's room, and its low six code bits must
  // match the page asked for.
  if (length == 0 || offset + length > kModeSenseLength || length > room ||
      (data[offset] & 0x3F) != (page_code & 0x3F)) {
    SetError("Mode Sense Error: malformed page", 0);
    return kMalformedData;
  }
  std::memcpy(page, data + offset, static_cast<std::size_t>(length));
  return kGood;
}

int CScsiDevice::ModeSelect(const BYTE* parameters, int room, const BYTE* cdb) {
  // Byte 4 of the caller's CDB is the parameter-list length; it is sent as the data length, so it
  // may not exceed room.
  if (cdb[4] > room) {
    SetError("Mode Select Error: parameter list too long", 0);
    return kMalformedData;
  }
  ClearCommand();
  std::memcpy(m_Cdb, cdb, 6);
  return RunCommand(6, vrel::ScsiDirection::kOut, const_cast<BYTE*>(parameters), cdb[4]);
}

int CScsiDevice::SendDiagnostic(const BYTE* page, int length) {
  if (length < 0 || length > 0xFFFF) {
    SetError("Send Diagnostic Error: page too long", 0);
    return kMalformedData;
  }
  ClearCommand();
  m_Cdb[0] = 0x1D;
  m_Cdb[1] = 0x10;
  // The page length goes big-endian into CDB bytes 3-4, and the 0..0xFFFF check above keeps it
  // within them.
  PutBigEndian(&m_Cdb[3], static_cast<unsigned>(length), 2);
  return RunCommand(6, vrel::ScsiDirection::kOut, const_cast<BYTE*>(page), length);
}

int CScsiDevice::ReceiveDiagnosticResults(BYTE* buffer, int length, int page_code_valid,
                                          BYTE page_code) {
  ClearCommand();
  m_Cdb[0] = 0x1C;
  m_Cdb[1] = page_code_valid ? 1 : 0;
  m_Cdb[2] = page_code;
  // The CDB always asks for 272 bytes, while the transfer is cut to the caller's length when that
  // is shorter.
  PutBigEndian(&m_Cdb[3], kDiagnosticLength, 2);
  const int transfer = length < kDiagnosticLength ? length : kDiagnosticLength;
  return RunCommand(6, vrel::ScsiDirection::kIn, buffer, transfer);
}

bool CScsiDevice::IsListed(const CScsiDeviceList& list, int path, int target, int lun) {
  return list.Contains(path, target, lun);
}

void CScsiDevice::AddIfController(CScsiDeviceList& list, const CString& name, int type,
                                  int claimed) {
  CString text;
  const char* const model = m_Variant == LinkVariant::kTerminal ? "Vrs" : "Vrelmont";
  if (Inquiry(text) != kGood || text.Find(model) < 0) return;
  // A disk is skipped when its path, target and LUN are already listed, as when its port unit was
  // met first; port units are added without this check.
  if (type == ScsiDeviceInfo::kDiskType && IsListed(list, m_Path, m_Target, m_Lun)) return;
  auto info = std::make_unique<ScsiDeviceInfo>();
  info->name = name;
  info->path = m_Path;
  info->target = m_Target;
  info->lun = m_Lun;
  info->type = type;
  info->claimed = claimed;
  info->SetInquiry(text);
  list.Add(std::move(info));
}

void CScsiDevice::ScanDisk(const CString& name, CScsiDeviceList& list) {
  // The number is normalized through atoi; e.g. "PhysicalDrive007" is opened as "PhysicalDrive7".
  const CString number = name.Mid(name.Find(kDiskPrefix) + static_cast<int>(std::strlen(kDiskPrefix)));
  if (!AllDigits(number, 4)) return;
  CString disk;
  disk.Format("%s%d", kDiskPrefix, std::atoi(number));
  if (Open(disk) != 0) return;
  AddIfController(list, disk, ScsiDeviceInfo::kDiskType, 0);
  Close();
}

void CScsiDevice::ScanPort(const CString& name, CScsiDeviceList& list) {
  // Only one-character ports and single-digit addresses can be named and opened again.
  const int at = name.Find("Scsi") + 4;
  // Example: a name ending in "Scsi2:" passes, while one ending in "Scsi12:" does not.
  if (name.GetLength() != at + 2 || name[at + 1] != ':') return;
  const char port = name[at];
  CString device;
  device.Format("%s%c:", kPortPrefix, port);
  if (!IsPortPath(device) || !OpenHandle(device)) return;
  std::vector<vrel::ScsiUnitData> units;
  const DWORD error = vrel::ScsiBackend().GetUnits(m_Handle, units);
  // The port handle is closed before each unit reopens the same device name by address.
  Close();
  if (error != 0) return;
  for (const vrel::ScsiUnitData& unit : units) {
    if (unit.path > 9 || unit.target > 9 || unit.lun > 9) continue;
    if (OpenByAddress(device, unit.path, unit.target, unit.lun) != 0) continue;
    CString entry;
    // Example: port 2 with path 0, target 1 and LUN 0 gives "SCSI2: PTL010".
    entry.Format("SCSI%c: PTL%d%d%d", port, unit.path, unit.target, unit.lun);
    AddIfController(list, entry, ScsiDeviceInfo::kPortUnitType, unit.claimed ? 1 : 0);
    Close();
  }
}

void CScsiDevice::EnumerateDevices(CScsiDeviceList& list) {
  // Names are handled in the order the backend gives them, so a disk is only dropped as a
  // duplicate of a unit listed before it.
  for (const std::string& text : vrel::ScsiBackend().DeviceNames()) {
    const CString name(text);
    if (name.Find(kDiskPrefix) >= 0) {
      ScanDisk(name, list);
    } else if (name.Find("Scsi") >= 0) {
      ScanPort(name, list);
    }
  }
}

bool CScsiDevice::ReadAnswer(CString& reply, bool& last, bool& dropped, DWORD& paced_ms) {
  BYTE answer[kDiagnosticLength] = {};
  if (ReceiveDiagnosticResults(answer, kDiagnosticLength, 0, 0) != kGood) return false;
  // Byte 5 asks for a pause in tenths of a second; e.g. 3 sleeps 300 ms, which counts toward
  // kMaxPacingMs. The pause is taken before the page is checked.
  const DWORD pause = answer[5] * 100u;
  paced_ms += pause;
  ::Sleep(pause);
  // Bytes 2-3 give a length that counts bytes 4 and 5, so the text is length - 2 bytes from byte
  // 6; any value over 268 would run past the 272-byte page.
  const int length = (answer[2] << 8) | answer[3];
  if (length > kDiagnosticLength - 4) {
    SetError("SCSI CLI Error: malformed answer page", kMalformedPageReply);
    return false;
  }
  if (HoldsNul(std::string_view(reinterpret_cast<const char*>(answer + 6), length > 2 ? length - 2 : 0))) {
    SetError(kMalformedReplyText, kMalformedReply);
    return false;
  }
  // The text past the most a reply keeps is counted, not kept.
  if (length > 2) {
    // A page that would take the reply past kReplyLimit is left out whole and marks the reply as
    // dropped.
    if (reply.GetLength() + length - 2 <= kReplyLimit) {
      reply.Append(reinterpret_cast<const char*>(answer + 6), length - 2);
    } else {
      dropped = true;
    }
  }
  // Byte 4 marks the last part of the answer.
  last = answer[4] == kCliLastPart;
  return true;
}

CString* CScsiDevice::SendCliCommand(const char* command) {
  auto reply = std::make_unique<CString>();
  // started bounds the whole exchange by kAnswerDeadlineMs; stamp records when the lock was last
  // taken or renewed.
  const std::uint64_t started = vrel::Ui().TickCount();
  std::uint64_t stamp = started;
  std::optional<CHostAccessLock> lock;
  if (m_Variant == LinkVariant::kManager) {
    lock.emplace(this);
    // If the lock cannot be acquired, the exchange ends with an empty reply.
    if (!lock->Acquire()) return reply.release();
  }
  // The text of an exchange is its own failure's: not an earlier command's, nor what the lock
  // page met on the way to a lock taken or found not needed.
  SetError("", 0);
  const std::vector<BYTE> command_page = CommandPage(PadCommand(command));
  // The poll page carries no text: its length field of 2 covers only bytes 4 and 5, and byte 4
  // asks for the next answer page.
  BYTE poll_page[8] = {kCliPage, 0, 0, 2, kCliPoll, 0, 0, 0};
  CString text;
  bool last = false;
  bool dropped = false;
  bool given_up = false;
  DWORD paced_ms = 0;
  // Turn 0 sends the command page and each later turn a poll page; every turn then reads one
  // answer page, until a page is marked last.
  for (int turn = 0; !last; ++turn) {
    if (turn == kMaxAnswerTurns || paced_ms > kMaxPacingMs ||
        vrel::Ui().TickCount() - started > kAnswerDeadlineMs) {
      given_up = true;
      break;
    }
    if (lock && vrel::Ui().TickCount() - stamp > kRenewAfterMs) {
      if (!lock->Renew()) return reply.release();
      stamp = vrel::Ui().TickCount();
    }
    const int sent = turn == 0 ? SendDiagnostic(command_page.data(), static_cast<int>(command_page.size()))
                               : SendDiagnostic(poll_page, sizeof poll_page);
    if (sent == kAccessDisabled) {
      ReportLostManagementAccess();
      *reply = kManagementAccessFailure;
      return reply.release();
    }
    // A failed send, or a page that ReadAnswer rejects, ends the loop with last false, which
    // leaves the reply empty and the error text that of the failure.
    if (sent != kGood || !ReadAnswer(text, last, dropped, paced_ms)) break;
  }
  // An answer already past the most a reply keeps is too long, also where it was given up.
  if (dropped && (last || given_up)) {
    SetError(OversizedReplyText(kReplyLimit).c_str(), kOversizedReply);
  } else if (given_up) {
    SetError("SCSI CLI Error: answer did not end", kUnendingReply);
  } else if (last) {
    *reply = text;
  }
  // Only a lock that is still held is released here.
  if (lock && lock->IsHeld()) ReleaseKeepingError(*lock);
  return reply.release();
}

void CScsiDevice::ReleaseKeepingError(CHostAccessLock& lock) {
  CString text;
  const int code = GetError(text);
  lock.Release();
  SetError(text, code);
}

void CScsiDevice::SendCliLine(const char* command) {
  const std::vector<BYTE> page = CommandPage(PadCommand(command));
  // The terminal sends without the lock; the manager sends only once the lock is acquired and
  // releases it either way. Neither reports the result.
  if (m_Variant == LinkVariant::kTerminal) {
    SendDiagnostic(page.data(), static_cast<int>(page.size()));
    return;
  }
  CHostAccessLock lock(this);
  if (lock.Acquire()) SendDiagnostic(page.data(), static_cast<int>(page.size()));
  lock.Release();
}

int CScsiDevice::WriteBufferChunk(int buffer_id, int offset, BYTE* data, int length) {
  ClearCommand();
  m_Cdb[0] = 0x3B;
  m_Cdb[1] = 0x05;
  m_Cdb[2] = static_cast<BYTE>(buffer_id);
  // Offset and length each take three big-endian bytes (CDB bytes 3-5 and 6-8), which
  // kMaxImageSize keeps in range.
  PutBigEndian(&m_Cdb[3], static_cast<unsigned>(offset), 3);
  PutBigEndian(&m_Cdb[6], static_cast<unsigned>(length), 3);
  return RunCommand(10, length > 0 ? vrel::ScsiDirection::kOut : vrel::ScsiDirection::kNone,
                    data, length);
}

int CScsiDevice::WriteBufferFile(CFile& file, int buffer_id) {
  const std::int64_t image_size = file.GetLength();
  if (image_size > kMaxImageSize) {
    SetError("Write Buffer Error: image too large", 0);
    return kMalformedData;
  }
  BYTE chunk[kChunkSize];
  file.Seek(0, CFile::begin);
  int offset = 0;
  // Example: a 1300-byte image is written as 512, 512 and 276 bytes at offsets 0, 512 and 1024,
  // then closed by the zero-length write below.
  for (unsigned n = file.Read(chunk, kChunkSize); n > 0; n = file.Read(chunk, kChunkSize)) {
    const int result = WriteBufferChunk(buffer_id, offset, chunk, static_cast<int>(n));
    // A partial image is never committed: no closing write after a failed chunk.
    if (result != kGood) return result;
    offset += static_cast<int>(n);
  }
  // An image that could not be read to its end is not committed either.
  if (offset != image_size) {
    SetError("Write Buffer Error: image could not be read", 0);
    return kMalformedData;
  }
  return WriteBufferChunk(buffer_id, 0, nullptr, 0);
}
