/*
 * Keeps the log text and hands all of it to the sink after each change.
 */
#include "codeload/CodeLoadLog.h"

void CCodeLoadLog::Set(const CString& text) {
  text_ = text;
  Show();
}

void CCodeLoadLog::Append(const CString& text) {
  text_ += text;
  Show();
}

void CCodeLoadLog::Show() const {
  if (sink_) sink_(text_);
}
