// Reply text built from lines, for the parser tests.
#pragma once

#include <initializer_list>

#include "platform/afx/CString.h"

inline CString Lines(std::initializer_list<const char*> lines) {
  CString text;
  for (const char* line : lines) text += CString(line) + "\r\n";
  return text;
}

// A reply that makes THIS a controller of the "80" family.
inline CString Family80Controller() {
  return Lines({"Controller:", "VRC80 VS1 Software V85S-0, Hardware E11"});
}
