// Placeholder until the SCSI transport lands: every open fails.
#include "ScsiDevice.h"

CScsiDevice::CScsiDevice() = default;
CScsiDevice::~CScsiDevice() = default;
int CScsiDevice::Open(const char*) { return -1; }
int CScsiDevice::OpenByAddress(const char*, int, int, int) { return -1; }
int CScsiDevice::StartUnit() { return -1; }
int CScsiDevice::Close() { return 0; }
CString* CScsiDevice::SendCliCommand(const char*) { return new CString; }
void CScsiDevice::SendCliLine(const char*) {}
int CScsiDevice::GetError(CString& text) const {
  text = "SCSI pass-through is not available";
  return -1;
}
