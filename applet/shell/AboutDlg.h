// The About box: the program, its version and two notices.
#pragma once

#include "platform/ui/Dialog.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
};
