// The Qt service's boxes: where they open (above and centred on the window they belong to)
// and how they show their text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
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
#include "tests/support/ui/WindowFrame.h"

namespace {

using vrel::test::AwaitFrame;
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

// The window and its frame on the screen.
QRect FrameOf(const QWidget& window) { return window.windowHandle()->frameGeometry(); }

QPoint CentreOf(const QWidget* window) { return FrameOf(*window).center(); }

// The centres of two windows of different sizes may differ by the rounding of a half; under a
// window manager, once it has framed the window.
void ExpectCentredOn(const QWidget* window, const QWidget* owner) {
  ASSERT_TRUE(AwaitFrame(*window));
  const QPoint offset = CentreOf(window) - CentreOf(owner);
  EXPECT_LE(offset.manhattanLength(), 2) << "window at " << FrameOf(*window).x() << "," << FrameOf(*window).y()
                                         << ", owner at " << FrameOf(*owner).x() << "," << FrameOf(*owner).y();
}

class QtBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vrel::res::SetResources(&example::Resources());
    vrel::SetUi(&qt_ui_);
    ASSERT_TRUE(behind_.Create(example::kDialog));
    behind_.GetWidget()->move(40, 30);
    behind_.GetWidget()->show();
    ASSERT_TRUE(AwaitFrame(*behind_.GetWidget()));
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

// The rows of the view's text as it lays them out, each of them checked to lie within its
// width (a tab reaches the next tab stop).
int RowsShownWhole(QPlainTextEdit& view, const std::string& name) {
  const QTextDocument& document = *view.document();
  const qreal width = view.viewport()->width() - 2 * document.documentMargin();
  int rows = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    document.documentLayout()->blockBoundingRect(block);  // lays the block out
    for (int n = 0; n < block.layout()->lineCount(); ++n, ++rows) {
      const QTextLine row = block.layout()->lineAt(n);
      EXPECT_LE(row.naturalTextWidth(), width)
          << name << ": " << block.text().mid(row.textStart(), row.textLength()).toStdString();
    }
  }
  return rows;
}

// The text as the box's view holds it: a CR LF, like a LF, ends a line.
std::string AsShown(std::string text) {
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

// The box's view shows its first row when scrolled to its start, and its last when scrolled
// to its end; it scrolls only when the box would be taller than the screen.
void ExpectEveryRowReached(QPlainTextEdit& view, bool scrolls, const std::string& name) {
  QScrollBar* bar = view.verticalScrollBar();
  EXPECT_EQ(bar->maximum() > 0, scrolls) << name;
  EXPECT_EQ(bar->isVisible(), scrolls) << name;
  QTextCursor cursor(view.document());
  for (const int value : {bar->minimum(), bar->maximum()}) {
    bar->setValue(value);
    QCoreApplication::processEvents();
    cursor.movePosition(value == bar->minimum() ? QTextCursor::Start : QTextCursor::End);
    EXPECT_TRUE(view.viewport()->rect().contains(view.cursorRect(cursor))) << name << " scrolled to " << value;
  }
}

// The part of the box's window that its text view shows: all of it lies within the window.
void ExpectViewWithin(QPlainTextEdit& view, const QMessageBox& box, const std::string& name) {
  const QRect seen(view.viewport()->mapTo(&box, QPoint()), view.viewport()->size());
  EXPECT_TRUE(box.rect().contains(seen)) << name;
}

// The box, frame and all, is within the screen's area and 2/3 of its width; its title bar is
// on the screen and so are its buttons. Under a window manager, once it has framed the box.
void ExpectWithinTheScreen(const QMessageBox& box, const std::string& name) {
  ASSERT_TRUE(AwaitFrame(box)) << name;
  const QRect screen = box.screen()->availableGeometry();
  const QRect frame = FrameOf(box);
  const auto where = [&] {
    return name + ": frame " + std::to_string(frame.width()) + " x " + std::to_string(frame.height()) + " at " +
           std::to_string(frame.x()) + "," + std::to_string(frame.y());
  };
  EXPECT_LE(frame.width(), screen.width() * 2 / 3) << where();
  EXPECT_TRUE(screen.contains(frame)) << where();
  EXPECT_GE(box.geometry().top(), screen.top()) << where() << ": its title bar above the screen";
  for (const QAbstractButton* button : box.buttons()) {
    const QRect shown(button->mapToGlobal(QPoint()), button->size());
    EXPECT_TRUE(screen.contains(shown) && box.geometry().contains(shown))
        << where() << ": " << button->text().toStdString();
  }
}

// The size of the last message box shown, when it was shown.
class SizeAtShow : public QObject {
 public:
  SizeAtShow() { QCoreApplication::instance()->installEventFilter(this); }
  ~SizeAtShow() override { QCoreApplication::instance()->removeEventFilter(this); }
  SizeAtShow(const SizeAtShow&) = delete;
  SizeAtShow& operator=(const SizeAtShow&) = delete;

  QSize size;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box && event->type() == QEvent::Show && !event->spontaneous()) size = box->size();
    return QObject::eventFilter(watched, event);
  }
};

// A box keeps its text as written: its blanks, its breaks (a CR LF is one) and what would be
// markup; a line as wide as the box allows does not wrap.
TEST_F(QtBoxTest, BoxKeepsTheLinesAndBlanksOfItsText) {
  const std::string lines[] = {"The process involves updating, rebooting, and shutting down",
                               "one of your controllers.  The process then updates and reboots your other",
                               "controller.  ", "", "                    Do you <continue> & go on?\t&nbsp;<b>"};
  for (const char* end : {"\n", "\r\n"}) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : end) + line;
    bool answered = false;
    AnswerNextBox([&](QMessageBox& box) {
      answered = true;
      ExpectWithinTheScreen(box, text);
      auto* view = box.findChild<QPlainTextEdit*>();
      ASSERT_NE(view, nullptr) << "the box shows its text in a plain text view";
      EXPECT_EQ(view->toPlainText().toStdString(), AsShown(text)) << "blanks, breaks and marks as written";
      EXPECT_EQ(RowsShownWhole(*view, text), static_cast<int>(std::size(lines)));
      ExpectEveryRowReached(*view, false, text);
    });
    behind_.MessageBox(text.c_str(), "Confirm", MB_YESNO | MB_ICONEXCLAMATION);
    EXPECT_TRUE(answered);
  }
}

// A box is as wide as its longest line, up to 2/3 of the screen with its frame, icon and
// margins (wider than the message box makes itself on a desktop's screen), a line's tabs
// measured where the view puts them; a longer line wraps at the box's width, inside a path too.
// Text that would make the box taller than the screen scrolls within it, above its buttons.
// Every line the box shows lies whole within it, as shown, once the window is up and its events
// are handled, and under a window manager once the manager has framed it; the box keeps the
// size it was shown at.
TEST_F(QtBoxTest, LongLinesAreShownWholeAndWrapAtTheBoxWidth) {
  // The window behind them in the screen's top left corner, frame and all, where a main window
  // may be: the boxes centred on it reach the screen's edges.
  QWindow& corner = *behind_.GetWidget()->windowHandle();
  corner.setFramePosition(corner.screen()->availableGeometry().topLeft());
  ASSERT_TRUE(AwaitFrame(*behind_.GetWidget()));
  ASSERT_EQ(corner.frameGeometry().topLeft(), corner.screen()->availableGeometry().topLeft());
  struct Case {
    const char* picture;
    std::string text;
    bool wraps;
    bool scrolls = false;
    // A style change (of the desktop's theme, say) lays the message box out afresh.
    bool restyled = false;
    // Owned by a window just shown, which a window manager may not have framed yet: the box
    // counts no frame, and is fitted again once it is framed itself.
    bool owner_just_shown = false;
  };
  const std::string folder =
      "/mnt/windows-installations/second-building/server-room-two/exports/taken-by-the-night-shift/"
      "before-the-update-of-the-adapter-drivers/registry-of-the-file-server-with-both-adapter-families";
  // A name wider than the box, with no place to break it between words.
  const std::string name = "registry_of_the_file_server_with_both_adapter_families_taken_by_the_night_shift_";
  // Short words at every other tab stop.
  std::string units = "Units:";
  for (int unit = 101; unit <= 112; ++unit) units += "\t\tD" + std::to_string(unit) + "\t\tmirror\t\tnormal";
  std::string devices = "Devices found on the bus:";
  for (int device = 0; device < 120; ++device) {
    devices += "\n  DISK" + std::to_string(10000 + device * 100) + "   port " + std::to_string(device / 8 + 1) +
               "   target " + std::to_string(device % 8) + "   18.2 GB";
  }
  // 40 wrapped error lines of a controller's reply, with its CR LF line ends.
  std::string errors = "CLI command: set disk10000 transfer_rate_requested=20\n ";
  for (int line = 0; line < 40; ++line) {
    errors += "Error 1041: Invalid transfer rate 20 for DISK" + std::to_string(10000 + line * 100) +
              ": the device takes 5MHZ, 10MHZ or 20MHZ, or asynchronous, as the sheet of the device offers them, "
              "and keeps the rate it had before this command was given, until a rate it takes is set on it or the "
              "controller restarts; the controller's event log holds the time of each refusal\r\n";
  }
  std::string long_line = "The registry file /exports/";
  for (int part = 0; long_line.size() < 100000; ++part) {
    long_line += "part_" + std::to_string(part) + (part % 3 ? "_" : " ");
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
      {"box_tall.png", devices, false, true},
      {"box_tall_restyled.png", devices, false, true, true},
      {"box_errors.png", errors, true, true},
      {"box_long_line.png", long_line, true, true},
      {"box_errors_new_owner.png", errors, true, true, false, true},
  };
  for (const Case& c : cases) {
    CDialog new_owner(example::kDialog);
    CWnd* owner = &behind_;
    if (c.owner_just_shown) {
      ASSERT_TRUE(new_owner.Create(example::kDialog, &behind_));
      new_owner.GetWidget()->show();
      owner = &new_owner;
    }
    bool answered = false;
    const SizeAtShow shown;
    AnswerNextBox([&](QMessageBox& box) {
      answered = true;
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
      ExpectWithinTheScreen(box, c.picture);
      if (!c.owner_just_shown) {
        EXPECT_EQ(box.size(), shown.size) << c.picture << " was fitted again after it was shown";
      }
      if (c.restyled) {
        QEvent restyle(QEvent::StyleChange);
        QCoreApplication::sendEvent(&box, &restyle);
        QCoreApplication::processEvents();
        ExpectWithinTheScreen(box, c.picture);
      }
      const QPixmap picture = box.grab();
      EXPECT_TRUE(picture.save(QDir(QStringLiteral(VREL_UI_PICTURE_DIR)).filePath(QString::fromLatin1(c.picture))));
      auto* view = box.findChild<QPlainTextEdit*>();
      ASSERT_NE(view, nullptr) << "the box shows its text in a plain text view";
      EXPECT_EQ(view->toPlainText().toStdString(), AsShown(c.text)) << c.picture;
      ExpectViewWithin(*view, box, c.picture);
      const int rows = RowsShownWhole(*view, c.picture);
      EXPECT_EQ(rows > view->document()->blockCount(), c.wraps) << rows << " rows: " << c.picture;
      ExpectEveryRowReached(*view, c.scrolls, c.picture);
    });
    owner->MessageBox(c.text.c_str(), "Configure File Open", MB_OK | MB_ICONEXCLAMATION);
    EXPECT_TRUE(answered);
    if (c.owner_just_shown) new_owner.DestroyWindow();
  }
}

}  // namespace
