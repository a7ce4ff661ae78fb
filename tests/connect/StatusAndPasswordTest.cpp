/*
 * Tests of the applet's subsystem status dialog and password prompt, driven through the real
 * dialogs. OpenStatusDialogs finds the status dialogs currently visible on screen. StatusDialogUi
 * wraps each real status box in a Recorder, which captures what that dialog displays after every
 * title or progress change. The tests cover the status box's lifetime, the steps shown during an
 * acquisition pass, and focus being handed back to the frame. They also check that the
 * security-check prompt truncates, masks and clears its input.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/applet/AppletFixture.h"
#include "connect/AppletUi.h"
#include "connect/SecurityCheckDlg.h"
#include "connect/SubsystemStatusDlg.h"
#include "link/ConnectionManager.h"
#include "applet/resources/Resource.h"
#include "applet/resources/VessaviewResources.h"
#include "applet/shell/MainFrm.h"

namespace vrel::test {
namespace {

using namespace vessaview;

// The status dialogs on the screen.
std::vector<CSubsystemStatusDlg*> OpenStatusDialogs() {
  std::vector<CSubsystemStatusDlg*> found;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // Only visible widgets count, so a dialog that is hidden but still alive is not reported.
    if (auto* dialog = dynamic_cast<CSubsystemStatusDlg*>(CWnd::FromWidget(widget)); dialog && widget->isVisible()) {
      found.push_back(dialog);
    }
  }
  return found;
}

// A scripted UI whose status boxes are the applet's dialog; records what the dialog shows
// after every change.
class StatusDialogUi : public ScriptedUi {
 public:
  std::unique_ptr<StatusBox> OpenStatusBox(HWND parent) override {
    // The Recorder keeps a reference to shown, so it must not outlive this UI object.
    return std::make_unique<Recorder>(OpenSubsystemStatusBox(parent), shown);
  }
  std::vector<std::string> shown;

 private:
  class Recorder : public StatusBox {
   public:
    Recorder(std::unique_ptr<StatusBox> box, std::vector<std::string>& shown) : box_(std::move(box)), shown_(shown) {}
    void SetTitleText(const std::string& text) override {
      box_->SetTitleText(text);
      Record();
    }
    void SetProgressText(const std::string& text) override {
      box_->SetProgressText(text);
      Record();
    }

   private:
    // Recording happens after the real box has been updated, so each snapshot reflects the change
    // just made.
    void Record() {
      std::vector<CSubsystemStatusDlg*> dialogs = OpenStatusDialogs();
      if (dialogs.size() != 1) {
        // With zero or several dialogs the count is recorded instead, e.g. "dialogs: 0". A missing
        // dialog then shows up as a mismatched entry rather than an out-of-range read.
        shown_.push_back("dialogs: " + std::to_string(dialogs.size()));
        return;
      }
      CString title, progress;
      dialogs[0]->GetDlgItemText(IDC_STATUS_TITLE, title);
      dialogs[0]->GetDlgItemText(IDC_STATUS_PROGRESS, progress);
      // Entries read "title / progress"; an empty progress gives "Scanning... / ".
      shown_.push_back(std::string(title.GetString()) + " / " + progress.GetString());
    }
    std::unique_ptr<StatusBox> box_;
    std::vector<std::string>& shown_;
  };
};

TEST(StatusBox, ShowsAtOnceEmptyAndGoesWithItsObject) {
  // The dialog is built from the resource templates, so resources must be set before it is
  // constructed.
  res::SetResources(&vessaview::Resources());
  {
    CSubsystemStatusDlg box;
    ASSERT_EQ(OpenStatusDialogs().size(), 1u);
    // Seeding with "x" shows that an empty result was actually read from the controls, not left
    // over.
    CString title = "x", progress = "x";
    box.GetDlgItemText(IDC_STATUS_TITLE, title);
    box.GetDlgItemText(IDC_STATUS_PROGRESS, progress);
    EXPECT_EQ(title, "");
    EXPECT_EQ(progress, "");
    box.SetTitleText("Please wait...");
    box.SetProgressText("Configuring Subsystem");
    box.GetDlgItemText(IDC_STATUS_TITLE, title);
    box.GetDlgItemText(IDC_STATUS_PROGRESS, progress);
    EXPECT_EQ(title, "Please wait...");
    EXPECT_EQ(progress, "Configuring Subsystem");
  }
  // Leaving the scope destroys the box, which must also remove its dialog from the screen.
  EXPECT_TRUE(OpenStatusDialogs().empty());
  res::SetResources(nullptr);
}

class StatusDuringAcquisition : public AppletFixture {
 protected:
  StatusDialogUi status_ui_;  // installed after the fixture's scripted UI, so it is in force
};

TEST_F(StatusDuringAcquisition, TheDialogShowsEachStepOfARealPass) {
  CConnectionManager connection(CConnectionManager::kAgent, kHost, kSubsystem);
  // The connection must pass read-access validation (result 1) before Rescan is called.
  ASSERT_EQ(connection.ValidatePassword("", CConnectionManager::kReadAccess), 1);
  ASSERT_TRUE(connection.Rescan());
  const std::vector<std::string> expected = {
      "Scanning... / ",
      "Scanning... / Acquiring CONTROLLER data",
      "Scanning... / Acquiring HOST data",
      "Scanning... / Acquiring DEVICE data",
  };
  // Only the first four entries are compared. The first has empty progress because the title is
  // set before any progress.
  ASSERT_GE(status_ui_.shown.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(status_ui_.shown.begin(), status_ui_.shown.begin() + 4), expected);
  EXPECT_TRUE(OpenStatusDialogs().empty());
}

using StatusBoxOfAFrame = AppletFixture;

// The box of a pass takes the activation while it is up; when it goes, the frame has it back,
// with the keyboard focus where it was.
TEST_F(StatusBoxOfAFrame, GivesTheKeyboardFocusBackWhenItGoes) {
  CMainFrame* frame = CreateFrame();
  ASSERT_NE(frame, nullptr);
  QWidget* window = frame->GetWidget();
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  {
    // The box lives in its own scope; destroying it is what must return activation to the frame.
    const std::unique_ptr<StatusBox> box = OpenSubsystemStatusBox(frame->m_hWnd);
    box->SetTitleText("Scanning...");
    ASSERT_EQ(OpenStatusDialogs().size(), 1u);
    EXPECT_TRUE(QTest::qWaitForWindowActive(OpenStatusDialogs()[0]->GetWidget()));
  }
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_EQ(QApplication::focusWidget(), focus);
}

using PasswordPrompt = AppletFixture;

TEST_F(PasswordPrompt, TakesAtMostSixteenCharactersAndWipesTheEdit) {
  ModalScript script;
  CString left_in_edit = "not read";
  script.Expect(IDD_SECURITY_CHECK, [&](CDialog& dialog) {
    // Seventeen characters are typed; the edit keeps sixteen, so the final "q" is dropped.
    Type(dialog, IDC_PASSWORD, "abcdefghijklmnopq");
    CString typed;
    dialog.GetDlgItemText(IDC_PASSWORD, typed);
    EXPECT_EQ(typed, "abcdefghijklmnop");
    EXPECT_TRUE(dialog.GetDlgItem(IDC_PASSWORD)->GetStyle() & ES_PASSWORD);
    Click(dialog, IDOK);
    // The edit is read after OK to check that the dialog wiped it.
    dialog.GetDlgItemText(IDC_PASSWORD, left_in_edit);
  });
  SecretText entered;
  ASSERT_TRUE(PromptForPassword(nullptr, 16, entered));
  EXPECT_EQ(entered.Text(), "abcdefghijklmnop");
  EXPECT_EQ(left_in_edit, "");
}

TEST_F(PasswordPrompt, CancelLeavesNothing) {
  ModalScript script;
  script.Expect(IDD_SECURITY_CHECK, [](CDialog& dialog) {
    Type(dialog, IDC_PASSWORD, "secret");
    Click(dialog, IDCANCEL);
  });
  SecretText entered;
  // On cancel the prompt returns false and entered stays empty.
  EXPECT_FALSE(PromptForPassword(nullptr, 16, entered));
  EXPECT_EQ(entered.Text(), "");
}

TEST_F(PasswordPrompt, ModifyAccessAsksThroughTheSecurityCheck) {
  StartAgent({.password = "pw"});
  struct PromptUi : ScriptedUi {
    // PromptUi routes the connection's password request to the real security-check dialog, so
    // ModalScript can drive it.
    bool PromptPassword(HWND parent, std::size_t max_length, SecretText& entered) override {
      return PromptForPassword(parent, max_length, entered);
    }
  } prompt_ui;
  CConnectionManager connection(CConnectionManager::kAgent, kHost, kSubsystem);
  ASSERT_EQ(connection.ValidatePassword("", CConnectionManager::kReadAccess), 1);
  ModalScript script;
  script.Expect(IDD_SECURITY_CHECK, [](CDialog& dialog) {
    Type(dialog, IDC_PASSWORD, "pw");
    Click(dialog, IDOK);
  });
  // A result of 0 means the typed "pw" matched the agent's password and raised the access level.
  EXPECT_EQ(connection.CheckModifyAccess(), 0);
  EXPECT_EQ(connection.GetAccessLevel(), CConnectionManager::kModifyAccess);
}

}  // namespace
}  // namespace vrel::test
