// The terminal's firmware update dialog: the controllers' serial numbers and THIS firmware,
// the file to load, and the load itself with its running log: through the host agent on a
// socket of its own, or driven over SCSI pass-through. The log stays with the connection
// and is shown again at the next opening.
#pragma once

#include "codeload/CodeLoadLog.h"
#include "codeload/LoadStart.h"
#include "platform/afx/File.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "terminal/connection/SubsystemConnection.h"

namespace vessaterm {

class codeload : public CDialog {
 public:
  explicit codeload(CSubsystemConnection& connection, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // Reads both controllers and shows their names, THIS firmware and an earlier log.
  void OnCreate();
  void OnBrowse();
  void OnStartUpdate();
  void DoDataExchange(CDataExchange* dx) override;
  // F1 and Help open the terminal's help file.
  BOOL OnHelpInfo(HELPINFO* info) override;
  const vrel::ui::MessageMap& GetMessageMap() const override;

  void UpdateFirmware(const CString& path);
  void NetworkCodeLoad(const CString& path, CFile& file);
  void ScsiCodeLoad(const CString& path, CFile& file, bool patch);
  const CString& GetLog() const { return log_.Text(); }

 private:
  void ShowLog(const CString& text);
  // Ends a load: its result line, and the log kept by the connection.
  void FinishLoad(bool success);

  CSubsystemConnection& connection_;
  CEdit m_fileEdit;
  CEdit m_logEdit;
  CLoadControllers m_controllers;
  CString m_filePath;
  CCodeLoadLog log_;
};

}  // namespace vessaterm
