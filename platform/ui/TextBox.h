// The message box of the Qt service: its text shown as written in a plain text view, laid out
// once to fit the screen with the window manager's frame.
#pragma once

#include <QMargins>
#include <QMessageBox>

class QLabel;
class QPlainTextEdit;

namespace vrel::ui {

// A box shows its text as written: its lines break where the text breaks them (a CR LF is one
// line end) and keep their blanks and tabs; nothing in it is markup. The box is as wide as its
// widest line, up to 2/3 of the screen frame and all; a wider line wraps between words, or
// within a word too long for a row. Text that would make the box taller than the screen
// scrolls within it, above its buttons. The text is measured once, when the box is first shown,
// for the window manager's frame as counted then; it is fitted again only if the real frame
// turns out larger.
class TextBox : public QMessageBox {
 public:
  TextBox(Icon icon, const QString& title, const QString& text, QWidget* owner);
  void setVisible(bool visible) override;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fit(const QMargins& frame);
  void FitFrame(const QMargins& frame);
  void HoldSize();

  QLabel* label_;
  QPlainTextEdit* text_;
  // The widest line, up to the widest the text can be (-1: not measured yet).
  qreal widest_ = -1;
  // The frame the text was fitted for.
  QMargins fitted_frame_;
};

}  // namespace vrel::ui
