// A controller reached by SCSI pass-through: CLI lines in diagnostic page 0x80.
#pragma once

#include "afx/CString.h"

class CScsiDevice {
 public:
  CScsiDevice();
  ~CScsiDevice();
  CScsiDevice(const CScsiDevice&) = delete;
  CScsiDevice& operator=(const CScsiDevice&) = delete;

  // 0, -1 or -2.
  int Open(const char* name);
  // 0 or -1.
  int OpenByAddress(const char* device_path, int path, int target, int lun);
  int StartUnit();
  // 0 or -1.
  int Close();
  // The reply as a new string (never null).
  CString* SendCliCommand(const char* command);
  // Sends one CLI line without collecting a reply.
  void SendCliLine(const char* command);
  // Copies the last error text out and returns the last error code.
  int GetError(CString& text) const;
};
