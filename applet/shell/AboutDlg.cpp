/*
 * Builds the About box from the IDD_ABOUTBOX dialog resource.
 */
#include "applet/shell/AboutDlg.h"

#include "applet/resources/Resource.h"

CAboutDlg::CAboutDlg() : CDialog(vessaview::IDD_ABOUTBOX) {}
