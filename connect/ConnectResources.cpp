/*
 * Builds the connection dialogs' templates in code, one function per dialog, each giving ID,
 * caption, size and controls. ConnectionDialogs picks the set for a variant. The terminal's
 * network, SCSI and serial dialogs are smaller and lack the physical and grid view combos and
 * their default radios. The terminal's SCSI and serial dialogs also carry IDs of their own. The
 * selection and Security Check dialogs are shared by both sets.
 */
#include "connect/ConnectResources.h"
#include "platform/ui/ResourceStyles.h"

#include "platform/ui/WinUi.h"

namespace vrel::connect {

namespace {

using namespace res::style;
using res::ControlKind;
using res::DialogTemplate;

// Three radios choose serial, SCSI or network; the first carries kFirstRadio, and the two after it
// carry kRadio, so they form one group.
DialogTemplate ConnectionSelection() {
  // In each control entry, the numbers after the text give position then size, and the last field
  // holds the style flags.
  return {IDD_CONNECTION_SELECTION,
          "Connection Selection",
          160,
          78,
          {
              {IDC_STATIC, ControlKind::GroupBox, "Communication type", 7, 7, 90, 62},
              {IDC_SERIAL, ControlKind::RadioButton, "S&erial", 15, 21, 75, 10, kFirstRadio},
              {IDC_SCSI, ControlKind::RadioButton, "&SCSI", 15, 35, 75, 10, kRadio},
              {IDC_NETWORK, ControlKind::RadioButton, "&Network (TCP/IP)", 15, 49, 75, 10, kRadio},
              {IDOK, ControlKind::PushButton, "OK", 103, 7, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 103, 25, 50, 14, kButton},
          }};
}

DialogTemplate SecurityCheck() {
  // ES_PASSWORD masks the typed characters in the password edit.
  return {IDD_SECURITY_CHECK,
          "Security Check",
          220,
          82,
          {
              {IDC_STATIC, ControlKind::Static,
               "Please enter an authorization password below.  If verified, Tessaly will use the  password "
               "for the current configuration.",
               7, 7, 206, 26},
              {IDC_STATIC, ControlKind::Static, "&Enter password: ", 7, 40, 60, 8},
              {IDC_PASSWORD, ControlKind::Edit, "", 70, 38, 90, 12, ES_PASSWORD | kEdit},
              {IDOK, ControlKind::PushButton, "OK", 105, 61, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 163, 61, 50, 14, kButton},
          }};
}

DialogTemplate ManagerSubsystemStatus() {
  // Visible at once through WS_VISIBLE; its title and progress statics start empty and get their
  // text at run time.
  return {IDD_SUBSYSTEM_STATUS,
          "Subsystem Status",
          194,
          82,
          {
              {IDC_STATUS_TITLE, ControlKind::Static, "", 7, 7, 180, 10},
              {IDC_STATUS_PROGRESS, ControlKind::Static, "", 7, 22, 180, 50},
          },
          WS_VISIBLE};
}

DialogTemplate ManagerConnectNetwork() {
  // Connect starts with WS_DISABLED and is enabled only by a detection that lists a subsystem. The
  // cabinet radio comes first in its group, so DDX_Radio reads it as 0 and the grid radio as 1.
  return {IDD_CONNECT_NETWORK,
          "Connect Network (TCP/IP)",
          290,
          122,
          {
              {IDC_STATIC, ControlKind::Static, "Host &IP name or address:", 7, 9, 90, 8},
              {IDC_HOST, ControlKind::Edit, "", 100, 7, 100, 12, kEdit},
              {IDC_DETECT_SUBSYSTEMS, ControlKind::PushButton, "&Detect Subsystems", 206, 6, 77, 14, kButton},
              {IDC_STATIC, ControlKind::Static, "Subsystem &name:", 7, 27, 90, 8},
              {IDC_SUBSYSTEM_NAME, ControlKind::ComboBox, "", 100, 25, 100, 80, kDropList},
              {IDC_STATIC, ControlKind::Static, "Default", 218, 44, 45, 8},
              {IDC_STATIC, ControlKind::Static, "Subsystem &Physical view:", 7, 46, 200, 8},
              {IDC_NETWORK_PHYSICAL_FILE, ControlKind::ComboBox, "", 7, 56, 200, 80, kDropList},
              {IDC_STATIC, ControlKind::Static, "Subsystem &Grid view", 7, 74, 200, 8},
              {IDC_GRID_FILE, ControlKind::ComboBox, "", 7, 84, 200, 80, kDropList},
              {IDC_NETWORK_CABINET_DEFAULT, ControlKind::RadioButton, "View Default", 218, 58, 64, 10, kFirstRadio},
              {IDC_NETWORK_GRID_DEFAULT, ControlKind::RadioButton, "", 218, 86, 12, 10, kRadio},
              {IDOK, ControlKind::PushButton, "&Connect", 175, 102, 50, 14, kDefault | WS_DISABLED},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 233, 102, 50, 14, kButton},
          }};
}

DialogTemplate ManagerScsiSetup() {
  // The physical combo and the default radios have IDs of their own, while the grid combo reuses
  // IDC_GRID_FILE as in the network and serial dialogs.
  return {IDD_SCSI_SETUP,
          "SCSI Setup",
          270,
          118,
          {
              {IDC_STATIC, ControlKind::Static, "Select Device", 7, 7, 200, 8},
              {IDC_SCSI_DEVICE, ControlKind::ComboBox, "", 7, 17, 256, 80, kDropList},
              {IDC_STATIC, ControlKind::Static, "Default", 218, 36, 45, 8},
              {IDC_STATIC, ControlKind::Static, "Subsystem &Physical View", 7, 38, 200, 8},
              {IDC_SCSI_PHYSICAL_FILE, ControlKind::ComboBox, "", 7, 48, 200, 80, kDropList},
              {IDC_STATIC, ControlKind::Static, "Subsystem &Grid View", 7, 66, 200, 8},
              {IDC_GRID_FILE, ControlKind::ComboBox, "", 7, 76, 200, 80, kDropList},
              {IDC_SCSI_CABINET_DEFAULT, ControlKind::RadioButton, "", 225, 50, 12, 10, kFirstRadio},
              {IDC_SCSI_GRID_DEFAULT, ControlKind::RadioButton, "", 225, 78, 12, 10, kRadio},
              {IDOK, ControlKind::PushButton, "Connect", 155, 98, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 213, 98, 50, 14, kButton},
          }};
}

DialogTemplate ManagerConnectSerial() {
  // The COM port and baud rate combos take their entries from the lists given here: COM1 to COM4,
  // and 2400 to 19200.
  return {IDD_CONNECT_SERIAL,
          "Connect Serial",
          260,
          120,
          {
              {IDC_STATIC, ControlKind::Static, "COM &port:", 7, 9, 60, 8},
              {IDC_COM_PORT, ControlKind::ComboBox, "", 70, 7, 60, 70, kDropList, true, {"COM1", "COM2", "COM3", "COM4"}},
              {IDC_STATIC, ControlKind::Static, "&Baud rate:", 7, 27, 60, 8},
              {IDC_BAUD_RATE, ControlKind::ComboBox, "", 70, 25, 60, 70, kDropList, true, {"2400", "4800", "9600", "19200"}},
              {IDC_STATIC, ControlKind::Static, "Default", 212, 44, 45, 8},
              {IDC_STATIC, ControlKind::Static, "Subsystem &Physical view:", 7, 46, 200, 8},
              {IDC_SERIAL_PHYSICAL_FILE, ControlKind::ComboBox, "", 7, 56, 200, 80, kDropList},
              {IDC_STATIC, ControlKind::Static, "Subsystem &Grid view:", 7, 74, 200, 8},
              {IDC_GRID_FILE, ControlKind::ComboBox, "", 7, 84, 200, 80, kDropList},
              {IDC_SERIAL_CABINET_DEFAULT, ControlKind::RadioButton, "", 220, 58, 12, 10, kFirstRadio},
              {IDC_SERIAL_GRID_DEFAULT, ControlKind::RadioButton, "", 220, 86, 12, 10, kRadio},
              {IDOK, ControlKind::PushButton, "&Connect", 145, 100, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 203, 100, 50, 14, kButton},
          }};
}

DialogTemplate TerminalSubsystemStatus() {
  // Same ID, layout and controls as the manager's status box; only the caption differs.
  return {IDD_SUBSYSTEM_STATUS,
          "Subsystem Connection Status",
          194,
          82,
          {
              {IDC_STATUS_TITLE, ControlKind::Static, "", 7, 7, 180, 10},
              {IDC_STATUS_PROGRESS, ControlKind::Static, "", 7, 22, 180, 50},
          },
          WS_VISIBLE};
}

DialogTemplate TerminalConnectNetwork() {
  // Holds no view controls, which matches the network dialog's data exchange: it binds those
  // controls only when it has a view choice. Connect again starts disabled.
  return {IDD_CONNECT_NETWORK,
          "Connect Network (TCP/IP)",
          290,
          70,
          {
              {IDC_STATIC, ControlKind::Static, "Host &IP name or address:", 7, 9, 90, 8},
              {IDC_HOST, ControlKind::Edit, "", 100, 7, 95, 12, kEdit},
              {IDC_DETECT_SUBSYSTEMS, ControlKind::PushButton, "&Detect Subsystems", 202, 6, 81, 14, kButton},
              {IDC_STATIC, ControlKind::Static, "Subsystem &name:", 7, 27, 90, 8},
              {IDC_SUBSYSTEM_NAME, ControlKind::ComboBox, "", 100, 25, 95, 80, kDropList},
              {IDOK, ControlKind::PushButton, "&Connect", 175, 49, 50, 14, kDefault | WS_DISABLED},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 233, 49, 50, 14, kButton},
          }};
}

DialogTemplate TerminalScsiSetup() {
  // Only the device combo and the OK and Cancel buttons, under IDD_TERMINAL_SCSI_SETUP rather than
  // the manager's ID.
  return {IDD_TERMINAL_SCSI_SETUP,
          "SCSI Setup",
          270,
          58,
          {
              {IDC_STATIC, ControlKind::Static, "Select Device", 7, 7, 200, 8},
              {IDC_SCSI_DEVICE, ControlKind::ComboBox, "", 7, 17, 256, 80, kDropList},
              {IDOK, ControlKind::PushButton, "OK", 155, 38, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 213, 38, 50, 14, kButton},
          }};
}

DialogTemplate TerminalConnectSerial() {
  // Port and baud only, under IDD_TERMINAL_CONNECT_SERIAL, with OK in place of Connect.
  return {IDD_TERMINAL_CONNECT_SERIAL,
          "Connect Serial",
          200,
          64,
          {
              {IDC_STATIC, ControlKind::Static, "COM &port:", 7, 9, 60, 8},
              {IDC_COM_PORT, ControlKind::ComboBox, "", 70, 7, 60, 70, kDropList, true, {"COM1", "COM2", "COM3", "COM4"}},
              {IDC_STATIC, ControlKind::Static, "&Baud rate:", 7, 27, 60, 8},
              {IDC_BAUD_RATE, ControlKind::ComboBox, "", 70, 25, 60, 70, kDropList, true, {"2400", "4800", "9600", "19200"}},
              {IDOK, ControlKind::PushButton, "OK", 143, 7, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 143, 25, 50, 14, kButton},
          }};
}

}  // namespace

std::vector<DialogTemplate> ConnectionDialogs(ConnectionVariant variant) {
  // Any variant other than kTerminal gets the manager set.
  if (variant == ConnectionVariant::kTerminal) {
    return {ConnectionSelection(), TerminalConnectSerial(), TerminalSubsystemStatus(), TerminalConnectNetwork(),
            SecurityCheck(), TerminalScsiSetup()};
  }
  // Both sets hold six templates, in different orders, and both include the same selection and
  // Security Check dialogs.
  return {ConnectionSelection(), ManagerSubsystemStatus(), ManagerConnectNetwork(), SecurityCheck(), ManagerScsiSetup(),
          ManagerConnectSerial()};
}

}  // namespace vrel::connect
