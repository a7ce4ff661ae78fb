/*
 * Implements the host-access lock by reading a controller mode page with MODE SENSE, editing a
 * local image of it and writing it back with MODE SELECT. A claim sets the lock bit and writes
 * into the page this host's address, a process number, the lock's creation time and a renewal
 * counter. A write whose request fails marks another holder. Acquire then polls once a second for
 * up to 300 s, watches the foreign page and takes it over once the page has stayed unchanged for
 * 120 s. If Probe's read fails at construction, Acquire and Renew pass without locking.
 */
#include "link/HostAccessLock.h"

#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstring>

#include "link/ScsiDevice.h"
#include "platform/win/UiService.h"

namespace {

constexpr std::int64_t kAcquireLimitS = 300;
constexpr std::int64_t kStaleAfterS = 120;
constexpr DWORD kWaitTurnMs = 1000;
constexpr BYTE kLockedBit = 0x01;
// Byte offsets inside the page, after the 4-byte header: address 3 to 6, process 7 to 10, stamp 11
// to 14, counter 20 to 23.
constexpr int kAddressAt = 3;
constexpr int kProcessAt = 7;
constexpr int kStampAt = 11;
constexpr int kCounterAt = 20;

std::uint32_t ResolveLocalHostAddress() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return 0;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) return 0;
  const std::uint32_t address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
  freeaddrinfo(found);
  return address;
}

}  // namespace

std::uint32_t GetLocalHostAddress() {
  // Resolved once, on the first call; a failed lookup stays 0 for the rest of the process.
  static const std::uint32_t address = ResolveLocalHostAddress();
  return address;
}

CHostAccessLock::CHostAccessLock(CScsiDevice* device)
    : m_TimeStamp(vrel::Ui().Now()), m_Device(device) {
  if (m_Device) Probe();
}

void CHostAccessLock::Probe() { m_Supported = ReadPage(); }

int CHostAccessLock::ReadPageInto(BYTE* image) {
  BYTE page[kPageSize] = {};
  if (!m_Device || m_Device->ModeSense(kPageCode, page, kPageSize) != CScsiDevice::kGood) return 0;
  // The image changes only after a good read; its header is then zero and the page follows it.
  std::memset(image, 0, kImageSize);
  std::memcpy(image + kHeaderSize, page, kPageSize);
  return 1;
}

int CHostAccessLock::ReadPage() { return ReadPageInto(m_Image); }

int CHostAccessLock::PageDiffers(const BYTE* other) const {
  return std::memcmp(m_Image + kHeaderSize, other + kHeaderSize, kPageSize) != 0 ? 1 : 0;
}

void CHostAccessLock::PutNumber(int at, std::uint32_t value) {
  // Least significant byte first, so 0x0102 gives the bytes 02 01 00 00.
  for (int i = 0; i < 4; ++i) Page()[at + i] = static_cast<BYTE>(value >> (8 * i));
}

int CHostAccessLock::WritePage() {
  if (!m_Device) return CScsiDevice::kNoDevice;
  // MODE SELECT(6) with the page-format bit. The length is the 4-byte header plus the page's two
  // leading bytes plus the length in byte 1, so a length of 32 gives 38, the whole image.
  const BYTE cdb[6] = {0x15, 0x10, 0, 0, static_cast<BYTE>(Page()[1] + 6), 0};
  return m_Device->ModeSelect(m_Image, kImageSize, cdb);
}

int CHostAccessLock::TryAcquire() {
  Page()[2] |= kLockedBit;
  const std::uint32_t address = GetLocalHostAddress();
  std::memcpy(Page() + kAddressAt, &address, 4);
  PutNumber(kProcessAt, static_cast<std::uint32_t>(getpid() % 256));
  PutNumber(kStampAt, static_cast<std::uint32_t>(m_TimeStamp));
  PutNumber(kCounterAt, static_cast<std::uint32_t>(m_Counter));
  // The header is cleared before every write.
  std::memset(m_Image, 0, kHeaderSize);
  const int result = WritePage();
  // A failed request means someone else holds the page. The result is still kBusy, so Acquire
  // switches to watching the holder on its next turn.
  if (result == CScsiDevice::kRequestFailed) m_ForeignHolder = 1;
  if (result == CScsiDevice::kCheckCondition) return kRefused;
  if (result == CScsiDevice::kGood) {
    m_Held = 1;
    return kTaken;
  }
  return kBusy;
}

int CHostAccessLock::Acquire() {
  const std::int64_t start = vrel::Ui().Now();
  if (!m_Supported) return 1;
  // A lock already held is renewed rather than claimed again.
  if (m_Held) return Renew();
  ReadPage();
  m_LastChange = vrel::Ui().Now();
  while (vrel::Ui().Now() - start < kAcquireLimitS) {
    if (m_ForeignHolder) {
      if (CheckHolder()) {
        if (TakeOver()) return 1;
        // The takeover failed, so the stale clock restarts and the next attempt waits another 120
        // s.
        m_LastChange = vrel::Ui().Now();
      }
    } else {
      const int tried = TryAcquire();
      if (tried == kTaken) return 1;
      if (tried == kRefused) return 0;
    }
    ::Sleep(kWaitTurnMs);
  }
  return 0;
}

int CHostAccessLock::CheckHolder() {
  BYTE seen[kImageSize] = {};
  if (!ReadPageInto(seen)) return 0;
  // Lock bit clear: the holder is gone, and the next turn tries a normal claim.
  if ((seen[kHeaderSize + 2] & kLockedBit) == 0) {
    m_ForeignHolder = 0;
    return 0;
  }
  // Any change in the page means the holder is alive, so the page is adopted and the stale clock
  // restarts.
  if (PageDiffers(seen)) {
    std::memcpy(m_Image, seen, kImageSize);
    m_LastChange = vrel::Ui().Now();
    return 0;
  }
  return IsHolderStale();
}

int CHostAccessLock::IsHolderStale() const {
  return vrel::Ui().Now() - m_LastChange > kStaleAfterS ? 1 : 0;
}

int CHostAccessLock::TakeOver() {
  Release();
  return TryAcquire() == kTaken ? 1 : 0;
}

int CHostAccessLock::Renew() {
  if (!m_Supported) return 1;
  // Bumping the counter changes the page, which restarts the stale clock of any host watching it.
  ++m_Counter;
  PutNumber(kCounterAt, static_cast<std::uint32_t>(m_Counter));
  return TryAcquire() == kTaken ? 1 : 0;
}

int CHostAccessLock::Release() {
  if (!m_Held) return 1;
  // Clears the lock on the page as last read, with counter 0 and the bit off. If the write fails,
  // the lock still counts as held.
  ReadPage();
  std::memset(m_Image, 0, kHeaderSize);
  PutNumber(kCounterAt, 0);
  Page()[2] &= static_cast<BYTE>(~kLockedBit);
  if (WritePage() != CScsiDevice::kGood) return 0;
  m_Held = 0;
  m_ForeignHolder = 0;
  return 1;
}
