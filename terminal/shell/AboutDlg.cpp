/*
 * The About box: a CDialog built on the IDD_ABOUTBOX template, with no behaviour of its own.
 */
#include "terminal/shell/AboutDlg.h"

#include "terminal/resources/Resource.h"

namespace vessaterm {

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

}  // namespace vessaterm
