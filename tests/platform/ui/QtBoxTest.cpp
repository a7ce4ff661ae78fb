// The Qt service's boxes: where they open (above and centred on the window they belong to)
// and how they show their text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <string>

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

// The part of the label the box shows: within its window, and within the view the text
// scrolls in, if it scrolls, to the label's full height.
QRect ShownPartOf(const QLabel& label, const QMessageBox& box) {
  const QRect window(QPoint(), box.windowHandle()->size());
  const QRect placed(label.mapTo(&box, QPoint()), label.size());
  auto* view = qobject_cast<QScrollArea*>(label.parentWidget()->parentWidget());
  if (!view) return placed & window;
  const QRect seen(view->viewport()->mapTo(&box, QPoint()), view->viewport()->size());
  EXPECT_TRUE(window.contains(seen));
  return QRect(placed.x(), placed.y(), (placed & seen).width(), placed.height());
}

// A box is as wide as its longest line, up to 2/3 of the screen with its icon and margins (wider
// than the message box makes itself on a desktop's screen), a line's tabs measured where the
// label puts them; a longer line wraps at the box's width, inside a path too. Text that would
// make the box taller than the screen scrolls within it, above its buttons. Every line the box
// shows lies whole within it, as shown: once the window is up and its events are handled (the
// message box sizes itself again then).
TEST_F(QtBoxTest, LongLinesAreShownWholeAndWrapAtTheBoxWidth) {
  struct Case {
    const char* picture;
    std::string text;
    bool wraps;
    // A style change (of the desktop's theme, say) lays the message box out afresh.
    bool restyled = false;
  };
  const std::string folder =
      "/mnt/windows-installations/second-building/server-room-two/exports/taken-by-the-night-shift/"
      "before-the-update-of-the-adapter-drivers/registry-of-the-file-server-with-both-adapter-families";
  // A name wider than the box, with no place to break it between words.
  const std::string name = "registry_of_the_file_server_with_both_adapter_families_taken_by_the_night_shift_";
  // Short words at every other tab stop: a row breaks after a pair of tabs that reach past the
  // box's width when the row is shown alone.
  std::string units = "Units:";
  for (int unit = 101; unit <= 112; ++unit) units += "\t\tD" + std::to_string(unit) + "\t\tmirror\t\tnormal";
  std::string devices = "Devices found on the bus:";
  for (int device = 0; device < 120; ++device) {
    devices += "\n  DISK" + std::to_string(10000 + device * 100) + "   port " + std::to_string(device / 8 + 1) +
               "   target " + std::to_string(device % 8) + "   18.2 GB";
  }
  const Case cases[] = {
      {"box_short.png",
       "The file /home/operator/configurations/subsystem-building-one-2024-05-17.cfg is incomplete: it was cut "
       "short, or a record it counts is missing. The views show what could be read.",
       false},
      {"box_wrapped.png",
       "The registry file " + folder + "/registry.reg cannot be used: it is marked as UTF-16 text, but it holds an "
       "odd number of bytes.",
       true},
      {"box_name.png", "The registry file /exports/" + name + name + name + name + ".reg cannot be used.", true},
      {"box_tabs.png", units, true},
      {"box_tall.png", devices, false},
      {"box_tall_restyled.png", devices, false, true},
  };
  for (const Case& c : cases) {
    bool answered = false;
    AnswerNextBox([&](QMessageBox& box) {
      answered = true;
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
      QCoreApplication::processEvents();
      if (c.restyled) {
        QEvent restyle(QEvent::StyleChange);
        QCoreApplication::sendEvent(&box, &restyle);
        QCoreApplication::processEvents();
      }
      const QPixmap picture = box.grab();
      EXPECT_TRUE(picture.save(QDir(QStringLiteral(VREL_UI_PICTURE_DIR)).filePath(QString::fromLatin1(c.picture))));
      auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      ASSERT_NE(label, nullptr);
      const QRect screen = box.screen()->availableGeometry();
      EXPECT_LE(box.frameGeometry().width(), screen.width() * 2 / 3) << c.picture;
      EXPECT_TRUE(screen.contains(box.frameGeometry()))
          << c.picture << ": " << box.width() << " x " << box.height() << " px";
      const QAbstractButton* ok = box.button(QMessageBox::Ok);
      ASSERT_NE(ok, nullptr);
      const QRect ok_shown(ok->mapToGlobal(QPoint()), ok->size());
      EXPECT_TRUE(screen.contains(ok_shown) && box.geometry().contains(ok_shown)) << c.picture;
      const QRect shown = ShownPartOf(*label, box);
      // The label's text laid out as the label lays it out.
      QTextDocument laid_out;
      laid_out.setDefaultFont(label->font());
      laid_out.setDocumentMargin(0);
      laid_out.setHtml(label->text());
      if (label->wordWrap()) laid_out.setTextWidth(label->contentsRect().width());
      EXPECT_EQ(laid_out.toPlainText().remove(QChar::LineFeed).toStdString(),
                QString::fromStdString(c.text).remove(QChar::LineFeed).toStdString());
      EXPECT_LE(laid_out.size().height(), shown.height()) << c.picture;
      int lines = 0;
      for (QTextBlock block = laid_out.begin(); block.isValid(); block = block.next()) {
        for (int n = 0; n < block.layout()->lineCount(); ++n, ++lines) {
          const QTextLine line = block.layout()->lineAt(n);
          EXPECT_LE(line.naturalTextWidth(), shown.width())
              << block.text().mid(line.textStart(), line.textLength()).toStdString();
        }
      }
      const auto written = static_cast<int>(std::count(c.text.begin(), c.text.end(), '\n')) + 1;
      EXPECT_EQ(lines > written, c.wraps) << lines << " lines: " << c.picture;
    });
    behind_.MessageBox(c.text.c_str(), "Configure File Open", MB_OK | MB_ICONEXCLAMATION);
    EXPECT_TRUE(answered);
  }
}

}  // namespace
