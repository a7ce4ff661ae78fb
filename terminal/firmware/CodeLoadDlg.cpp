#include "terminal/firmware/CodeLoadDlg.h"

#include "connect/ConnectionVariant.h"
#include "codeload/AgentCodeLoad.h"
#include "codeload/LoadFile.h"
#include "link/ErrorReport.h"
#include "platform/afx/Afx.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"
#include "platform/win/UiService.h"
#include "terminal/firmware/ScsiFirmwareLoad.h"
#include "terminal/resources/Resource.h"

namespace vessaterm {

namespace {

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
  DDX_Control(dx, IDC_CODELOAD_LOG, m_logEdit);
  DDX_Text(dx, IDC_THIS_NAME, m_controllers.this_name);
  DDX_Text(dx, IDC_OTHER_NAME, m_controllers.other_name);
  DDX_Text(dx, IDC_FIRMWARE, m_controllers.this_software);
}

BOOL codeload::OnInitDialog() {
  OnCreate();
  CDialog::OnInitDialog();
  m_fileEdit.LimitText(kMaxLoadPath);
  if (!log_.Text().IsEmpty()) log_.Show();
  return TRUE;
}

void codeload::OnCreate() {
  ReadLoadControllers(connection_, "Update Firmware...");
  m_controllers = LoadControllersOf(*connection_.GetData());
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
  CString text;
  CString path;
  m_fileEdit.GetWindowText(text);
  if (TakeLoadPath(GetSafeHwnd(), text, path) && ConfirmHaltedIo(GetSafeHwnd())) UpdateFirmware(path);
}

void codeload::UpdateFirmware(const CString& path) {
  CFile file;
  CString error;
  int code = 0;
  const std::int64_t size = OpenLoadFile(path, file, error, code);
  if (size < 0) {
    ReportError(error, code);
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
  m_logEdit.SetWindowText(text);
  // The newest line stays in sight.
  m_logEdit.LineScroll(m_logEdit.GetLineCount());
  UpdateWindow();
}

}  // namespace vessaterm
