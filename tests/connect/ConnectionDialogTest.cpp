/*
 * Runs the connection dialogs modally with scripted steps and checks what they show, return and
 * store: the connection-kind choice, serial port and baud, the SCSI device, network subsystem
 * detection and the definition-file lists. A ModalScript step registered for a resource id runs
 * inside that dialog once DoModal shows it. Each step reads controls through the combo helpers and
 * ends the dialog with a click. ui_.ExpectBox names the message box a path must raise, with its
 * answer and caption. The SCSI tests install a simulated target as backend while they run, and the
 * network tests set the fixture's agent and registry before each run.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/applet/AppletFixture.h"
#include "connect/ConnectNetworkDlg.h"
#include "connect/ConnectSerialDlg.h"
#include "connect/ConnectionSelectionDlg.h"
#include "connect/ScsiSetupDlg.h"
#include "connect/ViewFileList.h"
#include "applet/resources/Resource.h"
#include "sim/scsi/ScsiTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/win/ScsiPassThrough.h"

namespace vrel::test {
namespace {

using namespace vessaview;

// Returns an empty list when the control is not a combo box, so a wrong id fails the comparison
// instead of crashing.
std::vector<std::string> ComboItems(CWnd& dialog, int id) {
  auto* combo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
  std::vector<std::string> items;
  if (!combo) return items;
  for (int i = 0; i < combo->GetCount(); ++i) {
    CString text;
    combo->GetLBText(i, text);
    items.emplace_back(text.GetString());
  }
  return items;
}

// Gives -1 when nothing is selected, as the file-list tests expect.
int Selected(CWnd& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id))->GetCurSel(); }

void Select(CWnd& dialog, int id, int index) { dynamic_cast<CComboBox*>(dialog.GetDlgItem(id))->SetCurSel(index); }

// Connect is the dialog's IDOK button.
bool ConnectEnabled(CWnd& dialog) { return dialog.GetDlgItem(IDOK)->IsWindowEnabled(); }

using ConnectionDialogs = AppletFixture;

// Network starts checked; confirming at once yields kind 2, while clicking serial first yields 0
// and SCSI yields 1.
TEST_F(ConnectionDialogs, SelectionOffersNetworkFirstAndReturnsTheCheckedKind) {
  const struct {
    int click;  // 0: confirm at once
    int kind;
  } cases[] = {{0, 2}, {IDC_SERIAL, 0}, {IDC_SCSI, 1}};
  for (const auto& c : cases) {
    ModalScript script;
    script.Expect(IDD_CONNECTION_SELECTION, [&](CDialog& dialog) {
      EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_NETWORK));
      if (c.click) Click(dialog, c.click);
      Click(dialog, IDOK);
    });
    CConnectionSelectionDlg selection;
    ASSERT_EQ(selection.DoModal(), IDOK);
    EXPECT_EQ(selection.GetSelection(), c.kind);
  }
}

TEST_F(ConnectionDialogs, SerialShowsTheApplicationsChoiceAndStoresTheNewOne) {
  // With the cabinet view set, the dialog checks the cabinet default; clicking the grid default
  // below turns that view off in the application.
  app_.SetCabinetView();
  ModalScript script;
  script.Expect(IDD_CONNECT_SERIAL, [&](CDialog& dialog) {
    // The initial selections come from the application: port index 0 and baud index 2.
    EXPECT_EQ(Selected(dialog, IDC_COM_PORT), 0);
    EXPECT_EQ(Selected(dialog, IDC_BAUD_RATE), 2);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_SERIAL_CABINET_DEFAULT));
    EXPECT_EQ(ComboItems(dialog, IDC_SERIAL_PHYSICAL_FILE), (std::vector<std::string>{"<None>", "Cabinet"}));
    EXPECT_EQ(ComboItems(dialog, IDC_GRID_FILE), (std::vector<std::string>{"<None>", "Grid"}));
    // Port index 2 maps to COM3 and baud index 3 to 19200; the dialog both returns these and
    // writes them back into app_.
    Select(dialog, IDC_COM_PORT, 2);
    Select(dialog, IDC_BAUD_RATE, 3);
    Click(dialog, IDC_SERIAL_GRID_DEFAULT);
    Click(dialog, IDOK);
  });
  CConnectSerialDlg serial;
  ASSERT_EQ(serial.DoModal(), IDOK);
  EXPECT_EQ(serial.GetPort(), "COM3");
  EXPECT_EQ(serial.GetBaud(), "19200");
  EXPECT_EQ(app_.m_serialPortIndex, 2);
  EXPECT_EQ(app_.m_baudText, "19200");
  EXPECT_FALSE(app_.IsCabinetView());
  // Neither file list was changed, so both files stay the defaults in the program folder.
  EXPECT_EQ(app_.GetPhysicalDefinitionFile(), ProgramFolder() + "/Physical.def");
  EXPECT_EQ(app_.GetGridDefinitionFile(), ProgramFolder() + "/Grid.def");
}

TEST_F(ConnectionDialogs, SerialBaudTextsMapToTheirEntries) {
  // The four listed rates map to indexes 0 to 3; an unknown text such as 0, or an empty one, falls
  // back to index 2, the 9600 entry.
  const std::pair<const char*, int> cases[] = {{"2400", 0}, {"4800", 1}, {"9600", 2}, {"19200", 3}, {"0", 2}, {"", 2}};
  for (const auto& [baud, index] : cases) EXPECT_EQ(BaudIndex(baud), index) << baud;
}

TEST_F(ConnectionDialogs, SerialCancelEndsTheProgram) {
  ModalScript script;
  // Cancel ends the whole program with code 0; the exit arrives here as a thrown ProcessExit, so
  // reaching ADD_FAILURE means DoModal returned instead.
  script.Expect(IDD_CONNECT_SERIAL, [](CDialog& dialog) { dialog.OnCancel(); });
  CConnectSerialDlg serial;
  try {
    serial.DoModal();
    ADD_FAILURE() << "the program went on";
  } catch (const ProcessExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
}

class ScsiDialog : public AppletFixture {
 protected:
  void SetUp() override {
    AppletFixture::SetUp();
    // Units 1 and 10 give two listed devices, the second named PhysicalDrive10.
    target_.AddUnit(1, {1, 0, 3, 0}, sim::ScsiTarget::ControllerInquiry());
    target_.AddUnit(10, {2, 0, 1, 0}, sim::ScsiTarget::ControllerInquiry());
    // The backend is set after the units exist and is cleared in TearDown before the base fixture
    // ends, since target_ is destroyed with this fixture.
    SetScsiBackend(&target_);
  }
  void TearDown() override {
    SetScsiBackend(nullptr);
    AppletFixture::TearDown();
  }
  sim::ScsiTarget target_{controller_};
};

TEST_F(ScsiDialog, ListsTheControllersAndNamesTheChosenDeviceWhole) {
  // The warning box comes before the dialog appears and must be answered OK.
  ui_.ExpectBox(
      "Warning : Assure that an agent is not running on this system to assure proper operation of direct SCSI "
      "connection.",
      IDOK, "SCSI Setup");
  ModalScript script;
  std::vector<std::string> devices;
  script.Expect(IDD_SCSI_SETUP, [&](CDialog& dialog) {
    devices = ComboItems(dialog, IDC_SCSI_DEVICE);
    EXPECT_EQ(Selected(dialog, IDC_SCSI_DEVICE), 0);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_SCSI_GRID_DEFAULT));
    for (int i = 0; i < static_cast<int>(devices.size()); ++i) {
      // The trailing space in the prefix makes only the device named exactly PhysicalDrive10
      // match.
      if (devices[i].rfind("PhysicalDrive10 ", 0) == 0) Select(dialog, IDC_SCSI_DEVICE, i);
    }
    Click(dialog, IDOK);
  });
  CScsiSetupDlg scsi;
  ASSERT_EQ(scsi.DoModal(), IDOK);
  ASSERT_EQ(devices.size(), 2u);
  // GetDeviceName holds just the name, while GetDeviceText starts with it and goes on with more
  // text.
  EXPECT_EQ(scsi.GetDeviceName(), "PhysicalDrive10");
  EXPECT_EQ(scsi.GetDeviceText().Left(16), "PhysicalDrive10 ");
  EXPECT_GT(scsi.GetDeviceText().GetLength(), 14);
}

using NetworkDialog = AppletFixture;

// Runs the Connect Network dialog with a step and returns what it ended with.
INT_PTR RunNetwork(CConnectNetworkDlg& network, ModalScript::Step step) {
  // The script must exist before DoModal, which runs the step once the dialog is shown.
  ModalScript script;
  script.Expect(IDD_CONNECT_NETWORK, std::move(step));
  return network.DoModal();
}

TEST_F(NetworkDialog, DetectionListsTheAgentsSubsystemsAndEnablesConnect) {
  CConnectNetworkDlg network;
  const INT_PTR end = RunNetwork(network, [&](CDialog& dialog) {
    // Connect stays disabled until a detection has listed subsystems.
    EXPECT_FALSE(ConnectEnabled(dialog));
    Type(dialog, IDC_HOST, kHost);
    Click(dialog, IDC_DETECT_SUBSYSTEMS);
    EXPECT_EQ(ComboItems(dialog, IDC_SUBSYSTEM_NAME), (std::vector<std::string>{"SIM1,VrelmontV85,VREL,V85,ready"}));
    EXPECT_EQ(ComboItems(dialog, IDC_NETWORK_PHYSICAL_FILE), (std::vector<std::string>{"<None>", "Cabinet"}));
    EXPECT_TRUE(ConnectEnabled(dialog));
    // Editing the host disables Connect until a new detection lists the subsystems again.
    Type(dialog, IDC_HOST, " ");
    EXPECT_FALSE(ConnectEnabled(dialog));
    // Setting the host back and detecting again refills the lists rather than adding to them, so
    // they still hold one subsystem and two files.
    dialog.SetDlgItemText(IDC_HOST, kHost);
    Click(dialog, IDC_DETECT_SUBSYSTEMS);
    EXPECT_EQ(ComboItems(dialog, IDC_SUBSYSTEM_NAME).size(), 1u);
    EXPECT_EQ(ComboItems(dialog, IDC_NETWORK_PHYSICAL_FILE).size(), 2u);
    EXPECT_TRUE(ConnectEnabled(dialog));
    Click(dialog, IDOK);
  });
  EXPECT_EQ(end, IDOK);
  // The chosen subsystem comes back as the whole comma-separated entry.
  EXPECT_EQ(network.GetHost(), kHost);
  EXPECT_EQ(network.GetSubsystem(), "SIM1,VrelmontV85,VREL,V85,ready");
  EXPECT_EQ(app_.GetPhysicalDefinitionFile(), ProgramFolder() + "/Physical.def");
}

TEST_F(NetworkDialog, DetectionFailuresShowTheirBoxAndLeaveConnectDisabled) {
  struct Case {
    const char* name;
    const char* host;
    RegistrySetup registry;
    bool agent_running;
    std::string box;
    const char* caption;
  };
  // After its box, each case must leave the subsystem list empty and Connect disabled.
  const Case cases[] = {
      {"no agent", kHost, {}, false, "No Agent running on specified host.", "Network Connection Error"},
      {"no applet key", kHost, {true, false, false}, true,
       "Registry does not contain key: \n\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvex\\Tessaly\\Applets.", "Registry Error"},
      {"no detection value", kHost, {true, true, false}, true,
       "Registry does not contain any values at:\n\n HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvex\\Tessaly\\Applets.",
       "Registry Error"},
      {"refused store", kHost, {.utf16_without_mark = true}, true, RefusedRegistryText(), "Registry Error"},
      {"bar in host", "127.0.0.1|x", {}, true,
       "ERROR - The host name may not hold '|' or control characters.  Nothing was sent.", "Oriel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRegistry(c.registry);
    if (c.agent_running) {
      StartAgent();
    } else {
      agent_->Stop();
    }
    // The agent's message count is taken before the run, and only when the agent is running, to
    // show later that the '|' host sent nothing.
    const std::size_t messages = c.agent_running ? AgentMessages().size() : 0;
    ui_.ExpectBox(c.box, IDOK, c.caption);
    CConnectNetworkDlg network;
    RunNetwork(network, [&](CDialog& dialog) {
      dialog.SetDlgItemText(IDC_HOST, c.host);
      Click(dialog, IDC_DETECT_SUBSYSTEMS);
      EXPECT_TRUE(ComboItems(dialog, IDC_SUBSYSTEM_NAME).empty());
      EXPECT_FALSE(ConnectEnabled(dialog));
      Click(dialog, IDCANCEL);
    });
    // A host holding '|' is refused before any message reaches the agent.
    if (std::string(c.name) == "bar in host") { EXPECT_EQ(AgentMessages().size(), messages); }
  }
}

TEST_F(NetworkDialog, SubsystemFilterComparesTheSecondFieldWithTheRegistryText) {
  const struct {
    const char* entry;
    bool listed;
  } cases[] = {
      {"SIM1", true},
      {"SIM1,VrelmontV85,VREL", true},
      {"SIM1,VrelmontV90,VREL", true},
      {"SIM1,VrelmontV80,VREL", false},
      {"SIM1,VrelmontV85", false},
      {"SIM1,,VREL", false},
  };
  // An entry of one field is listed; with more, the second field decides. The same text and the
  // variant ending 90 are listed, the one ending 80 is not, and an entry of two fields or with an
  // empty second field is not listed.
  for (const auto& c : cases) EXPECT_EQ(IsListedSubsystem(c.entry, "VrelmontV85"), c.listed) << c.entry;
}

using ViewFiles = AppletFixture;

TEST_F(ViewFiles, ListsTitlesInFoundOrderAndSelectsTheCurrentFile) {
  // The long title is cut to its first 30 characters, which is what the list shows.
  WriteDefinitionFile(ProgramFolder() + "/Rack.phy", std::string(30, 'R') + "tail");
  WriteDefinitionFile(ProgramFolder() + "/Short.phy", "Short");
  CDialog host(IDD_CONNECT_SERIAL);
  ASSERT_TRUE(host.Create(IDD_CONNECT_SERIAL));
  auto* combo = dynamic_cast<CComboBox*>(host.GetDlgItem(IDC_SERIAL_PHYSICAL_FILE));
  const struct {
    const char* current;
    const char* selected;
  } cases[] = {
      {"", "Cabinet"},
      {"/elsewhere/Short.phy", "Short"},
      {"/elsewhere/Missing.phy", nullptr},
  };
  for (const auto& c : cases) {
    // All cases fill the same combo, so it is emptied before each new list.
    combo->ResetContent();
    // TRUE gives the physical .phy list with Cabinet last; FALSE, used below, gives the grid list.
    CViewFileList list(combo, TRUE);
    list.Fill(c.current);
    std::vector<std::string> titles = ComboItems(host, IDC_SERIAL_PHYSICAL_FILE);
    // <None>, the two written files in found order, and Cabinet make four entries.
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles[0], "<None>");
    EXPECT_EQ(titles[3], "Cabinet");
    EXPECT_NE(std::find(titles.begin(), titles.end(), std::string(30, 'R')), titles.end());
    if (c.selected) {
      ASSERT_GE(combo->GetCurSel(), 0);
      EXPECT_EQ(titles[static_cast<std::size_t>(combo->GetCurSel())], c.selected);
      // Short.phy is matched by file name even though the current path names another folder.
      EXPECT_NE(list.GetSelectedPath().Find(c.selected == std::string("Cabinet") ? "Physical.def" : "Short.phy"), -1);
    } else {
      EXPECT_EQ(combo->GetCurSel(), -1);
      // With no match nothing is selected, yet the selected path falls back to the default
      // Physical.def.
      EXPECT_EQ(list.GetSelectedPath(), ProgramFolder() + "/Physical.def");
    }
  }
}

TEST_F(ViewFiles, AnEmptyFolderOffersNoneAndAMissingKeyIsReported) {
  // Without Grid.def the grid list holds only <None>, selected, with an empty path.
  std::remove((ProgramFolder() + "/Grid.def").c_str());
  CDialog host(IDD_CONNECT_SERIAL);
  ASSERT_TRUE(host.Create(IDD_CONNECT_SERIAL));
  auto* combo = dynamic_cast<CComboBox*>(host.GetDlgItem(IDC_GRID_FILE));
  {
    CViewFileList list(combo, FALSE);
    list.Fill("");
    EXPECT_EQ(ComboItems(host, IDC_GRID_FILE), (std::vector<std::string>{"<None>"}));
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_EQ(list.GetSelectedPath(), "");
  }
  // With this registry setup, filling the list raises the missing-key box with an exclamation
  // icon.
  WriteRegistry({false, true, true});
  ui_.ExpectBox("Registry does not contain key DravelinWindow.VrelmontV85.1", IDOK, "Oriel");
  combo->ResetContent();
  CViewFileList list(combo, FALSE);
  list.Fill("");
  EXPECT_EQ(ui_.Boxes().back().type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
}

// A file whose title cannot be read is left out after its box and the others are listed,
// the paths and the titles in step; the current file is found by its whole name, never as
// the tail of a longer one; 8-bit titles show as the characters they are.
TEST_F(ViewFiles, PathsFollowTheirTitlesAndTheCurrentFileIsFoundByItsWholeName) {
  WriteDefinitionFile(ProgramFolder() + "/ARack.phy", "Other rack");
  WriteDefinitionFile(ProgramFolder() + "/Rack.phy", "Caf\xE9 rack");
  CDialog host(IDD_CONNECT_SERIAL);
  ASSERT_TRUE(host.Create(IDD_CONNECT_SERIAL));
  auto* combo = dynamic_cast<CComboBox*>(host.GetDlgItem(IDC_SERIAL_PHYSICAL_FILE));
  {
    CViewFileList list(combo, TRUE);
    list.Fill("/elsewhere/Rack.phy");
    // Equal counts show that the list's paths and the combo's titles stay in step.
    ASSERT_EQ(list.GetCount(), combo->GetCount());
    ASSERT_GE(combo->GetCurSel(), 0);
    // Rack.phy is chosen, not ARack.phy, whose name ends the same way.
    EXPECT_EQ(list.GetSelectedPath(), ProgramFolder() + "/Rack.phy");
    auto* widget = dynamic_cast<QComboBox*>(combo->GetWidget());
    ASSERT_NE(widget, nullptr);
    // The byte 0xE9 is read as the single character é.
    EXPECT_EQ(widget->itemText(combo->GetCurSel()), QString::fromUtf8("Caf\u00e9 rack"));
    // Lookups match the whole name and its case: a lower-case name or a bare extension finds
    // nothing.
    EXPECT_EQ(list.FindIndex("rack.phy"), -1);
    EXPECT_EQ(list.FindIndex(".phy"), -1);
  }
  // Forty bytes with no readable title make Broken.phy the file that raises the read error.
  std::ofstream(ProgramFolder() + "/Broken.phy", std::ios::binary) << std::string(40, 'x');
  ui_.ExpectBox("Error reading file " + ProgramFolder() + "/*.phy", IDOK, "Oriel");
  combo->ResetContent();
  CViewFileList list(combo, TRUE);
  list.Fill("");
  // Broken.phy is left out after its box, while the other files keep their found order.
  EXPECT_EQ(ComboItems(host, IDC_SERIAL_PHYSICAL_FILE),
            (std::vector<std::string>{"<None>", "Other rack", "Caf\xE9 rack", "Cabinet"}));
  EXPECT_EQ(list.GetCount(), combo->GetCount());
  EXPECT_EQ(list.GetSelectedPath(), ProgramFolder() + "/Physical.def");
}

}  // namespace
}  // namespace vrel::test
