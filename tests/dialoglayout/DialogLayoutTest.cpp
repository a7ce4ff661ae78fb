// Every dialog of every program's resources, built from its template: it must be laid out
// clean (DialogLayoutFaults), and a picture of it is saved for a person to look at, in
// VREL_DIALOG_PICTURE_DIR/<program>/<dialog id>.png. Built in the window it shows in, no
// control of it takes the mnemonic of a button of that window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "applet/resources/Resource.h"
#include "applet/resources/VessaviewResources.h"
#include "applet/resources/WizardResources.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ui/ModalScript.h"
#include "terminal/resources/VessatermResources.h"
#include "tests/support/ui/DialogLayout.h"
#include "versionreport/resources/ReportResources.h"

namespace {

struct ProgramResources {
  const char* program;
  const vrel::res::ResourceSet& (*resources)();
};

// The resource set of each program. A new program adds its line here and links its
// resource library to dialog_layout_tests; its dialogs are then found in the set itself.
const ProgramResources kPrograms[] = {
    {"vessaview", &vessaview::Resources},
    {"versionreport", &versionreport::Resources},
    {"vessaterm", &vessaterm::Resources},
};

// The window a template shows in: a dialog of its own, or a page of a property sheet or of
// a wizard, under the buttons of that window.
enum class Window { kDialog, kSheet, kWizard };

// The templates that are pages; every other one is a dialog. A new page adds its id here.
struct Pages {
  const char* program;
  Window window;
  std::vector<int> ids;
};

const Pages kPages[] = {
    {"vessaview",
     Window::kSheet,
     {vessaview::kDeviceGeneralPage, vessaview::kDeviceMembershipPage, vessaview::kDeviceSupportPage,
      vessaview::kControllerGeneralPage, vessaview::kHostPortsPage, vessaview::kCachePage,
      vessaview::kCommunicationsLunPage, vessaview::kBatteryPage, vessaview::kConnectionsPage,
      vessaview::kVirtualDiskGeneralPage, vessaview::kVirtualDiskSettingsPage, vessaview::kVirtualDiskMembershipPage,
      vessaview::kRemoteCopyPage}},
    {"vessaview",
     Window::kWizard,
     {vrel::res::kWizardRaidLevelPage, vrel::res::kWizardDevicesPage, vrel::res::kWizardCapacityPage,
      vrel::res::kWizardOptionsPage, vrel::res::kWizardConfirmPage}},
};

Window WindowOf(const ProgramResources& program, int dialog_id) {
  for (const Pages& pages : kPages) {
    if (std::string(pages.program) != program.program) continue;
    for (int id : pages.ids) {
      if (id == dialog_id) return pages.window;
    }
  }
  return Window::kDialog;
}

struct DialogCase {
  const ProgramResources* program;
  int dialog_id;
  std::string caption;
  Window window;
};

void PrintTo(const DialogCase& c, std::ostream* out) {
  *out << c.program->program << " dialog " << c.dialog_id << " \"" << c.caption << "\"";
}

std::vector<DialogCase> AllDialogs() {
  std::vector<DialogCase> cases;
  for (const ProgramResources& program : kPrograms) {
    for (const vrel::res::DialogTemplate& dialog : program.resources().dialogs) {
      cases.push_back(
          DialogCase{&program, dialog.id, dialog.caption ? dialog.caption : "", WindowOf(program, dialog.id)});
    }
  }
  return cases;
}

// The text of a control whose mnemonic moves the focus or sets the control (labels, group
// boxes, check boxes, radio buttons); empty for any other widget.
QString MnemonicText(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  if (qobject_cast<const QPushButton*>(widget)) return QString();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  return QString();
}

// Every control of the window whose mnemonic (Alt and a letter) a push button of the window
// has too, one line each: the key then goes to neither at once.
std::vector<std::string> MnemonicClashes(const QWidget* window) {
  std::map<QString, QString> buttons;  // mnemonic: the button's text
  for (const QPushButton* button : window->findChildren<QPushButton*>()) {
    const QKeySequence key = QKeySequence::mnemonic(button->text());
    if (!key.isEmpty()) buttons.emplace(key.toString(), button->text());
  }
  std::vector<std::string> clashes;
  for (const QWidget* control : window->findChildren<QWidget*>()) {
    const QString text = MnemonicText(control);
    const auto button = buttons.find(QKeySequence::mnemonic(text).toString());
    if (text.isEmpty() || button == buttons.end()) continue;
    clashes.push_back("\"" + text.toStdString() + "\" takes " + button->first.toStdString() + " from \"" +
                      button->second.toStdString() + "\"");
  }
  return clashes;
}

class DialogLayoutTest : public ::testing::TestWithParam<DialogCase> {
 protected:
  void SetUp() override { vrel::res::SetResources(&GetParam().program->resources()); }
  void TearDown() override { vrel::res::SetResources(nullptr); }

  vrel::test::ScriptedUi ui_;
};

TEST_P(DialogLayoutTest, IsLaidOutClean) {
  const DialogCase& c = GetParam();
  CDialog dialog(static_cast<UINT>(c.dialog_id));
  ASSERT_TRUE(dialog.Create(static_cast<UINT>(c.dialog_id)));
  QWidget* widget = dialog.GetWidget();
  const std::string picture = std::string(VREL_DIALOG_PICTURE_DIR) + "/" + c.program->program + "/" +
                              std::to_string(c.dialog_id) + ".png";
  EXPECT_TRUE(vrel::test::SaveDialogPicture(widget, picture)) << picture;
  for (const std::string& fault : vrel::test::DialogLayoutFaults(widget)) ADD_FAILURE() << c.caption << ": " << fault;
  std::printf("%s: %s\n", c.caption.c_str(), picture.c_str());
  dialog.DestroyWindow();
}

TEST_P(DialogLayoutTest, NoControlTakesTheMnemonicOfAButtonOfItsWindow) {
  const DialogCase& c = GetParam();
  const auto expect_no_clash = [&](const QWidget* window) {
    for (const std::string& clash : MnemonicClashes(window)) ADD_FAILURE() << c.caption << ": " << clash;
  };
  const auto id = static_cast<UINT>(c.dialog_id);
  if (c.window == Window::kDialog) {
    CDialog dialog(id);
    ASSERT_TRUE(dialog.Create(id));
    expect_no_clash(dialog.GetWidget());
    dialog.DestroyWindow();
    return;
  }
  CPropertySheet sheet("Sheet");
  CPropertyPage page(id);
  sheet.AddPage(&page);
  if (c.window == Window::kWizard) sheet.SetWizardMode();
  vrel::test::ModalScript script;
  script.ExpectSheet(id, [&](CPropertySheet& shown) {
    expect_no_clash(shown.GetWidget());
    shown.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Programs, DialogLayoutTest, ::testing::ValuesIn(AllDialogs()),
                         [](const ::testing::TestParamInfo<DialogCase>& param_info) {
                           return std::string(param_info.param.program->program) + "_" + std::to_string(param_info.param.dialog_id);
                         });

}  // namespace
