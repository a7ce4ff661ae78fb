// Printing a text, as the framework's print commands do for a view: with the print dialog,
// straight to the default printer, or in a preview first. Tests take the job through a hook
// instead of a printer.
#pragma once

#include <functional>

#include "platform/afx/CString.h"

class CWnd;

namespace vrel::ui {

enum class PrintMode { kAsk, kDirect, kPreview };

struct PrintJob {
  CString title;
  CString text;
  PrintMode mode;
};

// Prints the text in the owner's name; false when the user cancelled or nothing printed.
bool PrintText(CWnd* owner, const CString& title, const CString& text, PrintMode mode);

// Called instead of printing; null removes the hook.
using PrintHook = std::function<void(const PrintJob& job)>;
void SetPrintHook(PrintHook hook);

}  // namespace vrel::ui
