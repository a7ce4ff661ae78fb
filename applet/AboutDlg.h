// The About box: the program, its version and two notices.
#pragma once

#include "ui/Dialog.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
};
