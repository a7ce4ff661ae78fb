#include "terminal/firmware/CodeLoadDlg.h"

#include <memory>

#include "applet/connect/ConnectionVariant.h"
#include "codeload/AgentCodeLoad.h"
#include "codeload/LoadFile.h"
#include "link/ErrorReport.h"
#include "platform/afx/Afx.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"
#include "platform/win/SystemError.h"
#include "platform/win/UiService.h"
#include "terminal/firmware/ScsiFirmwareLoad.h"
#include "terminal/resources/Resource.h"

namespace vessaterm {

namespace {

using C = CControllerRecord;

void ReportError(const CString& text, int code) { const CErrorReport report(text, code, CErrorReport::kBeepAndBox); }

}  // namespace

codeload::codeload(CSubsystemConnection& connection, CWnd* parent)
    : CDialog(IDD_CODELOAD, parent), connection_(connection), log_([this](const CString& text) { ShowLog(text); }) {}

const vrel::ui::MessageMap& codeload::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CDialog::GetMessageMap(),
                              {
                                  on::Command(IDC_BROWSE, &codeload::OnBrowse),
                                  on::Command(IDC_START_UPDATE, &codeload::OnStartUpdate),
                              });
  return map;
}

void codeload::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_FIRMWARE_FILE, m_fileEdit);
  DDX_Text(dx, IDC_THIS_NAME, m_thisName);
  DDX_Text(dx, IDC_OTHER_NAME, m_otherName);
  DDX_Text(dx, IDC_FIRMWARE, m_firmware);
}

BOOL codeload::OnInitDialog() {
  OnCreate();
  CDialog::OnInitDialog();
  m_fileEdit.LimitText(kMaxLoadPath);
  if (!log_.Text().IsEmpty()) log_.Show();
  return TRUE;
}

void codeload::OnCreate() {
  {
    const std::unique_ptr<vrel::StatusBox> box = vrel::Ui().OpenStatusBox(nullptr);
    box->SetTitleText("Update Firmware...");
    box->SetProgressText("Acquiring CONTROLLER data");
    for (const char* which : {"this", "other"}) {
      const std::unique_ptr<CString> reply(connection_.ExecuteCommand(CString("sho ") + which));
      if (reply) connection_.ParseControllerReply(*reply, which);
    }
  }
  CSubsystemRecord& root = *connection_.GetData();
  root.EnsureControllers();
  const CControllerRecord& self = *root.Controller(CSubsystemRecord::kThis);
  m_thisName = self.Value(C::kSerialNumber);
  m_firmware = self.Value(C::kFirmware);
  if (self.Value(C::kRedundancy).Find("dual") >= 0) {
    m_otherName = root.Controller(CSubsystemRecord::kOther)->Value(C::kSerialNumber);
  }
  if (!connection_.GetFirmwareLog().IsEmpty()) log_.Set(connection_.GetFirmwareLog());
}

BOOL codeload::OnHelpInfo(HELPINFO*) {
  ShowConnectionHelp(ConnectionVariant::kTerminal, GetSafeHwnd(), GetTemplateId());
  return TRUE;
}

void codeload::OnBrowse() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, this);
  if (dialog.DoModal() != IDOK) return;
  m_filePath = dialog.GetPathName();
  m_fileEdit.SetWindowText(m_filePath);
}

void codeload::OnStartUpdate() {
  CString path;
  m_fileEdit.GetWindowText(path);
  if (path.IsEmpty()) {
    MessageBox("Please select a firmware file.", "Start Update Error", MB_OK | MB_ICONSTOP);
    return;
  }
  path = LoadPathOf(path);
  if (MessageBox("All I/O to the subsystem must be HALTED during firmware update", "Start Update",
                 MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) {
    return;
  }
  UpdateFirmware(path);
}

void codeload::UpdateFirmware(const CString& path) {
  CFile file;
  CFileException error;
  CString text;
  text.Format("Error opening image file: %s", path.GetString());
  if (!file.Open(path, CFile::modeRead | CFile::typeBinary, &error)) {
    ReportError(text, static_cast<int>(vrel::syserr::FromErrno(static_cast<int>(error.m_lOsError))));
    return;
  }
  // Only a regular file with something in it can be firmware or a patch.
  const std::int64_t size = RegularFileSize(path);
  if (size <= 0) {
    ReportError(text + " (not a regular file, or empty)", 0);
    return;
  }
  switch (connection_.GetConnectionKind()) {
    case CSubsystemConnection::kAgent: NetworkCodeLoad(path, file); break;
    case CSubsystemConnection::kScsi: ScsiCodeLoad(path, file, size < kPatchLimit); break;
    default: ReportError("Serial Port version of 'Update Firmware' is not supported.", 0); break;
  }
  file.Close();
}

void codeload::NetworkCodeLoad(const CString& path, CFile& file) {
  // A channel of the load's own: a wrong password leaves the terminal's connection as it is.
  CCommChannel channel(CCommChannel::kAgent);
  CAgentCodeLoad load(channel, log_, kTerminalAgentLoad);
  const CString& subsystem = connection_.GetSubsystemName();
  vrel::SecretText password;
  if (!vrel::Ui().PromptPassword(nullptr, CCommChannel::kMaxPasswordLength, password)) return;
  const CWaitCursor wait;
  CString text;
  text.Format("Attempt to codeload, Host: %s   Subsystem: %s   Firmware file: %s\r\n",
              connection_.GetTarget().GetString(), subsystem.GetString(), path.GetString());
  log_.Set(text);
  const bool success = load.Run(connection_.GetTarget(), subsystem, path, file, false, password.Text().c_str());
  password.Wipe();
  if (!success) log_.Append("\r\n");
  FinishLoad(success);
}

void codeload::ScsiCodeLoad(const CString& path, CFile& file, bool patch) {
  CScsiFirmwareLoad load(connection_, log_);
  load.ScsiCodeLoad(path, file, patch);
  connection_.SetFirmwareLog(log_.Text());
}

void codeload::FinishLoad(bool success) {
  log_.Append(success ? "Update firmware was a SUCCESS" : "Update firmware was a FAILURE");
  connection_.SetFirmwareLog(log_.Text());
}

void codeload::ShowLog(const CString& text) {
  SetDlgItemText(IDC_CODELOAD_LOG, text);
  UpdateWindow();
}

}  // namespace vessaterm
