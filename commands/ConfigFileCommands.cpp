/*
 * Runs the main frame's Save, View and Restore commands for configuration files over the frame's
 * connection. Save writes the live model to a chosen file. View reads a file into the live
 * connection's model for display. Restore reads a file into a separate model and replays it as CLI
 * commands. View and Restore share ReadChosenFile, whose FileCheck tells a file that failed to
 * open (already reported in a box) from one that could not be read or lacks the controller header.
 * Once Restore holds the configuration lock, it releases it before each return, and re-scans the
 * subsystem only after the command object has gone out of scope.
 */
#include "commands/ConfigFileCommands.h"

#include <memory>

#include "platform/afx/Afx.h"
#include "platform/afx/File.h"
#include "link/ConfigLockGuard.h"
#include "link/ConnectionManager.h"
#include "model/ConfigFile.h"
#include "model/PartitionNumbers.h"
#include "model/VirtualDiskRecord.h"
#include "commands/ConfigCmd.h"
#include "commands/RestoreCommands.h"
#include "platform/win/UiService.h"

namespace {

void ShowBox(const CString& text, const char* caption) {
  MessageBox(nullptr, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

bool ChooseFile(CConfigFileFrame& frame, bool save, CString& path) {
  CConfigFileDialog dialog;
  dialog.save = save;
  return frame.ChooseConfigFile(dialog, path);
}

// How opening and reading a chosen file ended.
enum class FileCheck { kRead, kNotOpened, kUnread, kWrongType };

// A failed open shows its own box and gives kNotOpened. A failed read gives kUnread with no box. A
// file whose first line lacks "_Controller_Num" gives kWrongType.
FileCheck ReadChosenFile(const CString& path, CConfigFileText& text) {
  CStdioFile file;
  CFileException error;
  if (!file.Open(path, CFile::modeRead | CFile::typeText, &error)) {
    CString message;
    message.Format("Unable to open file %s. Cause: %d", path.GetString(), error.m_cause);
    ShowBox(message, "Open Config File ");
    return FileCheck::kNotOpened;
  }
  if (!text.Read(file)) return FileCheck::kUnread;
  // An empty file is one cut before its header: it is read, and found incomplete.
  if (!text.HasLines()) return FileCheck::kRead;
  return text.FirstLine().Find("_Controller_Num") >= 0 ? FileCheck::kRead : FileCheck::kWrongType;
}

void ShowWrongFileType() { ShowBox("Wrong file type.", "Configure File Open"); }

// A file that was cut or lacks a record it counts.
void ShowIncompleteFile(const CString& path, const char* consequence) {
  CString text;
  text.Format("The file %s is incomplete: it was cut short, or a record it counts is missing. %s",
              path.GetString(), consequence);
  ShowBox(text, "Configure File Open");
}

}  // namespace

void SaveConfiguration(CConfigFileFrame& frame) {
  CConnectionManager* connection = CommandConnection(&frame);
  if (!connection) return;
  CSubsystemRecord* model = connection->GetSubsystemRecord();
  // The units' partition numbers are copied into the live model before the file is chosen, so this
  // happens even when the dialog is cancelled.
  CopyUnitPartitionNumbers(model);
  CString path;
  if (!ChooseFile(frame, true, path)) return;
  CWaitCursor wait;
  int cause = 0;
  if (!SaveConfigFile(*model, path, cause)) {
    CString message;
    message.Format("Unable to write file %s. Cause: %d", path.GetString(), cause);
    ShowBox(message, "Save Config File");
  }
}

void ViewConfigurationFile(CConfigFileFrame& frame) {
  CConnectionManager* connection = CommandConnection(&frame);
  if (!connection) return;
  CString path;
  if (!ChooseFile(frame, false, path)) return;
  CConfigFileText text;
  const FileCheck check = ReadChosenFile(path, text);
  // Any outcome other than kRead, an unreadable file included, is reported as the wrong file type.
  if (check == FileCheck::kNotOpened) return;
  if (check != FileCheck::kRead) {
    ShowWrongFileType();
    return;
  }
  // The frame is marked as viewing before the live model is overwritten, so it stays marked even
  // when the file proves incomplete.
  frame.SetViewingFile(true);
  // Zero when the file was cut short or lacks a record it counts; the views still show whatever
  // part was read.
  const int whole = ReadConfigFile(*connection->GetSubsystemRecord(), text);
  CString title;
  title.Format("Oriel for FILE %s", path.GetString());
  frame.SetTitle(title);
  frame.ShowViewedModel();
  if (!whole) ShowIncompleteFile(path, "The views show what could be read.");
}

void RestoreConfiguration(CConfigFileFrame& frame) {
  CConnectionManager* connection = CommandConnection(&frame);
  // A viewed file is no grant of access to the live subsystem.
  if (!connection || IsViewingConfigFile(&frame)) return;
  if (connection->CheckModifyAccess() != 0) {
    ShowBox("Invalid Password.", "Oriel");
    return;
  }
  // Starts as 1 (load only); the dialog may set it to 0 to initialize virtual disks as well.
  int load_only = 1;
  if (!frame.RunLoadConfigurationDialog(load_only)) return;
  CString path;
  if (!ChooseFile(frame, false, path)) return;
  // The lock is taken only after both dialogs, so it is not held while the user is choosing.
  CConfigLockGuard lock(*connection);
  if (!lock.IsGranted()) return;
  CConfigFileText text;
  const FileCheck check = ReadChosenFile(path, text);
  if (check != FileCheck::kRead) {
    lock.Release();
    // A file that could not be read is dropped without a box; only the wrong-type case is shown.
    if (check == FileCheck::kWrongType) ShowWrongFileType();
    return;
  }
  // Half a configuration is never restored: nothing is sent for an incomplete file.
  CSubsystemRecord saved;
  // The file is read into a fresh model, so a partial read never touches the live one.
  if (!ReadConfigFile(saved, text)) {
    lock.Release();
    ShowIncompleteFile(path, "Nothing was restored.");
    return;
  }
  {
    CWaitCursor wait;
    CVirtualDiskRecord request;
    CConfigCmd command(*connection, request);
    // The inner scope ends the wait cursor and the command object before the lock is released.
    RestoreSavedConfiguration(command, saved, load_only);
  }
  lock.Release();
  // Rescan may give null, in which case the views are left as they are.
  if (CSubsystemRecord* model = connection->Rescan()) frame.RefreshViews(model);
}
