// Storage > Controller Configuration from the frame: Open shows a file, Save writes one,
// Load restores one; each menu item reaches its routine.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "applet/resources/Resource.h"
#include "applet/shell/MainFrm.h"
#include "applet/view/LoadConfigurationDlg.h"
#include "platform/ui/ResourceSet.h"
#include "tests/support/applet/AppletFixture.h"

namespace vrel::test {
namespace {

using namespace vessaview;

class ConfigFileMenu : public AppletFixture {
 protected:
  void SetUp() override {
    AppletFixture::SetUp();
    app_.SetCommandLine("-n 127.0.0.1 SIM1");
    frame_ = CreateFrame();
    ASSERT_NE(frame_, nullptr);
    // All default arguments; the frame must return a connection or the tests would have nothing to
    // save or restore.
    ASSERT_NE(frame_->ConnectSubsystem(-1, "", "", "", "", "0", 0, 0, 0, 0), nullptr);
  }
  CString Caption() const {
    CString caption;
    frame_->GetWindowText(caption);
    return caption;
  }
  // SendMessage runs the command to its end, scripted dialogs included, before returning.
  void Send(UINT command) { frame_->SendMessage(WM_COMMAND, command); }

  CMainFrame* frame_ = nullptr;
};

TEST_F(ConfigFileMenu, EachItemReachesItsRoutineAndItsStatusText) {
  struct Case {
    UINT command;
    const char* routine;
    const char* prompt;
  };
  // Two pairs of ids share a status text and a routine, so each id is checked on its own.
  const Case cases[] = {
      {ID_CONFIGURATION_OPEN, "view", "Open controller configuration file for viewing"},
      {ID_CONFIGURATION_SAVE, "save", "Save current controller configuration to file"},
      {ID_CONFIGURATION_SAVE_FILE, "save", "Save current controller configuration to file"},
      {ID_CONFIGURATION_LOAD, "restore", "Restore controller configuration from file"},
      {ID_CONFIGURATION_RESTORE, "restore", "Restore controller configuration from file"},
  };
  bool asked = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::string prompt;
    ASSERT_TRUE(vrel::res::LoadString(c.command, prompt));
    EXPECT_EQ(prompt, c.prompt);
    ModalScript script;
    if (std::string(c.routine) == "restore") {
      // The modify password is asked for once.
      if (!asked) ui_.ExpectPassword("");
      asked = true;
      // Cancelling the Load Configuration dialog ends the restore before any file is asked for.
      script.Expect(CLoadConfigurationDlg::kTemplate, [](CDialog& dialog) { Click(dialog, IDCANCEL); });
    } else {
      ExpectConfigFileDialog(script, std::string(c.routine) == "save", "");
    }
    Send(c.command);
  }
  // No cancelled command may leave the frame viewing a file.
  EXPECT_FALSE(frame_->IsViewingFile());
}

TEST_F(ConfigFileMenu, SavedConfigurationOpensForViewingAndIsNotRestoredWhileViewed) {
  const std::string path = folder_.File("sim1.cfg");
  {
    ModalScript script;
    ExpectConfigFileDialog(script, true, path);
    Send(ID_CONFIGURATION_SAVE);
  }
  std::string first;
  std::getline(std::ifstream(path), first);
  // The '\r' is cut off so the first line matches whether the file ends lines with CRLF or LF.
  EXPECT_EQ(first.substr(0, first.find('\r')), "Subsys_Controller_Num");
  EXPECT_FALSE(frame_->IsViewingFile());

  {
    ModalScript script;
    ExpectConfigFileDialog(script, false, path);
    Send(ID_CONFIGURATION_OPEN);
  }
  EXPECT_TRUE(frame_->IsViewingFile());
  // While a file is viewed, the caption names the file in place of the host and subsystem.
  EXPECT_EQ(Caption(), ("Oriel for FILE " + path).c_str());
  // A viewed file is no subsystem to restore onto: no dialog comes.
  const std::size_t sent = AgentMessages().size();
  Send(ID_CONFIGURATION_LOAD);
  EXPECT_EQ(AgentMessages().size(), sent);
}

TEST_F(ConfigFileMenu, LoadAsksWhatToRestoreThenForTheFileUnderTheLock) {
  const std::string path = folder_.File("other.cfg");
  // The first line names devices, not the controller, so the file is of the wrong type for a
  // controller restore.
  std::ofstream(path) << "Subsys_Device_Num\n0\n";
  ui_.ExpectPassword("");
  ui_.ExpectBox("Wrong file type.", IDOK, "Configure File Open");
  ModalScript script;
  script.Expect(CLoadConfigurationDlg::kTemplate, [](CDialog& dialog) {
    // The load-only choice is made before OK, so the file dialog comes next.
    Click(dialog, CLoadConfigurationDlg::kLoadOnly);
    Click(dialog, IDOK);
  });
  ExpectConfigFileDialog(script, false, path);
  const std::size_t sent = AgentMessages().size();
  Send(ID_CONFIGURATION_LOAD);
  // After the login, the lock is taken before the file is read and given back after the
  // refusal; nothing else is sent.
  const std::vector<std::string> messages = AgentMessages();
  // Beyond the login, only the codes of the lock and its release are checked.
  ASSERT_EQ(messages.size(), sent + 3);
  EXPECT_EQ(messages[sent + 1].substr(0, 3), "201");
  EXPECT_EQ(messages[sent + 2].substr(0, 3), "202");
}

}  // namespace
}  // namespace vrel::test
