// Every dialog of every program's resources, built from its template: it must be laid out
// clean (DialogLayoutFaults), and a picture of it is saved for a person to look at, in
// VREL_DIALOG_PICTURE_DIR/<program>/<dialog id>.png.
#include <gtest/gtest.h>

#include <QWidget>

#include <ostream>
#include <string>
#include <vector>

#include "applet/resources/VessaviewResources.h"
#include "platform/ui/Dialog.h"
#include "tests/support/ScriptedUi.h"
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

struct DialogCase {
  const ProgramResources* program;
  int dialog_id;
  std::string caption;
};

void PrintTo(const DialogCase& c, std::ostream* out) {
  *out << c.program->program << " dialog " << c.dialog_id << " \"" << c.caption << "\"";
}

std::vector<DialogCase> AllDialogs() {
  std::vector<DialogCase> cases;
  for (const ProgramResources& program : kPrograms) {
    for (const vrel::res::DialogTemplate& dialog : program.resources().dialogs) {
      cases.push_back(DialogCase{&program, dialog.id, dialog.caption ? dialog.caption : ""});
    }
  }
  return cases;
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

INSTANTIATE_TEST_SUITE_P(Programs, DialogLayoutTest, ::testing::ValuesIn(AllDialogs()),
                         [](const ::testing::TestParamInfo<DialogCase>& param_info) {
                           return std::string(param_info.param.program->program) + "_" + std::to_string(param_info.param.dialog_id);
                         });

}  // namespace
