// The Controller Software Code Load dialog: both controllers' identities and software
// revisions, the software file to load, and the load itself with its progress log: through
// the host agent over an agent connection, driven over SCSI pass-through otherwise.
#pragma once

#include "codeload/CodeLoadLog.h"
#include "codeload/LoadStart.h"
#include "link/ConnectionManager.h"
#include "platform/afx/File.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"

class codeload : public CDialog {
 public:
  explicit codeload(CConnectionManager& connection, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // Reads both controllers and shows their names and revisions.
  void OnCreate();
  void OnBrowse();
  void OnStartUpdate();
  void OnClose();
  void OnCancel() override { OnClose(); }
  BOOL OnHelpInfo(HELPINFO* info) override;
  void DoDataExchange(CDataExchange* dx) override;
  const vrel::ui::MessageMap& GetMessageMap() const override;

  void UpdateFirmware(const CString& path);
  void NetworkCodeLoad(const CString& path, CFile& file, bool patch);
  void ScsiCodeLoad(const CString& path, CFile& file, bool patch);
  // Puts the log into its pane and repaints the dialog.
  void ShowLog(const CString& text);
  const CString& GetLog() const { return log_.Text(); }

 private:
  // Reports an error (beep and box) and logs it.
  void ReportAndLog(const CString& text);
  // Whether THIS controller names its redundancy exactly "dual".
  bool IsDual() const;

  CConnectionManager& connection_;
  CEdit m_fileEdit;
  CEdit m_logEdit;
  CLoadControllers m_controllers;
  CString m_imagePath;
  CCodeLoadLog log_;
  // Set once a load was started: the caller then re-reads the subsystem.
  bool loaded_ = false;
};
