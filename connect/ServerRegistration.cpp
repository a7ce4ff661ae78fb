/*
 * Reads the registry for the manager's registration: the detection value, the registered program's
 * folder, and an install folder for help files. Each lookup that finds nothing shows a box, whose
 * text is the store's own problem when it reports one.
 */
#include "connect/ServerRegistration.h"

#include <algorithm>

#include "platform/afx/Afx.h"
#include "platform/afx/File.h"
#include "platform/win/Registry.h"
#include "platform/win/UiService.h"
#include "connect/ConnectResources.h"

using namespace vrel::connect;

bool RegisterDetectionValue() {
  vrel::Registry registry;
  // The write is tried only when the query fails, so an existing value is never rewritten.
  return registry.QueryValue(kAppletKey, kDetectionValue) ||
         registry.SetString(kAppletKey, kDetectionValue, kDetectionValue);
}

CString MissingFromRegistry(const vrel::Registry& registry, const CString& missing) {
  const std::string problem = registry.Problem();
  // An empty problem text means the store answered, so the caller's missing text is shown instead.
  return problem.empty() ? missing : CString(problem);
}

bool RegisteredProgramFolder(UINT icon, CString& folder) {
  const vrel::Registry registry;
  const auto values = registry.StringValues(kServerKey);
  CString missing;
  if (!values) {
    missing.Format("Registry does not contain key %s", kServerProgId);
  } else if (values->empty()) {
    missing.Format("Registry does not contain entries under key %s", kServerProgId);
  }
  if (!missing.IsEmpty()) {
    MessageBox(nullptr, MissingFromRegistry(registry, missing), kProgramCaption, MB_OK | icon);
    return false;
  }
  const CString program = CString(values->front().second);
  // Example: "C:/A/B/prog.exe" gives the folder "C:/A/B".
  folder = program.Left(program.ReverseFind('/'));
  return true;
}

CString InstallFolder(const char* server_key) {
  const vrel::Registry registry;
  const auto values = registry.StringValues(server_key);
  if (!values || values->empty()) {
    CString text;
    text.Format("Registry does not contain key: \n\n%s.", server_key);
    MessageBox(nullptr, MissingFromRegistry(registry, text), "Registry Error", MB_OK | MB_ICONSTOP);
    return CString();
  }
  CString folder = CString(values->front().second);
  // Example: "C:/T/bin/cli.exe" becomes "C:/T/bin", then "C:/T". A path with no '/' is cut to
  // empty through the max with 0.
  for (int cut = 0; cut < 2; ++cut) folder = folder.Left(std::max(folder.ReverseFind('/'), 0));
  return folder;
}

void ShowInstalledHelp(const char* server_key, HWND owner, const char* file, UINT command) {
  const CString folder = InstallFolder(server_key);
  if (!folder.IsEmpty()) ::WinHelp(owner, folder + "/" + file, command, 0);
}

CString FirstMatchingFile(const CString& pattern) {
  CFileFind finder;
  if (!finder.FindFile(pattern)) return CString();
  // FindNextFile must run before GetFilePath gives the first match.
  finder.FindNextFile();
  return finder.GetFilePath();
}
