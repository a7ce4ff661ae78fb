// The report tool's one dialog: the versions of the drivers found, the classification of
// the storage configuration, the build's banner, and the button that writes the report.
#pragma once

#include "platform/afx/CString.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WindowsInstallation.h"
#include "versionreport/ReportBuild.h"

class CSystemConfigDlg : public CDialog {
 public:
  // Probes the installation and fills the texts; the window does not exist yet.
  CSystemConfigDlg(const vrel::WindowsInstallation& system, const ReportBuild& build, CWnd* parent = nullptr);
  ~CSystemConfigDlg() override;

  // Writes the report file and opens it.
  void OnWriteToFile();

  // The framework's transfer of the texts; a picture of the dialog when
  // VREL_REPORT_SCREENSHOT names a file.
  BOOL OnInitDialog() override;

  const vrel::ui::MessageMap& GetMessageMap() const override;

  CString m_configurationType;
  CString m_adapterDriver;
  CString m_extendedConfiguration;
  CString m_service;
  CString m_secondAdapterDriver;
  CString m_multipathDriver;
  CString m_topology;
  CString m_banner;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  // The report's path in the version folder, which is made when missing.
  std::u16string ReportPath() const;
  void ShowWriteFailure(std::u16string_view path);

  const vrel::WindowsInstallation& system_;
  const ReportBuild& build_;
};
