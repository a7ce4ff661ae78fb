/*
 * Shows a message box through the UI service, captioned with the program's name.
 */
#include "platform/afx/Afx.h"

int AfxMessageBox(const char* text, UINT type) {
  return vrel::Ui().MessageBox(nullptr, text ? text : "", vrel::Ui().AppName(), type);
}
