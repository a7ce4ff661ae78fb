// Where the registered program lies: the folder of the OLE server registration, in which
// the view definition files are looked up.
#pragma once

#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

// The program's OLE server name (the document template's file-type ProgID).
constexpr const char* kServerProgId = "DravelinWindow.VrelmontV85.1";
// The registry key whose first value is the path of the registered program.
constexpr const char* kServerKey = "HKEY_CLASSES_ROOT\\DravelinWindow.VrelmontV85.1\\protocol\\StdFileEditing\\server";

// The folder of the registered program; false after a box captioned "Oriel" with the icon
// (MB_ICONSTOP or MB_ICONEXCLAMATION) when the key or its value is missing.
bool RegisteredProgramFolder(UINT icon, CString& folder);
// The install folder of a program: its path registered under the server key, cut twice at
// the last separator; empty after a "Registry Error" stop box when the key or its first
// value is missing.
CString InstallFolder(const char* server_key);
// Opens that folder's help file with the command for the owner (nothing after the box).
void ShowInstalledHelp(const char* server_key, HWND owner, const char* file, UINT command);
// The path of the first file that matches the pattern, empty when none does.
CString FirstMatchingFile(const CString& pattern);
