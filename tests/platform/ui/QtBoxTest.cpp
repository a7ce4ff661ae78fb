// The Qt service's boxes: where they open (above and centred on the window they belong to)
// and how they show their text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <functional>

#include "platform/ui/Dialog.h"
#include "platform/ui/QtUi.h"
#include "platform/ui/TestHooks.h"
#include "tests/platform/ui/ExampleResources.h"
#include "tests/support/ui/ModalScript.h"

namespace {

using vrel::test::ModalScript;

// A dialog that opens a box from its initialisation, before it is shown itself.
class CBoxAtStartDlg : public CDialog {
 public:
  explicit CBoxAtStartDlg(CWnd* parent) : CDialog(example::kDialog, parent) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    MessageBox("Warning : checked before the dialog shows.", "Setup", MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
  }
};

QPoint CentreOf(const QWidget* window) { return window->frameGeometry().center(); }

// The centres of two windows of different sizes may differ by the rounding of a half.
void ExpectCentredOn(const QWidget* window, const QWidget* owner) {
  const QPoint offset = CentreOf(window) - CentreOf(owner);
  EXPECT_LE(offset.manhattanLength(), 2) << "window at " << window->x() << "," << window->y() << ", owner at "
                                         << owner->x() << "," << owner->y();
}

class QtBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vrel::res::SetResources(&example::Resources());
    vrel::SetUi(&qt_ui_);
    ASSERT_TRUE(behind_.Create(example::kDialog));
    behind_.GetWidget()->move(40, 30);
    behind_.GetWidget()->show();
  }
  void TearDown() override {
    behind_.DestroyWindow();
    vrel::SetUi(nullptr);
    vrel::res::SetResources(nullptr);
  }

  // Answers the next box the real service opens, once its window is up, after checking it.
  void AnswerNextBox(std::function<void(QMessageBox&)> check) {
    QTimer::singleShot(0, [check] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      check(*box);
      box->done(QMessageBox::Ok);
    });
  }

  vrel::QtUi qt_ui_;
  CDialog behind_{example::kDialog};
};

TEST_F(QtBoxTest, WindowOpenedUnderAModalOneBelongsToTheModalOne) {
  // The progress box of an operation a modal sheet starts names the window behind the
  // sheet, or none; it opens above the modal window all the same.
  for (CWnd* named_owner : {static_cast<CWnd*>(&behind_), static_cast<CWnd*>(nullptr)}) {
    ModalScript script;
    script.Expect(example::kDialog, [&](CDialog& dialog) {
      EXPECT_EQ(dialog.GetWidget()->parentWidget(), behind_.GetWidget());
      ExpectCentredOn(dialog.GetWidget(), behind_.GetWidget());
      CDialog progress;
      ASSERT_TRUE(progress.Create(example::kDialog, named_owner));
      progress.GetWidget()->show();
      EXPECT_EQ(progress.GetWidget()->parentWidget(), dialog.GetWidget());
      ExpectCentredOn(progress.GetWidget(), dialog.GetWidget());
      progress.DestroyWindow();
      dialog.EndDialog(IDOK);
    });
    CDialog modal(example::kDialog, &behind_);
    modal.DoModal();
  }
}

TEST_F(QtBoxTest, BoxOpenedBeforeItsDialogShowsIsCentredOnTheShownOwner) {
  CBoxAtStartDlg dialog(&behind_);
  bool answered = false;
  AnswerNextBox([&](QMessageBox& box) {
    answered = true;
    EXPECT_EQ(box.parentWidget(), dialog.GetWidget());
    ExpectCentredOn(&box, behind_.GetWidget());
  });
  ASSERT_TRUE(dialog.Create(example::kDialog, &behind_));
  EXPECT_TRUE(answered);
  dialog.DestroyWindow();
}

TEST_F(QtBoxTest, BoxOwnedByTheWindowBehindAModalOneOpensAboveIt) {
  ModalScript script;
  script.Expect(example::kDialog, [&](CDialog& dialog) {
    bool answered = false;
    AnswerNextBox([&](QMessageBox& box) {
      answered = true;
      EXPECT_EQ(box.parentWidget(), dialog.GetWidget());
      ExpectCentredOn(&box, dialog.GetWidget());
    });
    behind_.MessageBox("Working...", "Apply", MB_OK);
    EXPECT_TRUE(answered);
    dialog.EndDialog(IDOK);
  });
  CDialog modal(example::kDialog, &behind_);
  modal.DoModal();
}

TEST_F(QtBoxTest, BoxKeepsTheLinesAndBlanksOfItsText) {
  const QString lines[] = {QStringLiteral("The process involves updating, rebooting, and shutting down"),
                           QStringLiteral("one of your controllers.  The process then updates and reboots your other"),
                           QStringLiteral("controller.  "), QString(), QStringLiteral("                    Do you <continue> & go on?")};
  const QString text = QStringList(std::begin(lines), std::end(lines)).join(QLatin1Char('\n'));
  bool answered = false;
  AnswerNextBox([&](QMessageBox& box) {
    answered = true;
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    QTextDocument shown;
    shown.setDefaultFont(label->font());
    shown.setDocumentMargin(0);  // as the label lays it out
    shown.setHtml(label->text());
    EXPECT_EQ(shown.toPlainText().toStdString(), text.toStdString()) << "blanks, breaks and marks as written";
    // No line of the text breaks where the text does not.
    shown.setTextWidth(label->contentsRect().width());
    shown.size();  // lays the text out
    int drawn = 0;
    for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) drawn += block.layout()->lineCount();
    EXPECT_EQ(drawn, static_cast<int>(std::size(lines)));
  });
  behind_.MessageBox(text.toLatin1().constData(), "Confirm", MB_YESNO | MB_ICONEXCLAMATION);
  EXPECT_TRUE(answered);
}

}  // namespace
