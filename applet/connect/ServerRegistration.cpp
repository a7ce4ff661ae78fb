/*
 * Finds the folder of the registered automation server program from the registry, showing a box
 * when the key or its entries are missing. It also finds the first file matching a wildcard
 * pattern.
 */
#include "applet/connect/ServerRegistration.h"

#include "platform/afx/Afx.h"
#include "platform/afx/File.h"
#include "platform/win/Registry.h"
#include "applet/resources/Resource.h"

bool RegisteredProgramFolder(UINT icon, CString& folder) {
  const auto values = vrel::Registry().StringValues(kServerKey);
  CString missing;
  if (!values) {
    missing.Format("Registry does not contain key %s", kServerProgId);
  } else if (values->empty()) {
    missing.Format("Registry does not contain entries under key %s", kServerProgId);
  }
  if (!missing.IsEmpty()) {
    MessageBox(nullptr, missing, vessaview::kProgramCaption, MB_OK | icon);
    return false;
  }
  const CString program = CString(values->front().second);
  // Everything before the last '/' of the first value's text; for example "/opt/app/bin/prog"
  // gives "/opt/app/bin".
  folder = program.Left(program.ReverseFind('/'));
  return true;
}

CString FirstMatchingFile(const CString& pattern) {
  CFileFind finder;
  // No match gives an empty string.
  if (!finder.FindFile(pattern)) return CString();
  finder.FindNextFile();
  return finder.GetFilePath();
}
