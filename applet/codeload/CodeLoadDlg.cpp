/*
 * Runs a controller software load for the subsystem of a connection. OnCreate reads both
 * controllers, and ConfirmStart asks for confirmation only from a dual-redundant pair. Load then
 * picks the route by connection kind: the host agent (with a password prompt), SCSI pass-through,
 * or a refusal for any other kind. A route sets loaded_ once its load begins, and closing the
 * dialog turns that into IDOK or IDCANCEL. Errors and progress go to the log_ shared with the load
 * objects.
 */
#include "applet/codeload/CodeLoadDlg.h"

#include "codeload/AgentCodeLoad.h"
#include "codeload/CodeLoadTexts.h"
#include "codeload/LoadFile.h"
#include "codeload/ScsiCodeLoad.h"
#include "applet/resources/Resource.h"
#include "link/ErrorReport.h"
#include "model/HelpFiles.h"
#include "platform/afx/Afx.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"
#include "platform/win/UiService.h"

using namespace vessaview;

namespace {

using C = CControllerRecord;

constexpr const char* kDualQuestion =
    "The codeload process involves updating, rebooting, and shutting down\n"
    "one of your controllers.  The process then updates and reboots your other\n"
    "controller.  You will then be prompted to manually restart the controller\n"
    "that was shutdown.  \n\n                    Do you want to continue?";

}  // namespace

// Default extension "img", with the read-only option hidden, and filters for image files and then
// all files.
codeload::codeload(CConnectionManager& connection, CWnd* parent)
    : CCodeLoadDialog(parent, {"img", OFN_HIDEREADONLY, "Image files (*.img)|*.img|All Files (*.*)|*.*||"}),
      connection_(connection) {}

void codeload::DoDataExchange(CDataExchange* dx) {
  CCodeLoadDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_OTHER_SOFTWARE, m_controllers.other_software);
}

bool codeload::IsDual() const {
  // A missing record for THIS controller counts as not dual.
  const CControllerRecord* self = connection_.GetSubsystemRecord()->Controller(CSubsystemRecord::kThis);
  return self && self->Value(C::kRedundancy).CompareNoCase("dual") == 0;
}

void codeload::OnCreate() {
  ReadLoadControllers(connection_, "Update Controller Software...");
  m_controllers = LoadControllersOf(*connection_.GetSubsystemRecord());
}

bool codeload::ConfirmStart() {
  return !IsDual() || MessageBox(kDualQuestion, "Confirm Codeload", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// The code argument is not used.
void codeload::ReportError(const CString& text, int) {
  CErrorReport report(text, 0, CErrorReport::kBeepAndBox);
  log_.Append(text + "\r\n");
}

void codeload::Load(const CString& path, CFile& file, std::int64_t size) {
  // A file smaller than kPatchLimit is loaded as a patch, a larger one as a full image.
  const bool patch = size < kPatchLimit;
  switch (connection_.GetConnectionKind()) {
    case CConnectionManager::kAgent: NetworkCodeLoad(path, file, patch); break;
    case CConnectionManager::kScsi: ScsiCodeLoad(path, file, patch); break;
    default: ReportError(kSerialCodeLoadRefused, 0); break;
  }
}

void codeload::NetworkCodeLoad(const CString& path, CFile& file, bool patch) {
  CCommChannel channel(CCommChannel::kAgent);
  CAgentCodeLoad load(channel, log_);
  const char* subsystem = connection_.GetSubsystemName();
  // A refused request or a cancelled password prompt returns before loaded_ is set, so closing
  // afterwards gives IDCANCEL.
  if (!load.CheckRequest(subsystem, path, file)) return;
  vrel::SecretText password;
  if (!vrel::Ui().PromptPassword(nullptr, CCommChannel::kMaxPasswordLength, password)) return;
  const CWaitCursor wait;
  loaded_ = true;
  CString text;
  text.Format("Attempt to codeload, Host: %s   Subsystem: %s   Software file: %s\r\n",
              connection_.GetConnectionName().GetString(), subsystem, path.GetString());
  // Set, not Append, so the log starts afresh with this attempt's header line.
  log_.Set(text);
  const bool success =
      load.Run(connection_.GetConnectionName(), subsystem, path, file, patch, password.Text().c_str());
  // The password is wiped straight after the run, whatever the result.
  password.Wipe();
  const CString result =
      success ? "Update Controller Software was a SUCCESS.\n" : "Update Controller Software FAILED.\n";
  // When the load shut a controller down, the user is told to restart it, and the final result is
  // logged only after the restart wait.
  if (load.ShutDownController()) {
    MessageBox(result + codeload_text::kRestartPrompt, codeload_text::kCompleteCaption,
               MB_OK | MB_ICONEXCLAMATION);
    log_.Append("Waiting 3 minutes for controller to restart\r\n");
    vrel::Ui().Sleep(codeload_text::kRestartWaitMs);
  }
  log_.Append(success ? "\r\nUpdate Controller Software was a SUCCESS." : "\r\nUpdate Controller Software FAILED.");
}

void codeload::ScsiCodeLoad(const CString& path, CFile& file, bool patch) {
  // The SCSI route marks the load as started before any check, unlike the agent route.
  loaded_ = true;
  CScsiCodeLoad load(connection_, log_);
  load.ScsiCodeLoad(path, file, patch);
}

// Cancel also ends here, so the dialog returns IDOK even after a cancelled view once a load was
// started.
void codeload::OnClose() { EndDialog(loaded_ ? IDOK : IDCANCEL); }

BOOL codeload::OnHelpInfo(HELPINFO*) {
  ShowAppletHelp(GetSafeHwnd(), GetTemplateId());
  return TRUE;
}
