// The definition of one virtual disk that the add-virtual-disk wizard fills.
#pragma once

#include <memory>

#include "model/StoragesetRecord.h"
#include "model/UnitRecord.h"

class CVirtualDiskRecord {
 public:
  CVirtualDiskRecord()
      : storageset(std::make_unique<CStoragesetRecord>()), unit(std::make_unique<CUnitRecord>()) {}

  CString text;
  std::unique_ptr<CStoragesetRecord> storageset;
  std::unique_ptr<CUnitRecord> unit;
};
