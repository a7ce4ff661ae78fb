/*
 * Runs a firmware load for the terminal's connection. OnCreate reads the controllers and brings
 * back the log the connection kept, and Load picks the path by connection kind. An agent load uses
 * a channel of its own and writes its result line through FinishLoad; a SCSI load is driven by
 * CScsiFirmwareLoad, which writes its own result line. Either way the log ends up stored on the
 * connection for the next opening.
 */
#include "terminal/firmware/CodeLoadDlg.h"

#include "connect/ConnectionVariant.h"
#include "codeload/AgentCodeLoad.h"
#include "codeload/LoadFile.h"
#include "link/ErrorReport.h"
#include "platform/afx/Afx.h"
#include "platform/ui/FileDialog.h"
#include "platform/win/UiService.h"
#include "terminal/firmware/ScsiFirmwareLoad.h"
#include "terminal/resources/Resource.h"

namespace vessaterm {

codeload::codeload(CSubsystemConnection& connection, CWnd* parent)
    : CCodeLoadDialog(parent, {nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr}), connection_(connection) {}

void codeload::OnCreate() {
  ReadLoadControllers(connection_, "Update Firmware...");
  m_controllers = LoadControllersOf(*connection_.GetData());
  if (!connection_.GetFirmwareLog().IsEmpty()) log_.Set(connection_.GetFirmwareLog());
}

BOOL codeload::OnHelpInfo(HELPINFO*) {
  ShowConnectionHelp(ConnectionVariant::kTerminal, GetSafeHwnd(), GetTemplateId());
  return TRUE;
}

void codeload::ReportError(const CString& text, int code) {
  const CErrorReport report(text, code, CErrorReport::kBeepAndBox);
}

void codeload::Load(const CString& path, CFile& file, std::int64_t size) {
  switch (connection_.GetConnectionKind()) {
    case CSubsystemConnection::kAgent: NetworkCodeLoad(path, file); break;
    // The file size picks the kind of SCSI load: a file smaller than kPatchLimit goes as a patch.
    case CSubsystemConnection::kScsi: ScsiCodeLoad(path, file, size < kPatchLimit); break;
    // Serial connections get the refusal box with code 0 and nothing is loaded.
    default: ReportError(kSerialCodeLoadRefused, 0); break;
  }
}

void codeload::NetworkCodeLoad(const CString& path, CFile& file) {
  // A channel of the load's own: a wrong password leaves the terminal's connection as it is.
  CCommChannel channel(CCommChannel::kAgent);
  CAgentCodeLoad load(channel, log_, kTerminalAgentLoad);
  const CString& subsystem = connection_.GetSubsystemName();
  vrel::SecretText password;
  // Cancelling the prompt ends the load before the log is touched, so the earlier log stays.
  if (!vrel::Ui().PromptPassword(nullptr, CCommChannel::kMaxPasswordLength, password)) return;
  const CWaitCursor wait;
  CString text;
  text.Format("Attempt to codeload, Host: %s   Subsystem: %s   Firmware file: %s\r\n",
              connection_.GetTarget().GetString(), subsystem.GetString(), path.GetString());
  // The header line replaces any earlier log rather than adding to it.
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

}  // namespace vessaterm
