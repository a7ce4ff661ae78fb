#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include "tests/platform/ui/ExampleResources.h"
#include "tests/support/ui/DialogLayout.h"
#include "tests/support/ui/ModalScript.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestHooks.h"

namespace {

using vrel::test::Click;
using vrel::test::ModalScript;
using vrel::test::ScriptedUi;
using vrel::test::Type;

// A dialog with members bound to every kind of control, counting the notifications it gets.
class CExampleDlg : public CDialog {
 public:
  // The template id passed here is the one DoModal looks up.
  CExampleDlg() : CDialog(example::kDialog) {}

  CString m_host;
  // The default of 8 is what the count edit shows, and what is kept when its text cannot be read.
  UINT m_count = 8;
  // A radio member holds the index within its group: 0 selects 1011, 1 selects 1012 and 2 selects
  // 1013.
  int m_kind = 2;
  int m_view = 0;
  int m_autospare = 0;
  // "9600" is item 2 of the template's list, so initialisation selects index 2.
  CString m_baud = "9600";
  CEdit m_password;
  // These counters are incremented by the message handlers, so the tests can check which actions
  // notify.
  int host_changes = 0;
  int autospare_clicks = 0;
  int kind_clicks = 0;
  int baud_changes = 0;

  // DDV_MaxChars after the host text limits typing to 16 characters. DDV_MinMaxUInt runs after the
  // count is stored, so an out-of-range value is already in m_count when it is refused. DDX_Radio
  // is given the first id of each group.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1254, m_password);
    DDX_Text(dx, 1008, m_host);
    DDV_MaxChars(dx, m_host, 16);
    DDX_Text(dx, 1009, m_count);
    DDV_MinMaxUInt(dx, m_count, 1, 2048);
    DDX_Radio(dx, 1011, m_kind);
    DDX_Radio(dx, 1165, m_view);
    DDX_Check(dx, 1020, m_autospare);
    DDX_CBString(dx, 1003, m_baud);
  }

  // The map chains to CDialog's map and is built once, as a static.
  const vrel::ui::MessageMap& GetMessageMap() const override {
    using namespace vrel::ui;
    static const MessageMap map(&CDialog::GetMessageMap(), {
                                                               on::Control(EN_CHANGE, 1008, &CExampleDlg::OnChangeHost),
                                                               on::Command(1020, &CExampleDlg::OnAutospare),
                                                               on::Command(1012, &CExampleDlg::OnKind),
                                                               on::Control(CBN_SELCHANGE, 1003, &CExampleDlg::OnBaud),
                                                           });
    return map;
  }

  void OnChangeHost() { ++host_changes; }
  void OnAutospare() { ++autospare_clicks; }
  void OnKind() { ++kind_clicks; }
  void OnBaud() { ++baud_changes; }
};

class DialogTest : public ::testing::Test {
 protected:
  // The templates resolve only while these resources are installed.
  void SetUp() override { vrel::res::SetResources(&example::Resources()); }
  void TearDown() override { vrel::res::SetResources(nullptr); }

  // A missing control fails the test here but null is still returned, so callers that use the
  // pointer assert first.
  template <class T>
  T* Item(CWnd& dialog, int id) {
    auto* item = dynamic_cast<T*>(dialog.GetDlgItem(id));
    EXPECT_NE(item, nullptr) << "control " << id;
    return item;
  }

  ScriptedUi ui_;
};

// Builds the dialog without running it modally and checks ids, parents, placement in dialog units
// and visibility.
TEST_F(DialogTest, TemplateBuildsControlsByIdInDialogUnits) {
  CExampleDlg dialog;
  ASSERT_TRUE(dialog.Create(example::kDialog));
  EXPECT_EQ(dialog.GetDlgItem(9999), nullptr);
  CEdit* host = Item<CEdit>(dialog, 1008);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetDlgCtrlID(), 1008);
  EXPECT_EQ(host->GetParent(), &dialog);
  Item<CButton>(dialog, 1004);
  Item<CComboBox>(dialog, 1003);
  Item<CListBox>(dialog, 1284);

  // Units come from the dialog's font, so the pixel sizes follow that font.
  vrel::ui::DialogUnits units = vrel::ui::DialogUnitsOf(dialog.GetWidget()->font());
  CRect place;
  host->GetWindowRect(&place);
  // Only the top-left corner is converted, which is enough to compare left and width.
  dialog.ScreenToClient(reinterpret_cast<POINT*>(&place.left));
  const QRect expected = units.ToPixels(60, 7, 100, 12);
  EXPECT_EQ(place.left, expected.left());
  EXPECT_EQ(place.Width(), expected.width());
  EXPECT_EQ(dialog.GetWidget()->size(), units.ToPixels(220, 150));
  // A combo box's template height holds its dropped list: closed, it is one line high.
  CRect combo;
  dialog.GetDlgItem(1003)->GetWindowRect(&combo);
  EXPECT_EQ(combo.Height(), dialog.GetDlgItem(1003)->GetWidget()->sizeHint().height());
  // The closed combo must be well under half of what its full template height would give.
  EXPECT_LT(combo.Height(), units.ToPixels(60, 60).height() / 2);

  // The hidden separator stays hidden; the label's mnemonic leads to the edit after it.
  EXPECT_FALSE(dialog.GetDlgItem(1256)->GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(host->GetStyle() & WS_VISIBLE);
  auto labels = dialog.GetWidget()->findChildren<QLabel*>();
  ASSERT_FALSE(labels.isEmpty());
  EXPECT_EQ(labels.front()->buddy(), host->GetWidget());
  // The template's initial combo items; the initialisation selected the member's text.
  auto* baud = Item<CComboBox>(dialog, 1003);
  // The template fills 4 items, and the match with "9600" selects index 2.
  EXPECT_EQ(baud->GetCount(), 4);
  EXPECT_EQ(baud->GetCurSel(), 2);
  dialog.DestroyWindow();
}

// Members go into the controls on Create, and UpdateData(TRUE) brings the edited values back.
TEST_F(DialogTest, DataExchangeRoundTrip) {
  CExampleDlg dialog;
  dialog.m_host = "srv1";
  dialog.m_kind = 1;
  dialog.m_view = 1;
  dialog.m_autospare = 1;
  dialog.m_baud = "19200";
  ASSERT_TRUE(dialog.Create(example::kDialog));

  CString text;
  dialog.GetDlgItemText(1008, text);
  EXPECT_EQ(text, "srv1");
  dialog.GetDlgItemText(1009, text);
  EXPECT_EQ(text, "8");
  // m_kind 1 checks the second radio, 1012, and m_view 1 checks 1166.
  EXPECT_EQ(dialog.GetCheckedRadioButton(1011, 1013), 1012);
  EXPECT_EQ(dialog.GetCheckedRadioButton(1165, 1166), 1166);
  EXPECT_EQ(dialog.IsDlgButtonChecked(1020), 1u);
  // "19200" is item 3.
  EXPECT_EQ(Item<CComboBox>(dialog, 1003)->GetCurSel(), 3);
  EXPECT_NE(dialog.m_password.m_hWnd, nullptr);
  EXPECT_EQ(dialog.GetDlgItem(1254), &dialog.m_password);

  dialog.SetDlgItemText(1008, "host7");
  // The surrounding spaces are accepted, and 2048 passes because the upper bound is inclusive.
  dialog.SetDlgItemText(1009, " 2048 ");
  Click(dialog, 1011);
  Click(dialog, 1165);
  // Clicking the checked box clears it, so m_autospare reads back as 0.
  Click(dialog, 1020);
  Item<CComboBox>(dialog, 1003)->SetCurSel(0);
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.m_host, "host7");
  EXPECT_EQ(dialog.m_count, 2048u);
  EXPECT_EQ(dialog.m_kind, 0);
  EXPECT_EQ(dialog.m_view, 0);
  EXPECT_EQ(dialog.m_autospare, 0);
  // Item 0 of the list is "2400".
  EXPECT_EQ(dialog.m_baud, "2400");
  dialog.DestroyWindow();
  // Destroying the dialog also detaches the control bound by DDX_Control.
  EXPECT_EQ(dialog.m_password.m_hWnd, nullptr);
}

// "0" and "2049" are readable but out of range, so they get the range text and are stored. "-3",
// "12x" and "" are not positive integers, so they get the plain text and m_count keeps 8.
TEST_F(DialogTest, ValidationRefusesWithTheFrameworkText) {
  // A value out of range has been stored before the range check refuses it; one that
  // cannot be read leaves the member alone.
  struct Case {
    const char* count;
    const char* box;
    UINT member;
  };
  const Case cases[] = {
      {"0", "Please enter a positive integer between 1 and 2048.", 0},
      {"2049", "Please enter a positive integer between 1 and 2048.", 2049},
      {"-3", "Please enter a positive integer.", 8},
      {"12x", "Please enter a positive integer.", 8},
      {"", "Please enter a positive integer.", 8},
  };
  for (const Case& c : cases) {
    CExampleDlg dialog;
    ASSERT_TRUE(dialog.Create(example::kDialog));
    dialog.SetDlgItemText(1009, c.count);
    ui_.ExpectBox(c.box);
    EXPECT_FALSE(dialog.UpdateData(TRUE)) << c.count;
    EXPECT_EQ(dialog.m_count, c.member) << c.count;
    // The refused edit has the focus and its text selected.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(dialog.GetDlgItem(1009)->GetWidget())->selectedText() == QString(c.count).trimmed() ||
                QString(c.count).isEmpty());
    // Each refusal box is an OK box with the exclamation icon.
    EXPECT_EQ(ui_.Boxes().back().type, MB_OK | MB_ICONEXCLAMATION);
    dialog.DestroyWindow();
  }
}

TEST_F(DialogTest, MaxCharsLimitsTypingAndRefusesLongerText) {
  CExampleDlg dialog;
  ASSERT_TRUE(dialog.Create(example::kDialog));
  dialog.SetDlgItemText(1008, "");
  // 17 characters are typed and 16 are kept, because of DDV_MaxChars.
  Type(dialog, 1008, "abcdefghijklmnopq");
  CString text;
  dialog.GetDlgItemText(1008, text);
  EXPECT_EQ(text, "abcdefghijklmnop");
  dialog.DestroyWindow();
}

// Only 1012 is mapped to OnKind, so kind_clicks counts clicks on that button alone.
TEST_F(DialogTest, RadioGroupChecksOneAndSetCheckDoesNotNotify) {
  CExampleDlg dialog;
  ASSERT_TRUE(dialog.Create(example::kDialog));
  Click(dialog, 1012);
  EXPECT_EQ(dialog.kind_clicks, 1);
  EXPECT_EQ(dialog.GetCheckedRadioButton(1011, 1013), 1012);
  EXPECT_FALSE(dialog.IsDlgButtonChecked(1013));
  // The other group keeps its choice.
  EXPECT_TRUE(dialog.IsDlgButtonChecked(1165));
  // Clicking the checked one keeps it checked and notifies again.
  Click(dialog, 1012);
  EXPECT_TRUE(dialog.IsDlgButtonChecked(1012));
  EXPECT_EQ(dialog.kind_clicks, 2);
  // SetCheck sends nothing and changes only that button.
  Item<CButton>(dialog, 1012)->SetCheck(BST_UNCHECKED);
  Item<CButton>(dialog, 1013)->SetCheck(BST_CHECKED);
  EXPECT_EQ(dialog.kind_clicks, 2);
  // SetCheck does not clear the group's other buttons; 1011 is unchecked only because it was never
  // checked.
  EXPECT_FALSE(dialog.IsDlgButtonChecked(1011));
  dialog.DestroyWindow();
}

TEST_F(DialogTest, CheckBoxNotifiesOnlyWhenClicked) {
  CExampleDlg dialog;
  ASSERT_TRUE(dialog.Create(example::kDialog));
  auto* box = Item<CButton>(dialog, 1020);
  box->SetCheck(BST_CHECKED);
  EXPECT_EQ(box->GetCheck(), BST_CHECKED);
  EXPECT_EQ(dialog.autospare_clicks, 0);
  // Click toggles the checked box off and sends the command.
  box->Click();
  EXPECT_EQ(box->GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(dialog.autospare_clicks, 1);
  // A disabled box cannot be clicked.
  box->EnableWindow(FALSE);
  box->Click();
  EXPECT_EQ(dialog.autospare_clicks, 1);
  dialog.DestroyWindow();
}

// The edit notifies on every SetWindowText, even with unchanged text, once per typed character and
// once per ReplaceSel.
TEST_F(DialogTest, EditSendsChangeOnSetWindowTextAndTyping) {
  CExampleDlg dialog;
  ASSERT_TRUE(dialog.Create(example::kDialog));
  int after_init = dialog.host_changes;
  EXPECT_EQ(after_init, 1);  // the data exchange of the initialisation
  dialog.GetDlgItem(1008)->SetWindowText("abc");
  EXPECT_EQ(dialog.host_changes, after_init + 1);
  dialog.GetDlgItem(1008)->SetWindowText("abc");
  EXPECT_EQ(dialog.host_changes, after_init + 2);
  Type(dialog, 1008, "de");
  EXPECT_EQ(dialog.host_changes, after_init + 4);
  Item<CEdit>(dialog, 1008)->SetSel(0, -1);
  Item<CEdit>(dialog, 1008)->ReplaceSel("x");
  EXPECT_EQ(dialog.host_changes, after_init + 5);
  CString text;
  dialog.GetDlgItemText(1008, text);
  EXPECT_EQ(text, "x");
  // The password edit hides its text but gives it back.
  dialog.m_password.SetWindowText("secret");
  dialog.m_password.GetWindowText(text);
  EXPECT_EQ(text, "secret");
  EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.m_password.GetWidget())->echoMode(), QLineEdit::Password);
  dialog.DestroyWindow();
}

// The sorted list orders without regard to case and puts a new item after the equal ones, so
// "BETA" follows "beta". Each AddString returns the item's position: beta 0, Alpha 0, gamma 2,
// alpha2 1, BETA 3.
TEST_F(DialogTest, SortedListBoxOrderAndSearch) {
  CExampleDlg dialog;
  ASSERT_TRUE(dialog.Create(example::kDialog));
  auto* list = Item<CListBox>(dialog, 1284);
  EXPECT_EQ(list->AddString("beta"), 0);
  EXPECT_EQ(list->AddString("Alpha"), 0);
  EXPECT_EQ(list->AddString("gamma"), 2);
  EXPECT_EQ(list->AddString("alpha2"), 1);
  EXPECT_EQ(list->AddString("BETA"), 3);
  const char* expected[] = {"Alpha", "alpha2", "beta", "BETA", "gamma"};
  ASSERT_EQ(list->GetCount(), 5);
  for (int i = 0; i < 5; ++i) {
    CString text;
    list->GetText(i, text);
    EXPECT_EQ(text, expected[i]) << i;
  }
  // InsertString never sorts.
  EXPECT_EQ(list->InsertString(0, "zeta"), 0);
  // After "zeta" goes in at 0, the order is zeta, Alpha, alpha2, beta, BETA, gamma. A case-blind
  // prefix search from the start finds 1, and a search starting after 1 finds 2.
  EXPECT_EQ(list->FindString(-1, "ALP"), 1);
  EXPECT_EQ(list->FindString(1, "alp"), 2);
  EXPECT_EQ(list->FindStringExact(-1, "alpha"), 1);
  EXPECT_EQ(list->FindString(-1, "delta"), LB_ERR);
  EXPECT_EQ(list->SendMessage(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("gam")), 5);
  EXPECT_EQ(list->GetCurSel(), LB_ERR);
  EXPECT_EQ(list->SetCurSel(2), 2);
  EXPECT_EQ(list->GetCurSel(), 2);
  list->SetItemData(2, 77);
  EXPECT_EQ(list->GetItemData(2), 77u);
  // DeleteString returns the count left and clears the selection that was on the deleted item.
  EXPECT_EQ(list->DeleteString(2), 5);
  EXPECT_EQ(list->GetCurSel(), LB_ERR);
  // An index past the end gives LB_ERR.
  EXPECT_EQ(list->DeleteString(9), LB_ERR);
  dialog.DestroyWindow();
}

// Items 0 to 3 are 2400, 4800, 9600 and 19200. SetCurSel does not notify, but the activated signal
// a user's choice raises does.
TEST_F(DialogTest, ComboSelectionNotifiesOnlyForTheUser) {
  CExampleDlg dialog;
  ASSERT_TRUE(dialog.Create(example::kDialog));
  auto* combo = Item<CComboBox>(dialog, 1003);
  EXPECT_EQ(combo->SetCurSel(1), 1);
  EXPECT_EQ(dialog.baud_changes, 0);
  CString text;
  combo->GetWindowText(text);
  EXPECT_EQ(text, "4800");
  auto* widget = static_cast<QComboBox*>(combo->GetWidget());
  widget->setCurrentIndex(2);
  emit widget->activated(2);
  EXPECT_EQ(dialog.baud_changes, 1);
  EXPECT_EQ(combo->GetCurSel(), 2);
  // "19" is a prefix of item 3.
  EXPECT_EQ(combo->SelectString(-1, "19"), 3);
  // An out-of-range selection returns CB_ERR, clears the selection and empties the shown text.
  EXPECT_EQ(combo->SetCurSel(7), CB_ERR);
  EXPECT_EQ(combo->GetCurSel(), CB_ERR);
  combo->GetWindowText(text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(combo->AddString("1200"), 4);  // no CBS_SORT: at the end
  combo->GetLBText(4, text);
  EXPECT_EQ(text, "1200");
  dialog.DestroyWindow();
}

TEST_F(DialogTest, LayoutCheckFindsOverlapsCutTextAndControlsOutside) {
  // The combo's dropped list, the group box round its radio and the hidden label are no
  // faults; the two edits overlap, the button's text is cut, OK leaves the dialog.
  CDialog dialog(example::kFaultyLayout);
  ASSERT_TRUE(dialog.Create(example::kFaultyLayout));
  const std::vector<std::string> faults = vrel::test::DialogLayoutFaults(dialog.GetWidget());
  // Exactly three faults must be found, so none of the allowed overlaps may be reported.
  ASSERT_EQ(faults.size(), 3u) << ::testing::PrintToString(faults);
  EXPECT_THAT(faults, ::testing::UnorderedElementsAre(::testing::HasSubstr("control 1008 overlaps control 1009"),
                                                      ::testing::HasSubstr("\"&Detect Subsystems\": text needs"),
                                                      ::testing::HasSubstr("\"OK\": leaves the dialog")));
  dialog.DestroyWindow();
  CExampleDlg clean;
  ASSERT_TRUE(clean.Create(example::kDialog));
  EXPECT_THAT(vrel::test::DialogLayoutFaults(clean.GetWidget()), ::testing::IsEmpty());
  clean.DestroyWindow();
}

// A text control shows its line whole: built from a template that gives it less height, and
// after its font grows taller than the dialog's (as a fixed-pitch value line's may be).
TEST_F(DialogTest, TextControlsAreAsHighAsTheLineOfTheirFont) {
  CDialog dialog(example::kTextLines);
  ASSERT_TRUE(dialog.Create(example::kTextLines));
  EXPECT_THAT(vrel::test::DialogLayoutFaults(dialog.GetWidget()), ::testing::IsEmpty()) << "built";
  QFont taller = dialog.GetWidget()->font();
  taller.setPointSizeF(taller.pointSizeF() * 2);
  // The three text controls and OK get the doubled font, and their height must grow with its line.
  for (int id : {1090, 1091, 1092, IDOK}) dialog.GetDlgItem(id)->GetWidget()->setFont(taller);
  EXPECT_THAT(vrel::test::DialogLayoutFaults(dialog.GetWidget()), ::testing::IsEmpty()) << "font grown";
  dialog.DestroyWindow();
}

// ModalScript runs the lambda when a dialog with this template opens. OK saves the data, so the
// members change, and the window is gone once DoModal returns.
TEST_F(DialogTest, ModalDialogEndsThroughTheHook) {
  ModalScript script;
  script.Expect(example::kDialog, [](CDialog& dialog) {
    dialog.SetDlgItemText(1008, "host9");
    Click(dialog, 1011);
    Click(dialog, IDOK);
  });
  CExampleDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_host, "host9");
  EXPECT_EQ(dialog.m_kind, 0);
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

// The four scripts serve the four dialogs in order. EndDialog passes any code through. Cancel
// saves nothing, so m_host stays empty. A refused OK keeps the value stored before the range
// check, and closing the window then gives IDCANCEL. A dialog the script leaves open ends with -1.
TEST_F(DialogTest, ModalEndCodes) {
  ModalScript script;
  script.Expect(example::kDialog, [](CDialog& dialog) { dialog.EndDialog(12325); })
      .Expect(example::kDialog, [](CDialog& dialog) {
        dialog.SetDlgItemText(1008, "changed");
        Click(dialog, IDCANCEL);
      })
      .Expect(example::kDialog, [this](CDialog& dialog) {
        // OK with a refused value keeps the dialog open; the script then cancels.
        dialog.SetDlgItemText(1009, "5000");
        ui_.ExpectBox("Please enter a positive integer between 1 and 2048.");
        Click(dialog, IDOK);
        EXPECT_TRUE(dialog.GetWidget()->isVisible());
        dialog.GetWidget()->close();
      })
      .Expect(example::kDialog, [](CDialog&) {});
  CExampleDlg first;
  EXPECT_EQ(first.DoModal(), 12325);
  CExampleDlg second;
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  EXPECT_EQ(second.m_host, "");
  CExampleDlg third;
  EXPECT_EQ(third.DoModal(), IDCANCEL);
  EXPECT_EQ(third.m_count, 5000u);
  CExampleDlg left_open;
  EXPECT_EQ(left_open.DoModal(), -1);
}

// Without template 4242, DoModal gives -1 and Create gives FALSE.
TEST_F(DialogTest, MissingTemplateFails) {
  CDialog dialog(4242);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_FALSE(dialog.Create(4242));
}

// Boxes go to the ScriptedUi, which records their type and owner. A box without a caption gets the
// app name, and the script decides each answer.
TEST_F(DialogTest, MessageBoxGoesToTheUiService) {
  CExampleDlg dialog;
  ASSERT_TRUE(dialog.Create(example::kDialog));
  ui_.SetAppName("Oriel");
  ui_.ExpectBox("Delete it?", IDNO, "Question").ExpectBox("Plain", IDOK, "Oriel");
  EXPECT_EQ(dialog.MessageBox("Delete it?", "Question", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(dialog.MessageBox("Plain"), IDOK);
  ASSERT_EQ(ui_.Boxes().size(), 2u);
  EXPECT_TRUE(ui_.Boxes()[0].owned);
  EXPECT_EQ(ui_.Boxes()[0].type, MB_YESNO | MB_ICONQUESTION);
  dialog.DestroyWindow();
}

// The picture is written to VREL_UI_PICTURE_DIR.
TEST_F(DialogTest, DialogSavedAsPicture) {
  CExampleDlg dialog;
  dialog.m_host = "srv1";
  ASSERT_TRUE(dialog.Create(example::kDialog));
  dialog.GetWidget()->show();
  Item<CListBox>(dialog, 1284)->AddString("DISK10000");
  QPixmap picture = dialog.GetWidget()->grab();
  ASSERT_FALSE(picture.isNull());
  QString path = QDir(QStringLiteral(VREL_UI_PICTURE_DIR)).filePath(QStringLiteral("example_dialog.png"));
  EXPECT_TRUE(picture.save(path, "PNG"));
  EXPECT_TRUE(QFile::exists(path));
  dialog.DestroyWindow();
}

}  // namespace

namespace {

// Description and pattern strings alternate between bars. A description that already holds its
// pattern is kept as is. Otherwise the patterns are added in parentheses, with spaces in place of
// semicolons. An empty string gives no filters.
TEST(FileDialogTest, FrameworkFiltersBecomeQtNameFilters) {
  EXPECT_EQ(vrel::ui::NameFilters("Config Files (*.cfg)|*.cfg||"), QStringList{"Config Files (*.cfg)"});
  EXPECT_EQ(vrel::ui::NameFilters("Images|*.img;*.bin|All Files (*.*)|*.*||"),
            (QStringList{"Images (*.img *.bin)", "All Files (*.*)"}));
  EXPECT_TRUE(vrel::ui::NameFilters("").isEmpty());
}

// File dialogs are scripted under id 0. The first script accepts a chosen file and the second
// rejects, which leaves the path empty.
TEST(FileDialogTest, ChosenFileThroughTheHook) {
  vrel::test::TempFolder folder;
  QString chosen = QDir(QString::fromStdString(folder.Path())).filePath(QStringLiteral("saved.cfg"));
  vrel::test::ModalScript script;
  script.Expect(0, [&chosen](CDialog& dialog) {
    QFileDialog* files = static_cast<CFileDialog&>(dialog).GetFileDialog();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->nameFilters(), QStringList{"Config Files (*.cfg)"});
    files->selectFile(chosen);
    static_cast<QDialog*>(files)->accept();
  });
  script.Expect(0, [](CDialog& dialog) { static_cast<CFileDialog&>(dialog).GetFileDialog()->reject(); });
  // The save dialog takes its title "saved" and extension "cfg" from the chosen path.
  CFileDialog save(FALSE, "cfg", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Config Files (*.cfg)|*.cfg||");
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.GetFileName(), "saved.cfg");
  EXPECT_EQ(save.GetFileExt(), "cfg");
  EXPECT_EQ(save.GetFileTitle(), "saved");
  CFileDialog cancelled(TRUE);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.GetPathName(), "");
}

// A picture static shows the icon or bitmap its text names, an icon with its magenta clear;
// a name the resources lack leaves it empty.
TEST(StaticPictureTest, ShowsTheNamedResource) {
  vrel::test::TempFolder folder;
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 255));
  for (int y = 8; y < 24; ++y) {
    for (int x = 8; x < 24; ++x) image.setPixelColor(x, y, QColor(0, 128, 0));
  }
  const std::string path = folder.File("picture.bmp");
  ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
  vrel::res::ResourceSet set;
  // The text "#5" names icon 5 and "#7" names bitmap 7. No resource 6 exists, so the control with
  // "#6" stays empty.
  set.icons = {{5, path.c_str()}};
  set.bitmaps = {{7, path.c_str()}};
  vrel::res::SetResources(&set);
  using vrel::res::ControlKind;
  const vrel::res::DialogTemplate form{900, "Pictures", 120, 40,
                                       {{11, ControlKind::Static, "#5", 5, 5, 20, 20, SS_ICON},
                                        {12, ControlKind::Static, "#6", 30, 5, 20, 20, SS_ICON},
                                        {13, ControlKind::Static, "#7", 55, 5, 20, 20, SS_BITMAP}}};
  QWidget host;
  // The controls are built into a plain widget, and CWnd::FromWidget finds the window that wraps
  // it.
  vrel::ui::BuildControls(form, &host);
  auto picture = [&](int id) {
    QLabel* label = dynamic_cast<QLabel*>(CWnd::FromWidget(&host)->GetDlgItem(id)->GetWidget());
    return label ? label->pixmap().toImage() : QImage();
  };
  const QImage icon = picture(11);
  ASSERT_EQ(icon.size(), QSize(32, 32));
  // The icon's magenta border becomes transparent, while the bitmap checked below keeps its
  // magenta.
  EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0) << "magenta is the icon's clear part";
  EXPECT_EQ(icon.pixelColor(16, 16), QColor(0, 128, 0));
  EXPECT_TRUE(picture(12).isNull());
  EXPECT_EQ(picture(13).pixelColor(0, 0), QColor(255, 0, 255)) << "a bitmap keeps its colours";
  vrel::res::SetResources(nullptr);
}

}  // namespace
