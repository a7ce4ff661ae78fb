// The Delete Virtual Disk question: its text names the disk and fits, each button is its
// answer.
#include <gtest/gtest.h>

#include "applet/resources/VessaviewResources.h"
#include "applet/view/DeleteVirtualDiskDlg.h"
#include "tests/support/ui/DialogLayout.h"
#include "tests/support/ui/ModalScript.h"

namespace vrel::test {
namespace {

// Each case runs its own modal loop: the script checks the question's text and layout, saves its
// picture, then clicks that case's button, whose answer DoModal must return.
TEST(DeleteVirtualDiskDlgTest, NamesTheDiskInTextThatFitsAndAnswersWithTheButtonPressed) {
  // The resources stay set for every case and are cleared after the loop, so later tests start
  // without them.
  res::SetResources(&vessaview::Resources());
  const struct {
    int button;
    INT_PTR answer;
  } cases[] = {
      {CDeleteVirtualDiskDlg::kSkip, 1052},
      {CDeleteVirtualDiskDlg::kDeleteBoth, 1038},
      {CDeleteVirtualDiskDlg::kDeleteRemoteCopySet, 1315},
      {IDCANCEL, IDCANCEL},
  };
  for (const auto& c : cases) {
    ModalScript script;
    script.Expect(339, [&](CDialog& dialog) {
      CString text;
      dialog.GetDlgItemText(1316, text);
      EXPECT_EQ(text,
                "D3 is an initiator of a remote copy Set. Do you wish to delete both the virtual disk and the "
                "remote copy set Or do you want to delete only the remote copy set?");
      EXPECT_TRUE(DialogLayoutFaults(dialog.GetWidget()).empty());
      SaveDialogPicture(dialog.GetWidget(), VREL_VIEWS_PICTURE_DIR "/delete-virtual-disk.png");
      Click(dialog, c.button);
    });
    CDeleteVirtualDiskDlg dialog;
    // The disk name set before DoModal is the "D3" that the question's text must show.
    dialog.m_virtualDisk = "D3";
    // Cancel comes back as IDCANCEL itself, and each other button as its own answer value.
    EXPECT_EQ(dialog.DoModal(), c.answer) << c.button;
  }
  res::SetResources(nullptr);
}

}  // namespace
}  // namespace vrel::test
