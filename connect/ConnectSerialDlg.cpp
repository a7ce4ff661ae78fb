/*
 * Runs the serial connection dialog. On load, the port and baud combo boxes show the applet
 * settings; because they are reselected after the strings are exchanged, the settings override the
 * member strings. OK writes the selected port index and baud text back, then the shared
 * view-choice step closes the dialog. Cancel ends the process with code 0.
 */
#include "connect/ConnectSerialDlg.h"

#include "connect/AppletSettings.h"
#include "platform/win/UiService.h"
#include "connect/ConnectResources.h"
#include "platform/ui/DataExchange.h"

using namespace vrel::connect;

namespace {

constexpr const char* kBaudRates[] = {"2400", "4800", "9600", "19200"};
constexpr int kDefaultBaudIndex = 2;

}  // namespace

// Example: "19200" gives 3. "9600" and any unlisted text, such as "115200", fall through to 2,
// which is why the loop can skip the default index.
int BaudIndex(const CString& baud) {
  for (int index = 0; index < 4; ++index) {
    if (index != kDefaultBaudIndex && baud == kBaudRates[index]) return index;
  }
  return kDefaultBaudIndex;
}

CConnectSerialDlg::CConnectSerialDlg(CWnd* parent, ConnectionVariant variant)
    : CViewChoiceDlg(variant == ConnectionVariant::kTerminal ? IDD_TERMINAL_CONNECT_SERIAL : IDD_CONNECT_SERIAL,
                     parent, IDC_SERIAL_CABINET_DEFAULT, IDC_SERIAL_GRID_DEFAULT, variant) {}

void CConnectSerialDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_COM_PORT, m_portCombo);
  DDX_Control(dx, IDC_BAUD_RATE, m_baudCombo);
  if (HasViewChoice()) {
    DDX_Control(dx, IDC_SERIAL_CABINET_DEFAULT, m_cabinetRadio);
    DDX_Control(dx, IDC_GRID_FILE, m_gridCombo);
    DDX_Control(dx, IDC_SERIAL_PHYSICAL_FILE, m_physicalCombo);
    DDX_CBString(dx, IDC_SERIAL_PHYSICAL_FILE, m_physicalFile);
  }
  DDX_CBString(dx, IDC_BAUD_RATE, m_baud);
  DDX_CBString(dx, IDC_COM_PORT, m_port);
  // Loading shows the application's settings; saving keeps the user's choice.
  if (!dx->m_bSaveAndValidate) SelectApplicationSettings();
}

void CConnectSerialDlg::SelectApplicationSettings() {
  const CAppletSettings* app = AppletSettings();
  m_portCombo.SetCurSel(app->m_serialPortIndex);
  m_baudCombo.SetCurSel(BaudIndex(app->m_baudText));
}

BOOL CConnectSerialDlg::OnInitDialog() {
  CViewChoiceDlg::OnInitDialog();
  CreateViewLists(m_physicalCombo, m_gridCombo);
  return TRUE;
}

// Both selections are read before StoreViewChoice, which ends the dialog. A combo with no
// selection (-1) leaves its setting unchanged.
void CConnectSerialDlg::OnOK() {
  CAppletSettings* app = AppletSettings();
  const int port = m_portCombo.GetCurSel();
  const int baud = m_baudCombo.GetCurSel();
  StoreViewChoice();
  if (port >= 0) app->m_serialPortIndex = port;
  if (baud >= 0) app->m_baudText = kBaudRates[baud];
}

void CConnectSerialDlg::OnCancel() {
  // The view lists are released before the process exits from inside the dialog.
  DeleteViewLists();
  vrel::Ui().ExitProcess(0);
}
