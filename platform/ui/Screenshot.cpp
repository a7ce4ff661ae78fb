/*
 * Arms a one-shot timer that, half a second after the window is shown, grabs the window's
 * top-level widget into a PNG file. It then prints the caption and the outcome on standard output
 * and closes the window.
 */
#include "platform/ui/Screenshot.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include "platform/ui/Dialog.h"

namespace vrel::ui {

namespace {

constexpr int kSettleMs = 500;

}  // namespace

void ScheduleScreenshot(CWnd& window, const char* setting) {
  const char* path = std::getenv(setting);
  // Nothing is scheduled unless the variable is set and non-empty and the window has a widget.
  if (!path || !*path || !window.GetWidget()) return;
  // The handle, not the CWnd pointer, is captured, so a window destroyed during the delay is
  // looked up, found missing, and skipped.
  const HWND handle = window.m_hWnd;
  const QString file = QString::fromLocal8Bit(path);
  QTimer::singleShot(kSettleMs, [handle, file] {
    CWnd* frame = CWnd::FromHandle(handle);
    if (!frame) return;
    CString caption;
    frame->GetWindowText(caption);
    const bool saved = frame->GetWidget()->window()->grab().save(file, "PNG");
    std::printf("%s\n%s %s\n", caption.GetString(), saved ? "saved" : "could not save", file.toLocal8Bit().constData());
    std::fflush(stdout);
    // A dialog ends with IDCANCEL; any other window is sent WM_CLOSE.
    if (auto* dialog = dynamic_cast<CDialog*>(frame)) {
      dialog->EndDialog(IDCANCEL);
    } else {
      frame->SendMessage(WM_CLOSE);
    }
  });
}

}  // namespace vrel::ui
