// Conversions between the framework's byte strings and Qt strings (Latin-1, lossless).
#pragma once

#include <QString>

#include "platform/afx/CString.h"

namespace vrel::ui {

inline QString ToQt(const char* text) { return QString::fromLatin1(text ? text : ""); }
inline QString ToQt(const CString& text) { return QString::fromLatin1(text.GetString(), text.GetLength()); }
inline CString FromQt(const QString& text) {
  QByteArray bytes = text.toLatin1();
  return CString(bytes.constData(), static_cast<int>(bytes.size()));
}

}  // namespace vrel::ui
