// Logical palettes: the colours a window asks the display for.
#pragma once

#include <vector>

#include "platform/ui/WinUi.h"

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

constexpr int kMaxPaletteEntries = 256;

struct LOGPALETTE {
  WORD palVersion = 0x300;
  WORD palNumEntries = 0;  // entries used, at most kMaxPaletteEntries
  PALETTEENTRY palPalEntry[kMaxPaletteEntries] = {};
};

class CPalette {
 public:
  // Takes the palette's entries (at most kMaxPaletteEntries); FALSE for none.
  BOOL CreatePalette(const LOGPALETTE* palette);
  BOOL DeleteObject();
  bool IsCreated() const { return !entries_.empty(); }
  int GetEntryCount() const { return static_cast<int>(entries_.size()); }
  UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;

 private:
  std::vector<PALETTEENTRY> entries_;
};
