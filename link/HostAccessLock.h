// The lock in a controller's mode page 0x20 that keeps the CLI exchanges of several
// managing hosts apart. A holder renews it while an exchange runs; a page that has not
// changed for 120 s belongs to a dead holder and is taken over.
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

class CScsiDevice;

class CHostAccessLock {
 public:
  static constexpr BYTE kPageCode = 0x20;
  static constexpr int kHeaderSize = 4;
  static constexpr int kPageSize = 34;
  static constexpr int kImageSize = kHeaderSize + kPageSize;

  // TryAcquire results.
  static constexpr int kTaken = 0;
  static constexpr int kRefused = 1;
  static constexpr int kBusy = 2;

  explicit CHostAccessLock(CScsiDevice* device);

  // 1 when the caller may go on (taken, renewed, or not needed), 0 when not taken.
  int Acquire();
  // 1 released (or nothing held), 0 when the write failed.
  int Release();
  // 1 renewed (or not supported), 0 failed.
  int Renew();
  int IsHeld() const { return m_Held; }
  int IsSupported() const { return m_Supported; }
  int TryAcquire();
  // 1 when taken.
  int TakeOver();
  // 1 when the foreign lock is stale.
  int CheckHolder();
  int IsHolderStale() const;
  void Probe();
  // 1 when MODE SENSE of the page succeeded; the image then holds it.
  int ReadPage();
  // 1 when the 34 page bytes differ from the other image's.
  int PageDiffers(const BYTE* other) const;
  int WritePage();

  const BYTE* Image() const { return m_Image; }

 private:
  // Reads the page into an image; 1 on success.
  int ReadPageInto(BYTE* image);
  BYTE* Page() { return m_Image + kHeaderSize; }
  void PutNumber(int at, std::uint32_t value);

  int m_Supported = 0;
  BYTE m_Image[kImageSize] = {};
  int m_Counter = 0;
  std::int64_t m_TimeStamp = 0;
  std::int64_t m_LastChange = 0;
  int m_Held = 0;
  CScsiDevice* m_Device = nullptr;
  int m_ForeignHolder = 0;
};

// The first IPv4 address of this host in network byte order (0.0.0.0 when the host's name
// does not resolve).
std::uint32_t GetLocalHostAddress();
