#include "platform/ui/QtUi.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QMoveEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStringList>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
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
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/Wnd.h"

namespace vrel {

namespace {

using ui::ToQt;

QWidget* OwnerOf(HWND owner) {
  CWnd* wnd = CWnd::FromHandle(owner);
  if (!wnd) wnd = CWnd::FromWidget(QApplication::activeWindow());
  return ui::SafeOwner(wnd ? wnd->GetWidget() : nullptr);
}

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

struct Answer {
  QMessageBox::StandardButton button;
  int id;
};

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

// A row's width as a label lays it out alone: with the blanks it ends with, which a wrapping
// layout lets run past its width (a tab among them reaches the next tab stop).
qreal WidthAlone(const QString& row, const QFont& font) {
  QTextOption unwrapped;
  unwrapped.setWrapMode(QTextOption::ManualWrap);
  QTextLayout layout(row, font);
  layout.setTextOption(unwrapped);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return line.naturalTextWidth();
}

// The length of the first row of a line that is at most width wide alone: the longest the
// wrap gives, between words where it can, else inside a word (a long path). A row of one word
// keeps the blanks after it.
int FirstRowLength(const QString& line, const QFont& font, qreal width) {
  QTextOption wrapping;
  wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  int length = 0;
  for (qreal room = width;;) {
    QTextLayout layout(line, font);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    QTextLine row = layout.createLine();
    row.setLineWidth(room);
    layout.endLayout();
    if (length > 0 && row.textLength() >= length) return length;
    length = row.textLength();
    if (WidthAlone(line.left(length), font) <= width) return length;
    // Wider with the blanks it ends with: the row ends a word sooner.
    room = row.naturalTextWidth() - 1.0 / 64;
    wrapping.setWrapMode(QTextOption::WordWrap);
  }
}

// The text with a line break wherever a line is wider than width as the label shows it.
QString WrappedAt(const QString& text, const QFont& font, qreal width) {
  QStringList shown;
  for (QString rest : text.split(QLatin1Char('\n'))) {
    do {
      const int length = FirstRowLength(rest, font, width);
      shown.push_back(rest.left(length));
      rest.remove(0, length);
    } while (!rest.isEmpty());
  }
  return shown.join(QLatin1Char('\n'));
}

// The size label shows html at, measured on a label set up as it is: a label's size hint is at
// least the size it is held at.
QSize SizeShown(const QLabel& label, const QString& html) {
  QLabel probe;
  probe.setFont(label.font());
  probe.setContentsMargins(label.contentsMargins());
  probe.setMargin(label.margin());
  probe.setIndent(label.indent());
  probe.setAlignment(label.alignment());
  probe.setTextFormat(label.textFormat());
  probe.setText(html);
  return probe.sizeHint();
}

// A box shows its text as written: its lines break where the text breaks them, and keep
// their blanks. The box is as wide as its widest line, up to 2/3 of the screen with its icon
// and margins; a wider line wraps. Text that would make the box taller than the screen scrolls
// within it, above its buttons.
class TextBox : public QMessageBox {
 public:
  TextBox(Icon icon, const QString& title, const QString& text, QWidget* owner)
      : QMessageBox(icon, title, QString(), NoButton, owner), text_(text) {
    setTextFormat(Qt::RichText);
    setText(Html(text));
  }

 protected:
  // The message box sizes itself when it is shown and at each layout request, to at most
  // 1000 px on a wide screen and wrapping only between words: the box fits its text after it.
  bool event(QEvent* event) override {
    const bool handled = QMessageBox::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible()) FitText();
    return handled;
  }
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    FitText();
  }
  // The window manager's frame is known once it has framed the box, which moves the box.
  void moveEvent(QMoveEvent* event) override {
    QMessageBox::moveEvent(event);
    if (isVisible() && FrameSize() != fitted_frame_) FitText();
  }
  // A change of style or font sizes the message box again, with no layout request after it.
  void changeEvent(QEvent* event) override {
    QMessageBox::changeEvent(event);
    const QEvent::Type type = event->type();
    const bool resized = type == QEvent::StyleChange || type == QEvent::FontChange || type == QEvent::ApplicationFontChange;
    if (resized && isVisible()) FitText();
  }

 private:
  static QString Html(const QString& text) {
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
  }

  // The label shows the text in rows that leave the box within 2/3 of the screen's width
  // (its own wrapping off), in a view that scrolls when the box would be taller than the
  // screen; the box holds that and its buttons. Done again, it changes nothing.
  void FitText() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* shown_on = screen();
    if (!label || !layout() || !shown_on) return;
    label->setWordWrap(false);
    const QRect screen_area = shown_on->availableGeometry();
    fitted_frame_ = FrameSize();
    const QSize room = QSize(screen_area.width() * 2 / 3, screen_area.height()) - fitted_frame_;
    auto* view = findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    // A style change lays the message box out afresh, the label in its own place again.
    if (view && layout()->indexOf(label) >= 0) {
      delete view;
      view = nullptr;
    }
    QLayoutItem* text_item = layout()->itemAt(layout()->indexOf(view ? static_cast<QWidget*>(view) : label));
    if (!text_item) return;
    // What the box takes besides its text (margins, icon, buttons), and the label besides its rows.
    const QSize around = layout()->totalMinimumSize() - text_item->minimumSize();
    const int text_room = room.width() - around.width() - SizeShown(*label, Html(QString())).width();
    QString html = Html(WrappedAt(text_, label->font(), text_room));
    QSize text_size = SizeShown(*label, html);
    if (!view && around.height() + text_size.height() > room.height()) view = ScrollText(*label);
    if (view) {
      const int bar = view->verticalScrollBar()->sizeHint().width();
      html = Html(WrappedAt(text_, label->font(), text_room - bar));
      text_size = SizeShown(*label, html);
      view->setFixedSize(text_size.width() + bar, std::min(text_size.height(), room.height() - around.height()));
    }
    label->setText(html);
    label->setFixedSize(text_size);
    setFixedSize(layout()->totalMinimumSize());
    KeepOnScreen(screen_area);
  }

  // Within the screen's area, frame and all.
  void KeepOnScreen(const QRect& area) {
    const QRect frame = frameGeometry();
    const int x = std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    if (x != frame.x() || y != frame.y()) move(x, y);
  }

  // The window manager's frame around the box; before it is known, a title bar's height.
  QSize FrameSize() const {
    const QSize frame = frameGeometry().size() - size();
    if (!frame.isNull()) return frame;
    return {0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this)};
  }

  // Puts the label in a view of its own, in its place in the box.
  QScrollArea* ScrollText(QLabel& label) {
    auto* view = new QScrollArea(this);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    delete layout()->replaceWidget(&label, view);
    view->setWidget(&label);
    view->show();
    return view;
  }

  QString text_;
  // The frame the text was last fitted for.
  QSize fitted_frame_;
};

// The modeless progress box; its owner gets the keyboard focus back when it closes.
class QtStatusBox : public StatusBox {
 public:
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
  ui::OwnerCentred<TextBox> box(IconOf(type), ToQt((caption.empty() ? AppName() : caption).c_str()),
                                ToQt(text.c_str()), OwnerOf(owner));
  std::vector<Answer> answers = ButtonsOf(type);
  for (const Answer& answer : answers) box.addButton(answer.button);
  std::size_t preferred = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
  if (preferred < answers.size()) box.setDefaultButton(answers[preferred].button);
  QMessageBox::StandardButton chosen;
  {
    const vrel::ui::NestedLoop loop;
    chosen = static_cast<QMessageBox::StandardButton>(box.exec());
  }
  for (const Answer& answer : answers) {
    if (answer.button == chosen) return answer.id;
  }
  return CautiousAnswer(type);
}

void QtUi::Beep(DWORD, DWORD) { QApplication::beep(); }

void QtUi::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUi::EndWaitCursor() {
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

std::unique_ptr<StatusBox> QtUi::OpenStatusBox(HWND parent) { return std::make_unique<QtStatusBox>(OwnerOf(parent)); }

bool QtUi::PromptPassword(HWND parent, std::size_t max_length, SecretText& entered) {
  ui::OwnerCentred<QDialog> dialog(OwnerOf(parent));
  dialog.setWindowTitle(ToQt(AppName().c_str()));
  auto* layout = new QVBoxLayout(&dialog);
  auto* edit = new QLineEdit(&dialog);
  edit->setEchoMode(QLineEdit::Password);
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
    QByteArray bytes = edit->text().toLatin1();
    entered = SecretText(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    bytes.fill('\0');
  }
  edit->setText(QString(edit->maxLength(), QChar(' ')));
  edit->clear();
  return accepted;
}

void QtUi::ExitProcess(int code) {
  std::fflush(nullptr);
  std::_Exit(code);
}

void QtUi::Sleep(DWORD ms) {
  // Off the user-interface thread (a peer's) a sleep paints nothing and holds nothing.
  const QCoreApplication* program = QCoreApplication::instance();
  if (!program || QThread::currentThread() != program->thread()) {
    ConsoleUi().Sleep(ms);
    return;
  }
  // A wait: windows keep painting, the user's input is dropped, posted work is held.
  const vrel::ui::NestedLoop nested;
  const vrel::ui::LinkWait wait;
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(std::min<DWORD>(ms, 0x7FFFFFFF)), &loop, &QEventLoop::quit);
  loop.exec();
}

void QtUi::PaintWindows() { vrel::ui::PaintWindows(); }

std::uint64_t QtUi::TickCount() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::int64_t QtUi::Now() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace vrel
