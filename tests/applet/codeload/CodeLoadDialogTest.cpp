// The code load dialog and the frame's Update Controller Software command, driven as a user
// would over the simulated agent and the simulated SCSI target.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "applet/codeload/CodeLoadDlg.h"
#include "applet/resources/Resource.h"
#include "applet/shell/MainFrm.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/NestedLoop.h"
#include "platform/ui/TestHooks.h"
#include "platform/win/ScsiPassThrough.h"
#include "platform/win/SocketScsiPassThrough.h"
#include "sim/scsi/ScsiSocketServer.h"
#include "sim/scsi/ScsiTarget.h"
#include "tests/support/TextChecks.h"
#include "tests/support/applet/AppletFixture.h"

#include <QFileDialog>

namespace vrel::test {
namespace {

using namespace vessaview;

// The simulated agent is started with this password. A load goes ahead only when the dialog's
// password prompt is answered with it; a wrong answer fails the load, as the wrong-password test
// shows.
constexpr const char* kPassword = "secret";
// Every Start Update that has a file raises this box before anything is sent, so each load path
// answers it with IDOK.
constexpr const char* kAllIoHalted = "All I/O to the subsystem must be HALTED during firmware update";

// Reads a control's text by its dialog id into a std::string, so expectations compare plain
// strings.
std::string Text(CWnd& window, int id) {
  CString text;
  window.GetDlgItemText(id, text);
  return text.Str();
}

// Whether Start Update and Close take a click.
std::vector<bool> ButtonsEnabled(CWnd& dialog) {
  // The order is fixed: element 0 is Start Update and element 1 is Close (IDCANCEL), matching the
  // expected vectors below.
  return {dialog.GetDlgItem(IDC_START_UPDATE)->IsWindowEnabled() != FALSE,
          dialog.GetDlgItem(IDCANCEL)->IsWindowEnabled() != FALSE};
}

// Each test gets a frame with a password-protected simulated agent and a simulated SCSI target
// behind the SCSI backend. The same frame can therefore make either an agent or a SCSI connection.
class CodeLoadDialog : public AppletFixture {
 protected:
  void SetUp() override {
    AppletFixture::SetUp();
    sim::AgentOptions options;
    options.password = kPassword;
    StartAgent(options);
    // Unit 10 is the device that ConnectScsi reaches as PhysicalDrive10, and it answers inquiry as
    // a controller.
    target_.AddUnit(10, {2, 0, 1, 0}, sim::ScsiTarget::ControllerInquiry());
    // This is set before CreateFrame, so any SCSI access the frame makes goes to target_.
    SetScsiBackend(&target_);
    frame_ = CreateFrame();
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    // It is cleared before the base teardown, so no backend is left pointing at target_ once the
    // fixture is gone.
    SetScsiBackend(nullptr);
    AppletFixture::TearDown();
  }
  CConnectionManager* ConnectAgent() {
    // Kind 2 with the host and subsystem. A null result means no connection was made, and every
    // caller asserts against that.
    return frame_->ConnectSubsystem(2, kHost, kSubsystem, "", "", "0", 0, 0, 0, 0);
  }
  CConnectionManager* ConnectScsi() {
    // Kind 1 passes the device name as both target and subsystem.
    return frame_->ConnectSubsystem(1, "PhysicalDrive10", "PhysicalDrive10", "", "", "0", 0, 0, 0, 0);
  }
  // Writes size copies of 'x' into the test folder and returns the path. A size of 0 gives the
  // empty file the refusal test needs.
  std::string WriteFile(const std::string& name, std::size_t size) {
    const std::string path = folder_.File(name);
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
    return path;
  }
  // Runs the frame's command; step drives the dialog.
  void UpdateControllerSoftware(ModalScript::Step step) {
    // The script must exist before the command is sent, because the dialog runs modally inside
    // SendMessage and the step runs while it is open.
    ModalScript script;
    script.Expect(IDD_CODELOAD, std::move(step));
    frame_->SendMessage(WM_COMMAND, ID_UPDATE_CONTROLLER_SOFTWARE);
  }
  // Loads the file from the dialog, the question on halted I/O answered; the log it left.
  std::string Load(const std::string& path) {
    // Queued before the dialog opens, since Start Update raises it inside the step. Load is used
    // only on single-controller setups, where no Confirm Codeload question comes first.
    ui_.ExpectBox(kAllIoHalted, IDOK, "Start Update");
    std::string log;
    UpdateControllerSoftware([&](CDialog& dialog) {
      Start(dialog, path);
      log = Log(dialog);
      // Close ends the modal loop, so SendMessage returns and the captured log is handed back.
      Click(dialog, IDCANCEL);
    });
    return log;
  }
  static void Start(CDialog& dialog, const std::string& path) {
    Type(dialog, IDC_SOFTWARE_FILE, path.c_str());
    Click(dialog, IDC_START_UPDATE);
  }
  // The log is read from the dialog object rather than the pane, so its line ends are the dialog's
  // own "\r\n".
  static std::string Log(CDialog& dialog) { return static_cast<codeload&>(dialog).GetLog().Str(); }

  CMainFrame* frame_ = nullptr;
  // It is built on the fixture's controller_, so a test's changes to controller_ also show through
  // the SCSI target.
  sim::ScsiTarget target_{controller_};
};

TEST_F(CodeLoadDialog, ShowsBothControllersAndLoadsAnImageThroughTheAgent) {
  ASSERT_NE(ConnectAgent(), nullptr);
  const std::string path = WriteFile("fw.img", 10000);
  // A dual-controller load raises its boxes in this order: Confirm Codeload, the halted-I/O note,
  // the password prompt, then the success box.
  ui_.ExpectBox("The codeload process involves updating, rebooting, and shutting down\n"
                "one of your controllers.  The process then updates and reboots your other\n"
                "controller.  You will then be prompted to manually restart the controller\n"
                "that was shutdown.  \n\n                    Do you want to continue?",
                IDYES, "Confirm Codeload");
  ui_.ExpectBox(kAllIoHalted, IDOK, "Start Update");
  ui_.ExpectPassword(kPassword);
  ui_.ExpectBoxContaining("Update Controller Software was a SUCCESS.\n\nTo restore dual-controller operation", IDOK);
  std::string log;
  UpdateControllerSoftware([&](CDialog& dialog) {
    // Both controllers' names and software are filled in as soon as the dialog opens, before any
    // click.
    EXPECT_EQ(Text(dialog, IDC_THIS_NAME), "VS80200291");
    EXPECT_EQ(Text(dialog, IDC_OTHER_NAME), "VS80200306");
    EXPECT_EQ(Text(dialog, IDC_THIS_SOFTWARE), "V85S-0");
    EXPECT_EQ(Text(dialog, IDC_OTHER_SOFTWARE), "V85S-0");
    Start(dialog, path);
    log = Log(dialog);
    // The pane shows the log (its edit turns lone line feeds into line ends).
    EXPECT_EQ(Text(dialog, IDC_CODELOAD_LOG).rfind("Attempt to codeload, Host: 127.0.0.1", 0), 0u);
    Click(dialog, IDCANCEL);
  });
  // The log opens with the host, the subsystem and the full path as typed, ending with "\r\n".
  EXPECT_EQ(log.rfind("Attempt to codeload, Host: 127.0.0.1   Subsystem: SIM1   Software file: " + path + "\r\n", 0), 0u)
      << log;
  EXPECT_TRUE(Has(log, "Waiting 3 minutes for controller to restart\r\n\r\nUpdate Controller Software was a SUCCESS."));
  ASSERT_EQ(agent_->CodeLoads().size(), 1u);
  // The 10000-byte file reaches the agent as 3 * 4096 = 12288 bytes, the smallest multiple of 4096
  // that holds it.
  EXPECT_EQ(agent_->CodeLoads()[0].data.size(), 3u * 4096);
  // The frame read the subsystem again after the load: the views show the new revision.
  const CControllerRecord* self = frame_->GetConnection()->GetSubsystemRecord()->Controller(0);
  // The revision was V85S-0 before the load.
  EXPECT_EQ(self->Value(CControllerRecord::kFirmware), "V85S-1");
}

// The waits of a load paint the windows; at each paint Start Update and Close are disabled,
// and both take clicks again once the load has ended.
TEST_F(CodeLoadDialog, StartUpdateAndCloseAreDisabledWhileALoadRuns) {
  ASSERT_NE(ConnectAgent(), nullptr);
  ui_.ExpectBoxContaining("The codeload process", IDYES);
  ui_.ExpectBox(kAllIoHalted, IDOK, "Start Update");
  ui_.ExpectPassword(kPassword);
  ui_.ExpectBoxContaining("Update Controller Software was a SUCCESS.", IDOK);
  std::vector<std::vector<bool>> during;
  UpdateControllerSoftware([&](CDialog& dialog) {
    EXPECT_EQ(ButtonsEnabled(dialog), (std::vector<bool>{true, true}));
    // The hook runs at every paint until it is cleared with nullptr below, so each paint during
    // the load records both buttons.
    ui_.OnPaint([&] { during.push_back(ButtonsEnabled(dialog)); });
    Start(dialog, WriteFile("fw.img", 10000));
    ui_.OnPaint(nullptr);
    EXPECT_TRUE(Has(Log(dialog), "Update Controller Software was a SUCCESS.")) << Log(dialog);
    EXPECT_EQ(ButtonsEnabled(dialog), (std::vector<bool>{true, true}));
    Click(dialog, IDCANCEL);
  });
  // Without this check, an empty vector would let the loop below pass without testing anything.
  ASSERT_FALSE(during.empty());
  for (const std::vector<bool>& buttons : during) EXPECT_EQ(buttons, (std::vector<bool>{false, false}));
}

TEST_F(CodeLoadDialog, WrongPasswordFailsTheLoadAndKeepsTheConnection) {
  // With a single controller there is no Confirm Codeload box, and the other controller's name
  // stays empty.
  controller_.Config().dual = false;
  CConnectionManager* connection = ConnectAgent();
  ASSERT_NE(connection, nullptr);
  ui_.ExpectBox(kAllIoHalted, IDOK, "Start Update");
  ui_.ExpectPassword("wrong");
  std::string log;
  UpdateControllerSoftware([&](CDialog& dialog) {
    EXPECT_EQ(Text(dialog, IDC_OTHER_NAME), "");
    Start(dialog, WriteFile("fw.img", 5000));
    log = Log(dialog);
    Click(dialog, IDCANCEL);
  });
  EXPECT_TRUE(Has(log, "Password validation error\r\nUpdate Controller Software FAILED.")) << log;
  EXPECT_TRUE(agent_->CodeLoads().empty());
  // The same connection still answers a command after the failed load, and the reply names this
  // controller.
  const std::unique_ptr<CString> reply(connection->ExecuteCommand("sho this"));
  ASSERT_NE(reply, nullptr);
  EXPECT_TRUE(Has(reply->Str(), "VS80200291"));
}

// The window manager's close asked while a load runs acts as Close, which is disabled then:
// it does nothing, then or after, so the failed load's log stays in view; once the load is
// over the close ends the dialog.
TEST_F(CodeLoadDialog, AWindowManagersCloseDuringALoadLeavesItsLogInView) {
  controller_.Config().dual = false;
  ASSERT_NE(ConnectAgent(), nullptr);
  ui_.ExpectBox(kAllIoHalted, IDOK, "Start Update");
  ui_.ExpectPassword("wrong");
  UpdateControllerSoftware([&](CDialog& dialog) {
    // Closes the window the way a window manager does, not through the Close button.
    const auto close = [&dialog] { dialog.GetWidget()->windowHandle()->close(); };
    bool asked = false;
    ui_.OnPaint([&] {
      // Only the first paint queues the close; std::exchange returns false once and leaves asked
      // true.
      if (std::exchange(asked, true)) return;
      // A zero delay puts the close in the queue while the load is still under way.
      QTimer::singleShot(0, dialog.GetWidget(), close);
      // Paints again from inside the load so the queued close can arrive while Close is disabled.
      ui::PaintWindows();
    });
    Start(dialog, WriteFile("fw.img", 5000));
    ui_.OnPaint(nullptr);
    ASSERT_TRUE(asked);
    // Draining events after the load shows the earlier close was not merely held back to act now.
    ui::PumpMessages();
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_TRUE(Has(Log(dialog), "Update Controller Software FAILED.")) << Log(dialog);
    // The same close is asked again with the load over, and this time it ends the dialog.
    close();
    ui::PumpMessages();
    EXPECT_FALSE(dialog.IsWindowVisible());
  });
}

TEST_F(CodeLoadDialog, LoadsAPatchOverScsiAndRereadsTheSubsystem) {
  controller_.Config().dual = false;
  ASSERT_NE(ConnectScsi(), nullptr);
  const std::string path = folder_.File("fix.pat");
  // A text patch file is used instead of an image; the log reports the old and new firmware.
  std::ofstream(path) << "PATCH 21 0100 A0B1\n";
  const std::string log = Load(path);
  EXPECT_TRUE(Has(log, "Success!!! Controller Software updated, old software: V85S-0 new firmware: V85S-1")) << log;
  const CControllerRecord* self = frame_->GetConnection()->GetSubsystemRecord()->Controller(0);
  EXPECT_EQ(self->Value(CControllerRecord::kFirmware), "V85S-1");
}

// A load of both controllers logs more lines than the pane holds; the pane keeps the newest
// one in sight.
TEST_F(CodeLoadDialog, LogOfALoadOfBothControllersShowsItsNewestLine) {
  ASSERT_NE(ConnectScsi(), nullptr);
  const std::string path = WriteFile("fw.img", 20000);
  ui_.ExpectBoxContaining("The codeload process involves", IDYES);
  ui_.ExpectBox(kAllIoHalted, IDOK, "Start Update");
  ui_.ExpectBoxContaining("To restore dual-controller operation");
  std::string log;
  bool shows_last_line = false;
  UpdateControllerSoftware([&](CDialog& dialog) {
    Start(dialog, path);
    log = Log(dialog);
    // This is checked while the dialog is still open, since the pane closes with it.
    shows_last_line = ShowsItsLastLine(dialog, IDC_CODELOAD_LOG);
    Click(dialog, IDCANCEL);
  });
  EXPECT_TRUE(Has(log, "Update Controller Software was a SUCCESS")) << log;
  EXPECT_TRUE(shows_last_line) << log;
}

// The target of another process, reached over its socket: the image goes in, the
// controller restarts with it and the load sees the new revision.
TEST_F(CodeLoadDialog, LoadsAnImageOverScsiOnTheTargetOfAnotherProcess) {
  controller_.Config().dual = false;
  // The server offers target_ over a socket file and the bridge is its client, so SCSI commands
  // cross the socket instead of calling target_ directly.
  sim::ScsiSocketServer server(target_);
  ASSERT_TRUE(server.Start(folder_.File("scsi.sock")));
  SocketScsiPassThrough bridge(folder_.File("scsi.sock"));
  SetScsiBackend(&bridge);
  // No backend is left pointing at the bridge, however the test ends.
  struct Restore {
    ~Restore() { SetScsiBackend(nullptr); }
  } restore;
  ASSERT_NE(ConnectScsi(), nullptr);
  const std::string path = WriteFile("fw.img", 20000);
  const std::string log = Load(path);
  ASSERT_EQ(target_.Images().size(), 1u);
  // The target keeps the image at its file size of 20000 bytes, unlike the 4096-multiple seen
  // through the agent.
  EXPECT_EQ(target_.Images()[0].size(), 20000u);
  EXPECT_TRUE(Has(log, "old software: V85S-0 new firmware: V85S-1")) << log;
  EXPECT_EQ(frame_->GetConnection()->GetSubsystemRecord()->Controller(0)->Value(CControllerRecord::kFirmware),
            "V85S-1");
}

TEST_F(CodeLoadDialog, RefusalsBeforeAnythingIsSent) {
  ASSERT_NE(ConnectAgent(), nullptr);
  // Counts the lines starting with "sho unit full" that the simulated controller received, taken
  // as passes of reading the subsystem.
  const auto passes = [this] {
    int count = 0;
    for (const std::string& line : controller_.ReceivedLines()) count += line.rfind("sho unit full", 0) == 0;
    return count;
  };
  const int passes_before = passes();
  // Expected boxes in order: the box for an empty file field, Confirm answered No, then three
  // rounds of Confirm Yes, the halted note and an error for a missing path, a folder, and an empty
  // file.
  ui_.ExpectBox("Please select a firmware file.", IDOK, "Start Update Error");
  ui_.ExpectBoxContaining("The codeload process", IDNO);
  for (const char* missing : {"Error opening image file: /nonexistent/fw.img",
                              "(not a regular file, or empty)", "(not a regular file, or empty)"}) {
    ui_.ExpectBoxContaining("The codeload process", IDYES);
    ui_.ExpectBox(kAllIoHalted, IDOK, "Start Update");
    ui_.ExpectBoxContaining(missing);
  }
  std::string log;
  UpdateControllerSoftware([&](CDialog& dialog) {
    Click(dialog, IDC_START_UPDATE);
    Start(dialog, WriteFile("fw.img", 5000));
    // The field is emptied before each Start, so every path is typed into an empty edit.
    for (const std::string& path : {std::string("/nonexistent/fw.img"), folder_.Path(), WriteFile("empty.img", 0)}) {
      dialog.SetDlgItemText(IDC_SOFTWARE_FILE, "");
      Start(dialog, path);
    }
    log = Log(dialog);
    const QPixmap picture = dialog.GetWidget()->grab();
    // Saves a picture of the dialog, error log included, into the directory set at build time.
    EXPECT_TRUE(picture.save(QDir(VREL_CODELOAD_PICTURE_DIR).filePath("codeload.png")));
    Click(dialog, IDCANCEL);
  });
  EXPECT_TRUE(Has(log, "Error opening image file: /nonexistent/fw.img")) << log;
  EXPECT_EQ(ui_.Beeps(), 3);
  for (const std::string& message : AgentMessages()) EXPECT_NE(message.rfind("211|", 0), 0u);
  // Closed without a load: the subsystem is read once, before the dialog.
  EXPECT_EQ(passes(), passes_before + 1);
}

TEST_F(CodeLoadDialog, SerialConnectionIsRefused) {
  // A serial connection is built directly; the dialog below is made on it without any frame.
  CConnectionManager serial(CConnectionManager::kSerial, "/nonexistent/ttyS9", "9600");
  ui_.ExpectBox(kAllIoHalted, IDOK, "Start Update");
  ui_.ExpectBox("Serial Port version of 'Update Firmware' is not supported.", IDOK, "An Error Occurred");
  ModalScript script;
  script.Expect(IDD_CODELOAD, [&](CDialog& dialog) {
    Start(dialog, WriteFile("fw.img", 5000));
    EXPECT_EQ(Log(dialog), "Serial Port version of 'Update Firmware' is not supported.\r\n");
    Click(dialog, IDCANCEL);
  });
  codeload dialog(serial);
  // Closing with Close makes DoModal return IDCANCEL.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(CodeLoadDialog, F1OpensTheHelpAtTheDialogsContext) {
  ASSERT_NE(ConnectAgent(), nullptr);
  std::ofstream(folder_.File("tessraid.hlp")) << "help";
  // The help file is looked up in the directory named by VREL_HELP_DIR, which is overwritten if
  // already set.
  setenv("VREL_HELP_DIR", folder_.Path().c_str(), 1);
  ModalScript script;
  script.Expect(IDD_CODELOAD, [](CDialog& dialog) {
    PressF1(dialog);
    Click(dialog, IDCANCEL);
  });
  codeload dialog(*frame_->GetConnection(), frame_);
  dialog.DoModal();
  // It is unset before the asserts, so a failing ASSERT cannot leave it set for later tests.
  unsetenv("VREL_HELP_DIR");
  ASSERT_EQ(ui_.HelpShown().size(), 1u);
  EXPECT_EQ(ui_.HelpShown()[0].file, folder_.File("tessraid.hlp"));
  EXPECT_EQ(ui_.HelpShown()[0].command, HELP_CONTEXT);
  EXPECT_EQ(ui_.HelpShown()[0].context, 134u);
}

TEST_F(CodeLoadDialog, BrowsePutsTheChosenFileIntoTheEdit) {
  ASSERT_NE(ConnectAgent(), nullptr);
  const std::string path = WriteFile("chosen.img", 20000);
  ModalScript script;
  script.Expect(IDD_CODELOAD, [&](CDialog& dialog) {
    Click(dialog, IDC_BROWSE);
    EXPECT_EQ(Text(dialog, IDC_SOFTWARE_FILE), path);
    Click(dialog, IDCANCEL);
  });
  // The second step, under id 0, drives the file dialog that Browse opens from inside the first
  // step.
  script.Expect(0, [&](CDialog& dialog) {
    QFileDialog* files = static_cast<CFileDialog&>(dialog).GetFileDialog();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->nameFilters(), (QStringList{"Image files (*.img)", "All Files (*.*)"}));
    files->selectFile(QString::fromStdString(path));
    // Accepting with the file selected makes Browse put its path into the edit, which the first
    // step checks after Click returns.
    static_cast<QDialog*>(files)->accept();
  });
  frame_->SendMessage(WM_COMMAND, ID_UPDATE_CONTROLLER_SOFTWARE);
}

}  // namespace
}  // namespace vrel::test
