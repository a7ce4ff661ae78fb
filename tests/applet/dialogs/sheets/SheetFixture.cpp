/*
 * Implements the sheet fixture. SetUp builds a view form whose host uses the controller fixture's
 * connection and installs Vessaview's resources. TearDown undoes these steps in reverse order
 * before the base tear-down.
 */
#include "tests/applet/dialogs/sheets/SheetFixture.h"

#include <QDir>

#include "applet/resources/VessaviewResources.h"
#include "tests/support/ui/DialogLayout.h"

namespace vrel::test {

void SheetFixture::SetUp() {
  ControllerFixture::SetUp();
  view_ = std::make_unique<ViewForm>();
  view_->host.connection = connection_.get();
  res::SetResources(&vessaview::Resources());
}

void SheetFixture::TearDown() {
  res::SetResources(nullptr);
  view_.reset();
  ControllerFixture::TearDown();
}

CString SheetFixture::Text(CWnd& page, int id) {
  CString text;
  page.GetDlgItemText(id, text);
  return text;
}

Lines SheetFixture::ChangeLines() const {
  Lines lines = Sent();
  // rfind with position 0 is a prefix test. Lines starting with "sho" and the exact line
  // "clear_errors cli" are dropped.
  std::erase_if(lines, [](const std::string& line) { return line.rfind("sho", 0) == 0 || line == "clear_errors cli"; });
  return lines;
}

void SheetFixture::SavePicture(CWnd& window, const char* name) {
  EXPECT_EQ(DialogLayoutFaults(window.GetWidget()), std::vector<std::string>{}) << name;
  // The active page as its fill left it (controls shown and hidden at run time).
  if (auto* sheet = dynamic_cast<CPropertySheet*>(&window); sheet && sheet->GetActivePage()) {
    // The active page is checked on its own widget as well, since its run-time shown and hidden
    // controls are what the picture captures.
    EXPECT_EQ(DialogLayoutFaults(sheet->GetActivePage()->GetWidget()), std::vector<std::string>{}) << name;
  }
  // The picture goes to the directory named by VREL_UI_PICTURE_DIR. A failed save fails the test.
  EXPECT_TRUE(SaveDialogPicture(window.GetWidget(), QDir(QStringLiteral(VREL_UI_PICTURE_DIR)).filePath(QString::fromLatin1(name)).toStdString()));
}

}  // namespace vrel::test
