// The legend, change view selection and load configuration dialogs, and the whole program
// after its first acquisition from the simulated agent: the lists, the cabinet, the status
// report and a picture of the window.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPixmap>

#include "tests/support/applet/AppletFixture.h"
#include "applet/view/AppletView.h"
#include "applet/view/AppletViewBase.h"
#include "applet/view/ViewHost.h"
#include "applet/view/ChangeViewSelectionDlg.h"
#include "applet/view/LegendDlg.h"
#include "applet/view/LoadConfigurationDlg.h"
#include "connect/ConnectionSelectionDlg.h"
#include "applet/shell/MainFrm.h"
#include "applet/view/ViewUpdater.h"
#include "model/Lookups.h"
#include "applet/physical/DefinitionFile.h"
#include "applet/physical/PhysicalViewControl.h"
#include "applet/resources/Resource.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/TestHooks.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>

namespace {

using vrel::test::AppletFixture;
using vrel::test::Click;
using vrel::test::ModalScript;
using vrel::test::PressF1;
using Strings = std::vector<std::string>;

// Records what an update-UI handler decides.
class RecordingState : public CCmdUI {
 public:
  // Stores the value the update handler passes to SetCheck; checked starts at -1, so a handler
  // that never calls SetCheck reads as -1 rather than 0 or 1.
  void SetCheck(int check) override { checked = check; }
  int checked = -1;
};

// Each test gets a main frame whose active view is an applet view; the helpers below read its
// controls by id and drive the connect path by hand.
class ViewDialogsTest : public AppletFixture {
 protected:
  void SetUp() override {
    AppletFixture::SetUp();
    // Both definition files are written into the program folder before the frame is made; later
    // tests compare the view's definition paths against exactly these names, Physical.def for the
    // cabinet and Grid.def for the grid.
    vrel::physical::WriteDefinitionFile(ProgramFolder() + "/Physical.def", vrel::physical::DefaultCabinet());
    vrel::physical::WriteDefinitionFile(ProgramFolder() + "/Grid.def", vrel::physical::DefaultGrid());
    frame_ = CreateFrame();
    ASSERT_NE(frame_, nullptr);
    // dynamic_cast yields null if the active view is of another kind, and the assertion then ends
    // the test before any member is reached through it.
    view_ = dynamic_cast<CAppletViewBase*>(frame_->GetActiveView());
    ASSERT_NE(view_, nullptr);
  }
  // A start from the command line: the connect routine with its first acquisition, then
  // the view's first fill.
  void Connect() {
    // The command line names the agent address and the subsystem; the connect call with empty
    // arguments is expected to take them from there and return a connection.
    app_.SetCommandLine("-n 127.0.0.1 SIM1");
    ASSERT_NE(frame_->ConnectSubsystem(-1, "", "", "", "", "0", 0, 0, 0, 0), nullptr);
    // The cabinet view is chosen and the updater is pointed at the cabinet definition file, so the
    // slots are filled against the cabinet layout.
    app_.SetCabinetView();
    CViewUpdater updater;
    updater.SetDefinitionFile(app_.GetPhysicalDefinitionFile());
    // RefreshViews fills the lists, the captions and the slots from the record parsed during the
    // first acquisition.
    updater.RefreshViews(frame_->GetConnection()->GetSubsystemRecord());
  }
  // Reads a child control's text from the view by dialog id, for the caption checks.
  CString Text(int id) {
    CString text;
    view_->GetDlgItemText(id, text);
    return text;
  }

  CMainFrame* frame_ = nullptr;
  CAppletViewBase* view_ = nullptr;
};

TEST_F(ViewDialogsTest, FirstAcquisitionFillsTheViewsAndReportsTheStatus) {
  vrel::sim::AgentOptions options;
  options.status = "00010000000";  // a fan warning
  StartAgent(options);
  Connect();
  const CListCtrl& disks = view_->VirtualDiskList();
  Strings rows;
  // Column 0 holds the shown name with its display prefix, so D10 and D1 appear as "sD10" and
  // "RcD1".
  for (int row = 0; row < disks.GetItemCount(); ++row) rows.push_back(disks.GetItemText(row, 0).Str());
  EXPECT_EQ(rows, (Strings{"sD10", "D9", "D8", "D7", "D5", "D4", "D2", "RcD1"}));
  EXPECT_EQ(Text(vessaview::IDC_VIRTUAL_DISK_CAPTION), "Virtual disks (8):");
  EXPECT_EQ(Text(vessaview::IDC_DEVICE_CAPTION), "Devices (17):");
  EXPECT_EQ(Text(vessaview::IDC_ASSOCIATION_CAPTION), "Associations (1):");
  EXPECT_EQ(view_->AssociationList().GetItemText(0, 0), "AS1");
  EXPECT_TRUE(view_->IsAssociationPaneShown());
  CPhysicalView& physical = view_->PhysicalView();
  EXPECT_TRUE(physical.Control()->HasView());
  // Slot states are read by location code; 0x10303 is the spare's slot, the same code the updater
  // tests expect it in.
  EXPECT_EQ(physical.GetSlotState(0x10000), 0x10000);
  EXPECT_EQ(physical.GetSlotState(0x10303), 0x10005);
  EXPECT_EQ(physical.GetSlotState(0x10F0F), 0x10001);
  EXPECT_EQ(physical.GetSlotState(vrel::physical::kBottomController), 0x50000);
  EXPECT_EQ(physical.GetSlotState(vrel::physical::kTopController), 0x50000);
  // The status icons are static state of CMainStatusBar, so the fan warning from the agent digits
  // is read without a status bar instance.
  EXPECT_EQ(CMainStatusBar::GetStatusIcon(CMainStatusBar::kFan), CMainStatusBar::kFanWarning);
  EXPECT_TRUE(app_.reports.empty()) << "started by hand, nothing goes to the console";

  frame_->ShowWindow(SW_SHOW);
  // A fixed window size gives the saved picture a stable layout, and pumping messages lets the
  // frame lay out and paint before the grab.
  frame_->GetWidget()->resize(640, 550);
  vrel::ui::PumpMessages();
  const QPixmap picture = frame_->GetWidget()->grab();
  ASSERT_FALSE(picture.isNull());
  // The picture is written to the folder named by VREL_VIEWS_PICTURE_DIR, and the save itself must
  // succeed.
  EXPECT_TRUE(picture.save(QDir(VREL_VIEWS_PICTURE_DIR).filePath("vessaview.png")));
  // In the picture the spare is drawn in the spare's colour and an empty slot in the empty one.
  {
    using namespace vrel::physical;
    const QImage image = picture.toImage();
    const PhysicalViewControl* control = physical.Control();
    // Maps a colour index of the loaded definition to a QColor; at() throws if the index is past
    // the colour table.
    const auto colour = [&](int index) {
      const Rgb& c = control->Definition().colours.at(static_cast<std::size_t>(index));
      return QColor(c.red, c.green, c.blue);
    };
    const auto fill = [&](long location) {
      // Samples a point 5 pixels inside the slot's top-left corner, in the fill and off the
      // border; it is mapped from the control to the frame widget because the grab covers the
      // whole frame.
      const QPoint corner = control->SlotRect(location).topLeft() + QPoint(5, 5);
      return image.pixelColor(control->mapTo(frame_->GetWidget(), corner));
    };
    EXPECT_EQ(fill(0x10303), colour(kDeviceSpare));
    EXPECT_EQ(fill(0x10504), colour(kDeviceEmpty));
  }
  // Embedded, the roll-up goes to the console as the agent's digits, raised where needed.
  int type = 0, state = 0;
  CSubsystemRecord* model = frame_->GetConnection()->GetSubsystemRecord();
  // Setting R1 to REDUCED makes D1 not good; the list is refilled so that the updater's not-good
  // flag is set before the report.
  model->Storageset(GetStoragesetType(model, "R1", type, state))->Value(CStoragesetRecord::kState) = "REDUCED";
  app_.SetEmbedded(1);
  CViewUpdater updater;
  updater.FillVirtualDiskList(model);
  updater.ReportSubsystemStatus();
  // Worked example: the agent digits 00010000000 with indices 0 and 10 raised by the not-good disk
  // give 10010000001, joined to the address and the subsystem by bars.
  EXPECT_EQ(app_.reports, Strings{"127.0.0.1|SIM1|10010000001"});
  app_.SetEmbedded(0);
  // The fan icon is static state, so it is set back to good; otherwise the next test would start
  // with the fan warning.
  CMainStatusBar::SetStatusIcon(CMainStatusBar::kFan, CMainStatusBar::kFanGood);
}

// Grid and Cabinet load their definition file each time and refill the device slots from
// the model without reading the subsystem; the check marks follow the view mode; the
// legend window is made once and shown again.
TEST_F(ViewDialogsTest, GridCabinetAndLegendRedrawWithoutReadingTheSubsystem) {
  StartAgent();
  Connect();
  // Counts the lines the simulated controller has received so far; the later check that the count
  // is unchanged shows that neither view switch sent anything to the subsystem.
  const std::size_t lines = controller_.ReceivedLines().size();
  auto checked = [&](UINT id) {
    // Builds an update-UI request for one command id and lets DoUpdate route it through the
    // frame's handlers; the result is the value given to SetCheck, or -1.
    RecordingState state;
    state.m_nID = id;
    state.DoUpdate(frame_, TRUE);
    return state.checked;
  };
  frame_->SendMessage(WM_COMMAND, vessaview::ID_VIEW_GRID);
  EXPECT_EQ(view_->PhysicalView().GetDefinitionFile(), app_.GetGridDefinitionFile());
  EXPECT_FALSE(app_.IsCabinetView());
  EXPECT_EQ(checked(vessaview::ID_VIEW_GRID), 1);
  EXPECT_EQ(checked(vessaview::ID_VIEW_CABINET), 0);
  // The spare keeps its state in the grid because the slots are refilled from the model already
  // held.
  EXPECT_EQ(view_->PhysicalView().GetSlotState(0x10303), 0x10005);
  frame_->SendMessage(WM_COMMAND, vessaview::ID_VIEW_CABINET);
  EXPECT_EQ(view_->PhysicalView().GetDefinitionFile(), app_.GetPhysicalDefinitionFile());
  EXPECT_TRUE(app_.IsCabinetView());
  EXPECT_EQ(checked(vessaview::ID_VIEW_CABINET), 1);
  EXPECT_EQ(view_->PhysicalView().GetSlotState(0x10303), 0x10005);
  EXPECT_EQ(controller_.ReceivedLines().size(), lines);

  // The legend dialog object belongs to the view and lasts across commands; only its window is
  // created by the command.
  CLegendDlg& legend = view_->GetLegendDialog();
  frame_->SendMessage(WM_COMMAND, vessaview::ID_VIEW_LEGEND);
  const HWND first = legend.GetSafeHwnd();
  ASSERT_NE(first, nullptr);
  // The window is hidden and the command is sent again: the same HWND must come back visible, so
  // the second command shows the window and does not make a new one.
  legend.ShowWindow(SW_HIDE);
  frame_->SendMessage(WM_COMMAND, vessaview::ID_VIEW_LEGEND);
  EXPECT_EQ(legend.GetSafeHwnd(), first);
  EXPECT_TRUE(legend.IsWindowVisible());
  // The window is destroyed so it does not outlive this test's frame.
  legend.DestroyWindow();
}

TEST_F(ViewDialogsTest, LegendShowsEveryPicture) {
  CLegendDlg& legend = view_->GetLegendDialog();
  // The window is created directly, without the legend command, so this check does not depend on
  // that handler.
  ASSERT_TRUE(legend.Create(CLegendDlg::kTemplate, view_));
  // Both id tables are walked; each control must be a QLabel with a non-null pixmap, and a failure
  // names the id.
  for (const std::vector<int>* ids : {&CLegendDlg::LegendIconIds(), &CLegendDlg::StatusIconIds()}) {
    for (int id : *ids) {
      auto* label = dynamic_cast<QLabel*>(legend.GetDlgItem(id)->GetWidget());
      ASSERT_NE(label, nullptr) << id;
      EXPECT_FALSE(label->pixmap().isNull()) << id;
    }
  }
  // Two controls are pinned to their pixmap sizes, 32 by 32 and 20 by 14, so a scaled or swapped
  // image fails.
  EXPECT_EQ(dynamic_cast<QLabel*>(legend.GetDlgItem(1194)->GetWidget())->pixmap().size(), QSize(32, 32));
  EXPECT_EQ(dynamic_cast<QLabel*>(legend.GetDlgItem(1220)->GetWidget())->pixmap().size(), QSize(20, 14));
  legend.DestroyWindow();
}

TEST_F(ViewDialogsTest, LoadConfigurationAnswersLoadOnlyUnlessAskedToInitialize) {
  struct Case {
    int click;  // a radio to click first, or 0
    int end;
    INT_PTR code;
    int result;
  };
  // Without a click the dialog answers 1, the same as load only; choosing load and initialize
  // answers 0. OK ends every case, so DoModal returns IDOK each time.
  const Case cases[] = {{0, IDOK, IDOK, 1},
                        {CLoadConfigurationDlg::kLoadAndInitialize, IDOK, IDOK, 0},
                        {CLoadConfigurationDlg::kLoadOnly, IDOK, IDOK, 1}};
  for (const Case& c : cases) {
    CLoadConfigurationDlg dialog(frame_);
    // The script runs its lambda when a dialog with the given template goes modal, clicking inside
    // it in place of a user.
    ModalScript script;
    script.Expect(CLoadConfigurationDlg::kTemplate, [&](CDialog& d) {
      if (c.click) Click(d, c.click);
      Click(d, c.end);
    });
    EXPECT_EQ(dialog.DoModal(), c.code);
    EXPECT_EQ(dialog.GetResult(), c.result) << c.click;
  }
}

TEST_F(ViewDialogsTest, HelpButtonAndF1OpenTheHelpFileAtTheDialogsContext) {
  vrel::test::TempFolder help;
  // Both help files are created in a temporary folder that VREL_HELP_DIR then names.
  for (const char* name : {"tessraid.hlp", "tessole.hlp"}) std::ofstream(help.File(name)) << "help";
  setenv("VREL_HELP_DIR", help.Path().c_str(), 1);
  ModalScript script;
  // The scripts run in the order the dialogs open: the load configuration dialog first, then the
  // connection selection.
  script.Expect(CLoadConfigurationDlg::kTemplate, [](CDialog& d) {
    Click(d, IDHELP);
    PressF1(d);
    Click(d, IDCANCEL);
  });
  script.Expect(vessaview::IDD_CONNECTION_SELECTION, [](CDialog& d) {
    PressF1(d);
    Click(d, IDCANCEL);
  });
  CLoadConfigurationDlg load(frame_);
  load.DoModal();
  CConnectionSelectionDlg selection;
  selection.DoModal();
  // The variable is cleared before the assertions, so a failing check does not leave it set for
  // later tests.
  unsetenv("VREL_HELP_DIR");
  ASSERT_EQ(ui_.HelpShown().size(), 3u);
  // The Help button and F1 in the load configuration dialog make the first two calls, both to
  // tessraid.hlp at context 303; the third, F1 in the connection selection, goes to tessole.hlp at
  // context 132.
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(ui_.HelpShown()[call].file, help.File("tessraid.hlp"));
    EXPECT_EQ(ui_.HelpShown()[call].command, HELP_CONTEXT);
    EXPECT_EQ(ui_.HelpShown()[call].context, 303u);
  }
  EXPECT_EQ(ui_.HelpShown()[2].file, help.File("tessole.hlp"));
  EXPECT_EQ(ui_.HelpShown()[2].context, 132u);
}

TEST_F(ViewDialogsTest, HelpMenuOpensTheHelpAndGlossaryOfTheInstallFolder) {
  // The install folder is the one above the registered program's.
  for (const char* name : {"tessraid.hlp", "tessgloss.hlp"}) std::ofstream(folder_.File(name)) << "help";
  // The finder command opens the contents of tessraid.hlp and the glossary command forces
  // tessgloss.hlp, both taken from folder_.
  frame_->SendMessage(WM_COMMAND, ID_HELP_FINDER);
  frame_->SendMessage(WM_COMMAND, vessaview::ID_HELP_GLOSSARY);
  ASSERT_EQ(ui_.HelpShown().size(), 2u);
  EXPECT_EQ(ui_.HelpShown()[0].file, folder_.File("tessraid.hlp"));
  EXPECT_EQ(ui_.HelpShown()[0].command, HELP_FINDER);
  EXPECT_EQ(ui_.HelpShown()[1].file, folder_.File("tessgloss.hlp"));
  EXPECT_EQ(ui_.HelpShown()[1].command, HELP_FORCEFILE);

  // Without the server key the install folder cannot be found: a box names the missing key and no
  // help call follows.
  WriteRegistry({.server_key = false});
  ui_.ExpectBox("Registry does not contain key: \n\nHKEY_CLASSES_ROOT\\DravelinWindow.VrelmontV85.1\\protocol\\"
                "StdFileEditing\\server.",
                IDOK, "Registry Error");
  frame_->SendMessage(WM_COMMAND, ID_HELP_FINDER);
  // A refused store holds the key but gives nothing: the box says why.
  WriteRegistry({.utf16_without_mark = true});
  ui_.ExpectBox(RefusedRegistryText(), IDOK, "Registry Error");
  frame_->SendMessage(WM_COMMAND, ID_HELP_FINDER);
  // Neither failed lookup adds a help call, so the count stays at the two from the successful
  // commands.
  EXPECT_EQ(ui_.HelpShown().size(), 2u);
}

TEST_F(ViewDialogsTest, MissingHelpFileIsABoxAndTheDialogGoesOn) {
  vrel::test::TempFolder empty;
  // PATH is saved, then pointed at the empty folder as well, so the help file is found through
  // neither place; it is put back at the end.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("VREL_HELP_DIR", empty.Path().c_str(), 1);
  setenv("PATH", empty.Path().c_str(), 1);
  // The box is expected before the dialog runs; its text must begin with this prefix, followed by
  // the name the lookup used.
  ui_.ExpectBoxContaining("Cannot find the help file ", IDOK);
  ModalScript script;
  script.Expect(CLoadConfigurationDlg::kTemplate, [](CDialog& d) {
    Click(d, IDHELP);
    Click(d, IDOK);
  });
  CLoadConfigurationDlg load(frame_);
  // After the box the dialog goes on, and the scripted OK still ends it with IDOK.
  EXPECT_EQ(load.DoModal(), IDOK);
  unsetenv("VREL_HELP_DIR");
  setenv("PATH", path.c_str(), 1);
  // A missing file opens no help at all.
  EXPECT_TRUE(ui_.HelpShown().empty());
}

TEST_F(ViewDialogsTest, ChangeViewSelectionSwitchesToTheGridAndShowsIt) {
  Connect();
  // Connect leaves the cabinet view chosen, which is why the cabinet default radio must be checked
  // when the dialog opens.
  ASSERT_TRUE(app_.IsCabinetView());
  CChangeViewSelectionDlg dialog(frame_);
  ModalScript script;
  script.Expect(CChangeViewSelectionDlg::kTemplate, [&](CDialog& d) {
    EXPECT_TRUE(d.IsDlgButtonChecked(CChangeViewSelectionDlg::kCabinetDefault));
    CString physical, grid;
    d.GetDlgItemText(CChangeViewSelectionDlg::kPhysicalFiles, physical);
    d.GetDlgItemText(CChangeViewSelectionDlg::kGridFiles, grid);
    // Each list shows the name of its definition file, not the path.
    EXPECT_EQ(physical, "Vrelmont Cabinet");
    EXPECT_EQ(grid, "Vrelmont Grid");
    Click(d, CChangeViewSelectionDlg::kGridDefault);
    Click(d, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(app_.IsCabinetView());
  // Choosing the grid keeps both paths; only the view mode and the file loaded in the control
  // change.
  EXPECT_EQ(app_.GetGridDefinitionFile(), ProgramFolder() + "/Grid.def");
  EXPECT_EQ(app_.GetPhysicalDefinitionFile(), ProgramFolder() + "/Physical.def");
  vrel::physical::PhysicalViewControl* control = view_->PhysicalView().Control();
  EXPECT_EQ(control->GetDefinitionFile(), ProgramFolder() + "/Grid.def");
  // The control now holds the grid layout, and the spare's slot keeps its state after the reload.
  EXPECT_EQ(control->Definition().layout, vrel::physical::Layout::kGrid);
  EXPECT_EQ(view_->PhysicalView().GetSlotState(0x10303), 0x10005);
}

// A cabinet view file that cannot be read is said and left out; the others, the default
// file among them, are still offered, so OK keeps the default cabinet view.
TEST_F(ViewDialogsTest, ChangeViewSelectionOffersTheOtherFilesAfterAnUnreadableOne) {
  Connect();
  // Forty 'x' bytes make a .phy file that cannot be read as a definition.
  std::ofstream(ProgramFolder() + "/Broken.phy", std::ios::binary) << std::string(40, 'x');
  // The box names the search pattern, not the single file.
  ui_.ExpectBox("Error reading file " + ProgramFolder() + "/*.phy", IDOK, "Oriel");
  ModalScript script;
  script.Expect(CChangeViewSelectionDlg::kTemplate, [&](CDialog& d) {
    CString physical;
    d.GetDlgItemText(CChangeViewSelectionDlg::kPhysicalFiles, physical);
    EXPECT_EQ(physical, "Vrelmont Cabinet");
    Click(d, IDOK);
  });
  // The dialog is opened through its menu command, so the frame's handler applies the choice after
  // OK.
  frame_->SendMessage(WM_COMMAND, vessaview::ID_VIEW_CHANGE_VIEW);
  EXPECT_TRUE(app_.IsCabinetView());
  EXPECT_EQ(app_.GetPhysicalDefinitionFile(), ProgramFolder() + "/Physical.def");
  // OK with nothing changed keeps the default cabinet file in the app and in the control.
  EXPECT_EQ(view_->PhysicalView().Control()->GetDefinitionFile(), ProgramFolder() + "/Physical.def");
}

}  // namespace
