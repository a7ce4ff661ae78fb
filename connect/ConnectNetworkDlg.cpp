/*
 * Drives the network connection dialog. Detect Subsystems opens an agent channel to the typed
 * host, logs in, asks for the subsystem list, fills the subsystem combo and then builds the view
 * lists. Connect stays disabled until a detection yields at least one entry, and editing the host
 * disables it again. The variant with the view choice filters entries against a registry tag and
 * words its errors more fully; the other lists every entry.
 */
#include "connect/ConnectNetworkDlg.h"

#include <cstring>
#include <optional>

#include "connect/ServerRegistration.h"
#include "connect/SubsystemNames.h"
#include "platform/afx/Afx.h"
#include "link/CommChannel.h"
#include "link/ErrorReport.h"
#include "connect/ConnectResources.h"
#include "platform/ui/DataExchange.h"
#include "platform/win/Registry.h"

using namespace vrel::connect;

namespace {

// Login error codes above this value are reported with the TCP error text for the host.
constexpr int kLostConnectionCode = 10000;

void ShowConnectionError(const char* text) {
  MessageBox(nullptr, text, "Network Connection Error", MB_OK | MB_ICONEXCLAMATION);
}

CString CannotCommunicate(const CString& host) { return "Cannot establish communication with '" + host + "'."; }

// The text of the registry value that listed entries are compared with; nothing after a box.
std::optional<CString> DetectionTag() {
  // Both failures are shown in a message box here, so callers only need to stop on nullopt.
  const vrel::Registry registry;
  const auto values = registry.StringValues(kAppletKey);
  if (!values) {
    const CString missing =
        "Registry does not contain key: \n\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvex\\Tessaly\\Applets.";
    MessageBox(nullptr, MissingFromRegistry(registry, missing), "Registry Error", MB_OK | MB_ICONSTOP);
    return std::nullopt;
  }
  // Only the value named kDetectionValue counts, and the first match wins.
  for (const auto& [name, text] : *values) {
    if (name == kDetectionValue) return CString(text);
  }
  MessageBox(nullptr,
             "Registry does not contain any values at:\n\n HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvex\\Tessaly\\Applets.",
             "Registry Error", MB_OK | MB_ICONSTOP);
  return std::nullopt;
}

}  // namespace

bool IsListedSubsystem(const CString& entry, const CString& tag) {
  const int first = entry.Find(',');
  if (first < 0) return true;
  const int second = entry.Find(',', first + 1);
  // For "A,B,C" the field is "B". For "A,B", which has no second comma, the field is empty and
  // compares below any nonempty tag.
  const CString field = second < 0 ? CString() : entry.Mid(first + 1, second - first - 1);
  return std::strcmp(field.GetString(), tag.GetString()) >= 0;
}

CConnectNetworkDlg::CConnectNetworkDlg(CWnd* parent, ConnectionVariant variant)
    : CViewChoiceDlg(IDD_CONNECT_NETWORK, parent, IDC_NETWORK_CABINET_DEFAULT, IDC_NETWORK_GRID_DEFAULT, variant) {}

const vrel::ui::MessageMap& CConnectNetworkDlg::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CViewChoiceDlg::GetMessageMap(),
                              {
                                  on::Control(EN_CHANGE, IDC_HOST, &CConnectNetworkDlg::OnChangeHost),
                                  on::Command(IDC_DETECT_SUBSYSTEMS, &CConnectNetworkDlg::OnDetectSubsystems),
                              });
  return map;
}

void CConnectNetworkDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_HOST, m_hostEdit);
  DDX_Control(dx, IDC_SUBSYSTEM_NAME, m_subsystemCombo);
  DDX_Control(dx, IDC_DETECT_SUBSYSTEMS, m_detectButton);
  DDX_Text(dx, IDC_HOST, m_host);
  DDX_CBString(dx, IDC_SUBSYSTEM_NAME, m_subsystem);
  if (!HasViewChoice()) return;
  DDX_Control(dx, IDC_NETWORK_CABINET_DEFAULT, m_cabinetRadio);
  DDX_Control(dx, IDC_GRID_FILE, m_gridCombo);
  DDX_Control(dx, IDC_NETWORK_PHYSICAL_FILE, m_physicalCombo);
  DDX_Radio(dx, IDC_NETWORK_CABINET_DEFAULT, m_viewRadio);
}

void CConnectNetworkDlg::EnableConnect(BOOL enable) { GetDlgItem(IDOK)->EnableWindow(enable); }

// Any edit to the host invalidates an earlier detection, so Connect waits for a new one.
void CConnectNetworkDlg::OnChangeHost() { EnableConnect(FALSE); }

void CConnectNetworkDlg::OnOK() { StoreViewChoice(); }

void CConnectNetworkDlg::OnDetectSubsystems() {
  // The wait cursor lasts for the whole detection, and the channel is closed whether or not the
  // steps succeed.
  const CWaitCursor wait;
  CString host;
  m_hostEdit.GetWindowText(host);
  if (!CheckConnectionName(host, "host")) return;
  CCommChannel channel(CCommChannel::kAgent);
  if (OpenAndLogIn(channel, host) && ListSubsystems(channel, host)) CreateViewLists(m_physicalCombo, m_gridCombo);
  channel.Close();
}

bool CConnectNetworkDlg::OpenAndLogIn(CCommChannel& channel, const CString& host) {
  const int opened = channel.OpenSocket(host, "client");
  // Zero or less is a failure. The values -1 to -3 each get their own text, and any other value
  // only disables Connect.
  if (opened <= 0) {
    EnableConnect(FALSE);
    CString code_text;
    switch (opened) {
      case -2:
        ShowConnectionError("Cannot locate host.  Please verify name and try again.");
        break;
      case -3:
        ShowConnectionError("No Agent running on specified host.");
        break;
      case -1:
        ShowConnectionError("Access denied.  You do not have permission to access this host.");
        break;
      case -4:
        // Without the view choice, -4 shows nothing.
        if (HasViewChoice()) ShowConnectionError(GetTcpErrorText(channel.GetError(code_text), host));
        break;
      default:
        break;
    }
    return false;
  }
  if (channel.AgentLogin("", 0) == 0) return true;
  CString error_text;
  const int code = channel.GetError(error_text);
  // Example: code 10001 gets the TCP error text, while 10000 or less gets the cannot-communicate
  // text with the channel's error in brackets.
  const CString report = code > kLostConnectionCode ? GetTcpErrorText(code, host)
                                                     : CannotCommunicate(host) + " [" + error_text + "]";
  CErrorReport(report, code, CErrorReport::kBeepAndBox);
  return false;
}

CString CConnectNetworkDlg::NoListReport(const CString& host, const CString& error_text) const {
  // Example with the view choice, host h and no error text: "Cannot establish communication with
  // 'h'.: no subsystems found on host: h".
  const bool manager = HasViewChoice();
  CString report = manager ? CannotCommunicate(host) : CString("Subsystem Names Request Error:");
  if (host.IsEmpty()) {
    report += ": Please enter a host name.";
  } else if (!error_text.IsEmpty()) {
    report += " [" + error_text + "]";
  } else {
    report += (manager ? ": no subsystems found on host: " : ": no subsystems found on host.") + host;
  }
  return report;
}

bool CConnectNetworkDlg::ListSubsystems(CCommChannel& channel, const CString& host) {
  // With an empty host the agent is not asked, and the report then asks for a host name.
  CString** list = host.IsEmpty() ? nullptr : channel.AgentListSubsystems();
  // The list ends at the first empty entry, so an empty first entry means no subsystems.
  if (!list || list[0]->IsEmpty()) {
    CCommChannel::FreeSubsystemList(list);
    CString error_text;
    const int code = channel.GetError(error_text);
    CErrorReport(NoListReport(host, error_text), code, CErrorReport::kBeepAndBox);
    return false;
  }
  // The terminal lists every subsystem the agent serves.
  const std::optional<CString> tag = HasViewChoice() ? DetectionTag() : std::optional<CString>(CString());
  // A missing registry tag, already reported, ends the detection without touching the combo.
  if (!tag) {
    CCommChannel::FreeSubsystemList(list);
    return false;
  }
  m_subsystemCombo.ResetContent();
  for (CString** entry = list; !(*entry)->IsEmpty(); ++entry) {
    if (!HasViewChoice() || IsListedSubsystem(**entry, *tag)) m_subsystemCombo.AddString(**entry);
  }
  CCommChannel::FreeSubsystemList(list);
  // The first entry is selected, and Connect is enabled only when at least one entry passed the
  // filter.
  m_subsystemCombo.SetCurSel(0);
  if (m_subsystemCombo.GetCount() > 0) EnableConnect(TRUE);
  return true;
}
