/*
 * Prepares a code load from a dialog. It reads the serial numbers and software revisions the
 * dialog shows, with OTHER's included only for a dual pair. It takes the file path from the edit
 * text, and it opens the software file. The user is asked to confirm in message boxes along the
 * way.
 */
#include "codeload/LoadStart.h"

#include "codeload/LoadFile.h"
#include "platform/win/SystemError.h"

CLoadControllers LoadControllersOf(CSubsystemRecord& root) {
  using C = CControllerRecord;
  root.EnsureControllers();
  // EnsureControllers must run first, because the THIS record is dereferenced without a null
  // check.
  const C& self = *root.Controller(CSubsystemRecord::kThis);
  CLoadControllers shown{self.Value(C::kSerialNumber), self.Value(C::kFirmware), CString(), CString()};
  if (self.Value(C::kRedundancy).Find("dual") >= 0) {
    const C& other = *root.Controller(CSubsystemRecord::kOther);
    shown.other_name = other.Value(C::kSerialNumber);
    shown.other_software = other.Value(C::kFirmware);
  }
  return shown;
}

bool TakeLoadPath(HWND owner, const CString& edit_text, CString& path) {
  if (edit_text.IsEmpty()) {
    MessageBox(owner, "Please select a firmware file.", "Start Update Error", MB_OK | MB_ICONSTOP);
    return false;
  }
  path = LoadPathOf(edit_text);
  return true;
}

bool ConfirmHaltedIo(HWND owner) {
  return MessageBox(owner, "All I/O to the subsystem must be HALTED during firmware update", "Start Update",
                    MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

std::int64_t OpenLoadFile(const CString& path, CFile& file, CString& error, int& code) {
  CFileException failure;
  const bool opened = file.Open(path, CFile::modeRead | CFile::typeBinary, &failure);
  // The size is read only after Open succeeds. A -1 for a non-regular file and a 0 for an empty
  // one both fall through to the error.
  const std::int64_t size = opened ? RegularFileSize(path) : -1;
  if (size > 0) return size;
  error.Format("Error opening image file: %s", path.GetString());
  if (opened) error += " (not a regular file, or empty)";
  // code is 0 when the open worked but the file was refused; otherwise the exception's OS error is
  // mapped through FromErrno.
  code = opened ? 0 : static_cast<int>(vrel::syserr::FromErrno(static_cast<int>(failure.m_lOsError)));
  return -1;
}
