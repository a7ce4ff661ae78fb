// The progress log of a code load: the text grows line by line and is shown after every
// change through the sink its owner installs (the dialog's log pane).
#pragma once

#include <functional>

#include "platform/afx/CString.h"

class CCodeLoadLog {
 public:
  using Sink = std::function<void(const CString& text)>;

  explicit CCodeLoadLog(Sink sink = {}) : sink_(std::move(sink)) {}

  const CString& Text() const { return text_; }
  // Replaces the text, or appends to it; either shows the log.
  void Set(const CString& text);
  void Append(const CString& text);
  void Show() const;

 private:
  CString text_;
  Sink sink_;
};
