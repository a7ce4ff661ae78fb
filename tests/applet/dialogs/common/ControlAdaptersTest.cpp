// The model's dialog helpers and validators on real controls of a dialog through the
// adapters.
#include <gtest/gtest.h>

#include "applet/dialogs/common/ControlAdapters.h"
#include "model/DialogHelpers.h"
#include "model/Validation.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ResourceSet.h"
#include "tests/support/ScriptedUi.h"

namespace {

using vrel::res::ControlKind;

// Ids of a dialog built in code; they only need to be distinct within that dialog.
constexpr int kDialog = 300;
constexpr int kList = 1284;
constexpr int kCombo = 1003;
constexpr int kCheck = 1020;
constexpr int kEdit = 1008;

const vrel::res::ResourceSet& Resources() {
  // It is static so the set outlives every test; SetUp hands its address to the resource layer,
  // and TearDown clears it after the dialog is destroyed.
  static const vrel::res::ResourceSet set{
      .dialogs = {{kDialog,
                   "Controls",
                   200,
                   120,
                   {
                       {kList, ControlKind::ListBox, "", 7, 7, 90, 60, WS_VSCROLL},
                       {kCombo, ControlKind::ComboBox, "", 105, 7, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL},
                       {kCheck, ControlKind::CheckBox, "Enable", 105, 27, 80, 10, BS_AUTOCHECKBOX},
                       {kEdit, ControlKind::Edit, "", 105, 45, 80, 12, ES_AUTOHSCROLL},
                       {IDOK, ControlKind::PushButton, "OK", 143, 99, 50, 14, BS_DEFPUSHBUTTON},
                   }}},
  };
  return set;
}

class ControlAdapters : public ::testing::Test {
 protected:
  void SetUp() override {
    vrel::res::SetResources(&Resources());
    // Creating the dialog from kDialog relies on the resources being set on the previous line.
    ASSERT_TRUE(dialog_.Create(kDialog));
    dialog_.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    vrel::res::SetResources(nullptr);
  }
  template <typename Control>
  Control& Item(int id) {
    // The dynamic_cast checks that the item has the expected control class. EXPECT is used rather
    // than ASSERT because the function returns a reference.
    auto* control = dynamic_cast<Control*>(dialog_.GetDlgItem(id));
    EXPECT_NE(control, nullptr) << id;
    return *control;
  }

  vrel::test::ScriptedUi ui_;
  CDialog dialog_;
};

TEST_F(ControlAdapters, ListBoxHelpersMoveItemsWithTheirData) {
  CListBox& list = Item<CListBox>(kList);
  CListBoxAdapter adapter(list);
  const std::uintptr_t first = 11;
  const std::uintptr_t second = 22;
  // Each add selects the new item, so after three adds the selection is index 2. The third item
  // carries no data.
  AddListBoxItem("NODEA\\D1", adapter, &first);
  AddListBoxItem("NODEAB\\D2", adapter, &second);
  AddListBoxItem("NODEC\\D3", adapter);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetCurSel(), 2);
  EXPECT_EQ(list.GetItemData(1), 22u);

  // IsNodeListed compares the node part before the backslash without regard to case and shows this
  // box on a match. "NODE" matches nothing, so only one box is queued.
  ui_.ExpectBox("Node already used for this Remote Copy Set", IDOK, "Lun validataion");
  EXPECT_EQ(IsNodeListed(adapter, "nodea"), 1);
  EXPECT_EQ(IsNodeListed(adapter, "NODE"), 0);

  list.SetCurSel(0);
  CString text;
  std::uintptr_t data = 0;
  // Takes out the selected item and returns its text and data. The selection stays at index 0,
  // which now holds the former second item.
  TakeListBoxSelection(text, adapter, &data);
  EXPECT_EQ(text, "NODEA\\D1");
  EXPECT_EQ(data, 11u);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetCurSel(), 0);
  list.GetText(0, text);
  EXPECT_EQ(text, "NODEAB\\D2");
  // NODEAB does not count as NODEA, because the whole node part is compared, not a prefix.
  EXPECT_EQ(IsNodeListed(adapter, "NODEA"), 0);
}

TEST_F(ControlAdapters, ComboAndCheckBoxGiveOnlyChangedValues) {
  CComboBox& combo = Item<CComboBox>(kCombo);
  for (const char* text : {"ENABLE", "DISABLE"}) combo.AddString(text);
  CButton& check = Item<CButton>(kCheck);
  CComboBoxAdapter combo_adapter(combo);
  CCheckBoxAdapter check_adapter(check);

  CString changed;
  combo.SetCurSel(1);
  // Output is given only when the combo differs from the given value, compared without regard to
  // case. "disable" against DISABLE gives nothing, and "enable" gives the combo's own text.
  GetComboChange("disable", combo_adapter, changed);
  EXPECT_EQ(changed, "");
  GetComboChange("enable", combo_adapter, changed);
  EXPECT_EQ(changed, "DISABLE");

  changed = "";
  check.SetCheck(BST_CHECKED);
  // The box state is compared, without regard to case, with the word given. A change is reported
  // in lower case as "enable" or "disable".
  GetCheckSwitch("ENABLE", check_adapter, changed);
  EXPECT_EQ(changed, "");
  GetCheckSwitch("disable", check_adapter, changed);
  EXPECT_EQ(changed, "enable");
  check.SetCheck(BST_UNCHECKED);
  GetCheckSwitch("enable", check_adapter, changed);
  EXPECT_EQ(changed, "disable");

  // A check box taken by its id reads as the box does; a missing item or one that is no
  // button reads as off.
  check.SetCheck(BST_CHECKED);
  EXPECT_EQ(CCheckBoxAdapter(dialog_.GetDlgItem(kCheck)).GetCheck(), 1);
  EXPECT_EQ(CCheckBoxAdapter(dialog_.GetDlgItem(4242)).GetCheck(), 0);
  EXPECT_EQ(CCheckBoxAdapter(dialog_.GetDlgItem(kList)).GetCheck(), 0);
}

TEST_F(ControlAdapters, DialogItemsShowAndEnableByIdAndPassOverMissingOnes) {
  CDialogItemsAdapter items(dialog_);
  // Id 4242 is not in the dialog; show and enable calls on it pass over it quietly.
  ShowDlgItem(items, kEdit, 0);
  EnableDlgItem(items, kCheck, 0);
  ShowDlgItem(items, 4242, 0);
  EnableDlgItem(items, 4242, 1);
  EXPECT_FALSE(dialog_.GetDlgItem(kEdit)->IsWindowVisible());
  EXPECT_FALSE(dialog_.GetDlgItem(kCheck)->IsWindowEnabled());
  ShowDlgItem(items, kEdit, 1);
  EnableDlgItem(items, kCheck, 1);
  EXPECT_TRUE(dialog_.GetDlgItem(kEdit)->IsWindowVisible());
  EXPECT_TRUE(dialog_.GetDlgItem(kCheck)->IsWindowEnabled());
}

}  // namespace
