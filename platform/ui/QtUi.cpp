/*
 * Implements the UI service on Qt windows. Every call that needs a parent finds it through
 * OwnerOf, which falls back to the application's active window when the handle names none.
 * MessageBox turns the MB_ flags into a TextBox's icon, buttons and default button, then maps the
 * clicked Qt button back to an ID code. Each modal run (message box, password prompt, sleep)
 * happens while a NestedLoop is held. The status box stays on screen for as long as the caller
 * keeps its unique_ptr, and Sleep on the UI thread runs a local event loop instead of blocking it.
 */
#include "platform/ui/QtUi.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/ui/NestedLoop.h"
#include "platform/ui/Waits.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/Wnd.h"

namespace vrel {

namespace {

using ui::ToQt;

// A null or unknown handle falls back to the application's active window, and whatever is found
// passes through SafeOwner before it becomes a Qt parent.
QWidget* OwnerOf(HWND owner) {
  CWnd* wnd = CWnd::FromHandle(owner);
  if (!wnd) wnd = CWnd::FromWidget(QApplication::activeWindow());
  return ui::SafeOwner(wnd ? wnd->GetWidget() : nullptr);
}

// Only the icon bits of the type are read; a type with no recognised icon gets no icon.
QMessageBox::Icon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONASTERISK:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// A Qt button paired with the ID code MessageBox returns for it; a list's order is the order
// MB_DEFBUTTON2 and MB_DEFBUTTON3 index into.
struct Answer {
  QMessageBox::StandardButton button;
  int id;
};

// Any button type not listed, MB_OK among them, gets a single OK button.
std::vector<Answer> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
      return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
      return {{QMessageBox::Ok, IDOK}};
  }
}

// The modeless progress box; its owner gets the keyboard focus back when it closes.
class QtStatusBox : public StatusBox {
 public:
  // The box is modeless and is shown and painted at once, so it is visible while the caller goes
  // on working without returning to the event loop.
  explicit QtStatusBox(QWidget* parent) : dialog_(parent) {
    dialog_.setWindowTitle(QStringLiteral(" "));
    auto* layout = new QVBoxLayout(&dialog_);
    title_ = new QLabel(&dialog_);
    progress_ = new QLabel(&dialog_);
    progress_->setWordWrap(true);
    progress_->setMinimumSize(300, 80);
    progress_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(title_);
    layout->addWidget(progress_);
    dialog_.setModal(false);
    dialog_.show();
    vrel::ui::PaintWindows();
  }
  ~QtStatusBox() override { ui::HideToOwner(dialog_); }
  void SetTitleText(const std::string& text) override {
    title_->setText(ToQt(text.c_str()));
    vrel::ui::PaintWindows();
  }
  void SetProgressText(const std::string& text) override {
    progress_->setText(ToQt(text.c_str()));
    vrel::ui::PaintWindows();
  }

 private:
  ui::OwnerCentred<QDialog> dialog_;
  QLabel* title_;
  QLabel* progress_;
};

}  // namespace

int QtUi::MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  // An empty caption falls back to the program's name.
  ui::OwnerCentred<ui::TextBox> box(IconOf(type), ToQt((caption.empty() ? AppName() : caption).c_str()),
                                ToQt(text.c_str()), OwnerOf(owner));
  std::vector<Answer> answers = ButtonsOf(type);
  for (const Answer& answer : answers) box.addButton(answer.button);
  // For example, MB_YESNO | MB_DEFBUTTON2 gives index 1, so No is the default. MB_DEFBUTTON3 on a
  // two-button list is past the end, and Qt's own default is left in place.
  std::size_t preferred = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
  if (preferred < answers.size()) box.setDefaultButton(answers[preferred].button);
  QMessageBox::StandardButton chosen;
  {
    // The NestedLoop is held only for the length of exec and is released before the answer is
    // mapped.
    const vrel::ui::NestedLoop loop;
    chosen = static_cast<QMessageBox::StandardButton>(box.exec());
  }
  for (const Answer& answer : answers) {
    if (answer.button == chosen) return answer.id;
  }
  // An exec result that matches none of the listed buttons is answered by CautiousAnswer for this
  // type.
  return CautiousAnswer(type);
}

void QtUi::Beep(DWORD, DWORD) { QApplication::beep(); }

void QtUi::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUi::EndWaitCursor() {
  // Each call restores one override level; a call with no override cursor set does nothing.
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

std::unique_ptr<StatusBox> QtUi::OpenStatusBox(HWND parent) { return std::make_unique<QtStatusBox>(OwnerOf(parent)); }

bool QtUi::PromptPassword(HWND parent, std::size_t max_length, SecretText& entered) {
  ui::OwnerCentred<QDialog> dialog(OwnerOf(parent));
  dialog.setWindowTitle(ToQt(AppName().c_str()));
  auto* layout = new QVBoxLayout(&dialog);
  auto* edit = new QLineEdit(&dialog);
  edit->setEchoMode(QLineEdit::Password);
  // QLineEdit takes an int limit, so the length is capped at 32767, QLineEdit's default maximum;
  // for example, a max_length of 100000 becomes 32767.
  edit->setMaxLength(static_cast<int>(std::min<std::size_t>(max_length, 32767)));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(new QLabel(QStringLiteral("Enter password:"), &dialog));
  layout->addWidget(edit);
  layout->addWidget(buttons);
  bool accepted;
  {
    const vrel::ui::NestedLoop loop;
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (accepted) {
    // The text is taken as Latin-1 bytes, and the temporary byte array is zero-filled once it has
    // been copied into the SecretText.
    QByteArray bytes = edit->text().toLatin1();
    entered = SecretText(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    bytes.fill('\0');
  }
  // Whether the prompt was accepted or cancelled, the edit's text is overwritten with maxLength
  // spaces before it is cleared.
  edit->setText(QString(edit->maxLength(), QChar(' ')));
  edit->clear();
  return accepted;
}

void QtUi::ExitProcess(int code) {
  // C streams are flushed first because std::_Exit runs no atexit handlers or static destructors
  // and need not flush open streams.
  std::fflush(nullptr);
  std::_Exit(code);
}

void QtUi::Sleep(DWORD ms) {
  // Off the user-interface thread (a peer's) a sleep paints nothing and holds nothing.
  const QCoreApplication* program = QCoreApplication::instance();
  // With no application object, or on any thread but the application's, the console sleep is used
  // instead of an event loop.
  if (!program || QThread::currentThread() != program->thread()) {
    ConsoleUi().Sleep(ms);
    return;
  }
  // A wait: windows keep painting, the user's input is dropped, posted work is held.
  const vrel::ui::NestedLoop nested;
  const vrel::ui::LinkWait wait;
  QEventLoop loop;
  // QTimer takes an int, so a larger DWORD would turn negative; for example, 0xFFFFFFFF becomes
  // 0x7FFFFFFF milliseconds.
  QTimer::singleShot(static_cast<int>(std::min<DWORD>(ms, 0x7FFFFFFF)), &loop, &QEventLoop::quit);
  loop.exec();
}

void QtUi::PaintWindows() { vrel::ui::PaintWindows(); }

std::uint64_t QtUi::TickCount() {
  using namespace std::chrono;
  // The steady clock never goes back, so differences between two counts are valid, although its
  // epoch is unspecified.
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::int64_t QtUi::Now() {
  using namespace std::chrono;
  // Whole seconds since the system clock's epoch.
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace vrel
