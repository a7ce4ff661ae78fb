/*
 * Holds the enumerated controllers as owned entries, found by index or by path, target and LUN.
 */
#include "link/ScsiDeviceList.h"

void ScsiDeviceInfo::SetInquiry(const CString& text) {
  inquiry = text;
  // Cuts the INQUIRY text, which starts at byte 8 of the INQUIRY data, into fields of 8, 16, 4, 10
  // and 10 characters.
  vendor = text.Mid(0, 8);
  product = text.Mid(8, 16);
  revision = text.Mid(24, 4);
  field1 = text.Mid(28, 10);
  field2 = text.Mid(38, 10);
}

ScsiDeviceInfo* CScsiDeviceList::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? entries_[static_cast<std::size_t>(index)].get()
                                          : nullptr;
}

bool CScsiDeviceList::Contains(int path, int target, int lun) const {
  for (const auto& entry : entries_) {
    if (entry->path == path && entry->target == target && entry->lun == lun) return true;
  }
  return false;
}
