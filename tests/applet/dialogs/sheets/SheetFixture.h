// The property sheets against the simulated controller behind the simulated agent: the
// frame's connection reached through a view host, Vessaview's resources, a modal script
// that drives the sheet and the lines the controller received.
#pragma once

#include <memory>

#include "tests/commands/ControllerFixture.h"
#include "tests/support/ui/ModalScript.h"
#include "tests/support/view/ViewFixture.h"

namespace vrel::test {

class SheetFixture : public ControllerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The control of a page, of its class.
  template <class T>
  static T& Item(CWnd& page, int id) {
    auto* item = dynamic_cast<T*>(page.GetDlgItem(id));
    EXPECT_NE(item, nullptr) << "control " << id;
    static T none;
    return item ? *item : none;
  }
  static CString Text(CWnd& page, int id);
  // The lines sent since the last re-read, without the show commands of a re-read.
  Lines ChangeLines() const;
  // Checks the layout of the window (and of a sheet's active page) and saves its picture.
  static void SavePicture(CWnd& window, const char* name);
  // The first modify check of a sheet asks for the password; the simulated agent takes "".
  void GrantModifyAccess() { ui_.ExpectPassword(""); }

  std::unique_ptr<ViewForm> view_;
  ModalScript script_;
};

}  // namespace vrel::test
