/*
 * Keeps a logical palette as its own copy of the entries: CreatePalette fills an empty palette
 * only, DeleteObject empties it, and GetPaletteEntries copies out a range clamped to the entries
 * held.
 */
#include "platform/ui/Palette.h"

#include <algorithm>

BOOL CPalette::CreatePalette(const LOGPALETTE* palette) {
  if (!palette || !entries_.empty()) return FALSE;
  const int count = std::min<int>(palette->palNumEntries, kMaxPaletteEntries);
  if (count == 0) return FALSE;
  entries_.assign(palette->palPalEntry, palette->palPalEntry + count);
  return TRUE;
}

BOOL CPalette::DeleteObject() {
  if (entries_.empty()) return FALSE;
  entries_.clear();
  return TRUE;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const {
  if (!entries || start >= entries_.size()) return 0;
  // The count is cut to what remains after start; for example, start 250 of 256 entries with count
  // 10 copies six.
  const UINT copied = std::min<UINT>(count, static_cast<UINT>(entries_.size()) - start);
  std::copy_n(entries_.begin() + start, copied, entries);
  return copied;
}
