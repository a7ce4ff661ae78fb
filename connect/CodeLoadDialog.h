// What the code load dialogs of both applets share: their controls (both controllers' names
// and revisions, the file edit with Browse, Start Update and the log pane), the steps
// before a load (a file named, the user's go-ahead, the file opened) and the load itself,
// during which Start Update and Close are disabled. Each applet's dialog reads the
// controllers through its connection and runs the load of the connection's kind.
#pragma once

#include <cstdint>

#include "codeload/CodeLoadLog.h"
#include "codeload/LoadStart.h"
#include "platform/afx/File.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"

// The refusal of a load over a serial line.
constexpr const char* kSerialCodeLoadRefused = "Serial Port version of 'Update Firmware' is not supported.";

class CCodeLoadDialog : public CDialog {
 public:
  // How Browse offers files: its default extension, flags and filter (null: none).
  struct FileChoice {
    const char* extension;
    DWORD flags;
    const char* filter;
  };

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  const vrel::ui::MessageMap& GetMessageMap() const override;

  void OnBrowse();
  void OnStartUpdate();
  // Opens the file and loads it.
  void UpdateFirmware(const CString& path);
  const CString& GetLog() const { return log_.Text(); }

 protected:
  CCodeLoadDialog(CWnd* parent, FileChoice choice);

  // Reads both controllers into m_controllers, when the dialog is made.
  virtual void OnCreate() = 0;
  // The go-ahead asked for before the question on halted I/O.
  virtual bool ConfirmStart() { return true; }
  // Reports a file that cannot be loaded, or a connection that takes no load.
  virtual void ReportError(const CString& text, int code) = 0;
  // Loads the opened file of size bytes over the connection.
  virtual void Load(const CString& path, CFile& file, std::int64_t size) = 0;
  // Puts the log into its pane, the newest line in sight, and repaints the dialog.
  void ShowLog(const CString& text);

  CLoadControllers m_controllers;
  CCodeLoadLog log_;

 private:
  FileChoice choice_;
  CEdit m_fileEdit;
  CEdit m_logEdit;
  CString m_filePath;
};
