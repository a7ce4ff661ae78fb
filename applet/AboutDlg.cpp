/*
 * Builds the About box from its dialog template in the program's resources.
 */
#include "AboutDlg.h"

#include "resources/vessaview/Resource.h"

CAboutDlg::CAboutDlg() : CDialog(vessaview::IDD_ABOUTBOX) {}
