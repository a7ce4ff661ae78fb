// Up-down controls from a dialog template and from Create: range, position, buddy text and
// the notifications a step sends.
#include <gtest/gtest.h>

#include <QToolButton>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ResourceSet.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/Static.h"
#include "tests/support/ScriptedUi.h"

namespace {

using vrel::res::ControlKind;

// The ids tie the template below to the lookups in the tests; kSpin is also the id that the
// message map filters UDN_DELTAPOS on.
constexpr int kDialog = 310;
constexpr int kValue = 1342;
constexpr int kSpin = 1343;
constexpr int kEdit = 1008;

// The set is built once as a function-local static, installed by SetUp before the dialog is made
// and cleared in TearDown. With UDS_AUTOBUDDY the spin control takes the kValue static just before
// it as its buddy, and with UDS_SETBUDDYINT it writes its position there as text.
const vrel::res::ResourceSet& Resources() {
  static const vrel::res::ResourceSet set{
      .dialogs = {{kDialog,
                   "Outstanding I/O",
                   160,
                   60,
                   {
                       {kValue, ControlKind::Static, "", 7, 9, 30, 8},
                       {kSpin, ControlKind::SpinButton, "", 40, 7, 10, 14, UDS_AUTOBUDDY | UDS_SETBUDDYINT},
                       {kEdit, ControlKind::Edit, "", 60, 7, 40, 12, ES_AUTOHSCROLL},
                   }}},
  };
  return set;
}

// Counts the notifications of the up-down control; refuses steps while told to.
class CSpinDlg : public CDialog {
 public:
  CSpinDlg() : CDialog(kDialog) {}
  const vrel::ui::MessageMap& GetMessageMap() const override {
    using namespace vrel::ui;
    // The map is built once and chains to CDialog's map, so the dialog's own handling stays in
    // place under these two entries.
    static const MessageMap map(&CDialog::GetMessageMap(), {
                                                               on::Notify(UDN_DELTAPOS, kSpin, &CSpinDlg::OnDeltaPos),
                                                               on::Message(WM_VSCROLL, &CSpinDlg::OnVScroll),
                                                           });
    return map;
  }
  // Records the position before the step and the step's size. A nonzero result refuses the step,
  // so no WM_VSCROLL follows it.
  void OnDeltaPos(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<NMUPDOWN*>(header);
    deltas.push_back({change->iPos, change->iDelta});
    *result = refuse ? 1 : 0;
  }
  // The high word carries the position after the step, for example 240, 240 and 239 in the second
  // test.
  LRESULT OnVScroll(WPARAM wparam, LPARAM) {
    scrolled.push_back(HIWORD(wparam));
    return 0;
  }

  struct Delta {
    int pos;
    int delta;
    bool operator==(const Delta&) const = default;
  };
  std::vector<Delta> deltas;
  std::vector<int> scrolled;
  bool refuse = false;
};

class SpinButtonTest : public ::testing::Test {
 protected:
  // The resources must be set before Create, which builds the dialog from template kDialog. The
  // spin control is then fetched by id and must be a CSpinButtonCtrl.
  void SetUp() override {
    vrel::res::SetResources(&Resources());
    ASSERT_TRUE(dialog_.Create(kDialog));
    spin_ = dynamic_cast<CSpinButtonCtrl*>(dialog_.GetDlgItem(kSpin));
    ASSERT_NE(spin_, nullptr);
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    vrel::res::SetResources(nullptr);
  }
  // Clicks an arrow as the user does.
  void Press(CWnd& spin, const char* arrow) {
    // Finds the arrow by its object name, "up" or "down". click() runs the same path as the user's
    // click, so the parent gets both notifications.
    auto* button = spin.GetWidget()->findChild<QToolButton*>(arrow);
    ASSERT_NE(button, nullptr);
    button->click();
  }
  CString Text(int id) {
    CString text;
    dialog_.GetDlgItem(id)->GetWindowText(text);
    return text;
  }

  // ui_ is declared before dialog_, so it is built first and destroyed last, and the dialog lives
  // wholly within it.
  vrel::test::ScriptedUi ui_;
  CSpinDlg dialog_;
  CSpinButtonCtrl* spin_ = nullptr;
};

// A fresh control reads 100 to 0, with the lower end above the upper. After SetRange(1, 240) a put
// outside the range is held at the nearer end: 0 and -5 give 1, and 241 gives 240. SetPos returns
// the old position, and no UDN_DELTAPOS is sent for it.
TEST_F(SpinButtonTest, RangeHoldsThePositionAndTheAutoBuddyShowsIt) {
  int lower = 0;
  int upper = 0;
  spin_->GetRange(lower, upper);
  EXPECT_EQ(lower, 100);
  EXPECT_EQ(upper, 0);
  spin_->SetRange(1, 240);
  spin_->GetRange(lower, upper);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 240);
  EXPECT_EQ(spin_->GetBuddy(), dialog_.GetDlgItem(kValue));
  for (const auto& [put, held] : {std::pair{32, 32}, {0, 1}, {241, 240}, {-5, 1}, {240, 240}}) {
    spin_->SetPos(put);
    EXPECT_EQ(spin_->GetPos(), held) << put;
    EXPECT_EQ(Text(kValue), std::to_string(held).c_str()) << put;
  }
  EXPECT_EQ(spin_->SetPos(7), 240);
  EXPECT_TRUE(dialog_.deltas.empty());
}

// Without UDS_WRAP the second up at 240 stays at 240, yet both notifications are still sent: delta
// {240, 1} and scroll 240.
TEST_F(SpinButtonTest, StepsNotifyTheParentWhichMayRefuseThem) {
  spin_->SetRange(1, 240);
  spin_->SetPos(239);
  Press(*spin_, "up");
  Press(*spin_, "up");
  EXPECT_EQ(spin_->GetPos(), 240);
  Press(*spin_, "down");
  EXPECT_EQ(spin_->GetPos(), 239);
  EXPECT_EQ(dialog_.deltas, (std::vector<CSpinDlg::Delta>{{239, 1}, {240, 1}, {240, -1}}));
  EXPECT_EQ(dialog_.scrolled, (std::vector<int>{240, 240, 239}));
  // With refuse set, the down step is dropped: the position and buddy text stay 239 and no scroll
  // is added.
  dialog_.refuse = true;
  Press(*spin_, "down");
  EXPECT_EQ(spin_->GetPos(), 239);
  EXPECT_EQ(Text(kValue), "239");
  EXPECT_EQ(dialog_.scrolled.size(), 3u);
}

// SetBuddy returns nullptr because there was no earlier buddy. The next step starts from the
// edit's number, so "9" goes up to 10.
TEST_F(SpinButtonTest, AnEditBuddyGivesTheStartOfTheNextStep) {
  CSpinButtonCtrl spin;
  RECT place{110, 7, 125, 30};
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_WRAP, place, &dialog_, 1400));
  CWnd* edit = dialog_.GetDlgItem(kEdit);
  EXPECT_EQ(spin.SetBuddy(edit), nullptr);
  EXPECT_EQ(spin.GetBuddy(), edit);
  spin.SetRange(0, 10);
  spin.SetPos(3);
  EXPECT_EQ(Text(kEdit), "3");
  edit->SetWindowText("9");
  Press(spin, "up");
  EXPECT_EQ(spin.GetPos(), 10);
  // The range wraps; text that is not a whole number leaves the position as it was.
  edit->SetWindowText("ten");
  Press(spin, "up");
  EXPECT_EQ(spin.GetPos(), 0);
  EXPECT_EQ(Text(kEdit), "0");
  spin.DestroyWindow();
}

}  // namespace
