// The General page of the controller sheet: the pair's identity, and the allocation class,
// LUN alias, failedset autospare, time and date and remote copy node it changes.
#pragma once

#include "applet/dialogs/sheets/ControllerSheet.h"
#include "platform/ui/Button.h"

class CGenralPage : public CControllerPage {
 public:
  CGenralPage();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  void OnOK() override;
  void Fill() override;

  void OnChange() { MarkModified(); }
  void OnLunAliasClicked();
  void OnRemoteCopyClicked();

  const vrel::ui::MessageMap& GetMessageMap() const override;

  CString m_time;
  CString m_date;
  CString m_allocationClass;
  CString m_lunAlias = "none";
  CString m_remoteCopyNode = "none";

 private:
  // Remote copy may be switched off: no remote copy set and no remote copy connection.
  bool MaySwitchOffRemoteCopy() const;
  void FillColumns(const CSubsystemRecord& model);
  void FillRemoteCopy(const CSubsystemRecord& model);
  // The checks and change capture of OnApply, step by step; false after the box.
  bool CaptureNumbers(const CControllerRecord& self, CControllerRecord& edit);
  bool CaptureRemoteCopy(const CControllerRecord& self, CControllerRecord& edit);
  bool CaptureTime(CControllerRecord& edit);

  CString m_filledDate;
  CString m_filledTime;
};
