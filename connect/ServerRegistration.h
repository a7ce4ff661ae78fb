// What the registry tells of the installed manager: where the registered program lies (the
// folder of the OLE server registration, in which the view definition files are looked up)
// and the value that the subsystem detection compares with.
#pragma once

#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

namespace vrel {
class Registry;
}

// The program's OLE server name (the document template's file-type ProgID).
constexpr const char* kServerProgId = "DravelinWindow.VrelmontV85.1";
// The registry key whose first value is the path of the registered program.
constexpr const char* kServerKey = "HKEY_CLASSES_ROOT\\DravelinWindow.VrelmontV85.1\\protocol\\StdFileEditing\\server";

// The manager's settings key, and its value whose text the subsystem detection compares each
// listed subsystem with.
constexpr const char* kAppletKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvex\\Tessaly\\Applets\\VrelmontV85";
constexpr const char* kDetectionValue = "VrelmontV85";

// The text of a box that says what the registry lacks: why the store is refused when it is
// (it then holds nothing), else missing.
CString MissingFromRegistry(const vrel::Registry& registry, const CString& missing);
// Stores the detection value as an installation leaves it (its text is its name) unless the
// key holds a value of that name already; false when the store cannot be written.
bool RegisterDetectionValue();
// The folder of the registered program; false after a box captioned "Oriel" with the icon
// (MB_ICONSTOP or MB_ICONEXCLAMATION) when the key or its value is missing or the store is
// refused.
bool RegisteredProgramFolder(UINT icon, CString& folder);
// The install folder of a program: its path registered under the server key, cut twice at
// the last separator; empty after a "Registry Error" stop box when the key or its first
// value is missing.
CString InstallFolder(const char* server_key);
// Opens that folder's help file with the command for the owner (nothing after the box).
void ShowInstalledHelp(const char* server_key, HWND owner, const char* file, UINT command);
// The path of the first file that matches the pattern, empty when none does.
CString FirstMatchingFile(const CString& pattern);
