/*
 * Prints plain text through a Qt text document and printer, or hands the job to the hook set with
 * SetPrintHook, which is kept in a function-local static. Each call counts as a nested loop for
 * its whole run, dialogs included, and the hook is checked inside it.
 */
#include "platform/ui/Print.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

#include "platform/ui/NestedLoop.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Wnd.h"

namespace vrel::ui {

namespace {

PrintHook& Hook() {
  static PrintHook hook;
  return hook;
}

}  // namespace

void SetPrintHook(PrintHook hook) { Hook() = std::move(hook); }

bool PrintText(CWnd* owner, const CString& title, const CString& text, PrintMode mode) {
  const NestedLoop loop;
  if (Hook()) {
    Hook()({title, text, mode});
    return true;
  }
  QWidget* parent = owner ? owner->GetWidget() : nullptr;
  QTextDocument document;
  // CRLF pairs become single newlines before the text is set.
  document.setPlainText(ToQt(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  QPrinter printer;
  printer.setDocName(ToQt(title));
  switch (mode) {
    case PrintMode::kAsk: {
      QPrintDialog dialog(&printer, parent);
      if (dialog.exec() != QDialog::Accepted) return false;
      break;
    }
    case PrintMode::kPreview: {
      QPrintPreviewDialog preview(&printer, parent);
      QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                       [&document](QPrinter* target) { document.print(target); });
      // The preview prints the document whenever it asks to repaint, and returns here, so the
      // final print below is skipped.
      return preview.exec() == QDialog::Accepted;
    }
    case PrintMode::kDirect: break;
  }
  document.print(&printer);
  return true;
}

}  // namespace vrel::ui
