// The About box of Vessaterm.
#pragma once

#include "platform/ui/Dialog.h"

namespace vessaterm {

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
};

}  // namespace vessaterm
