/*
 * Helpers the property pages share: each lookup of the main frame's connection, model or active
 * applet view yields null when a link in its chain is missing, and CStaticIcon owns the icon last
 * shown in a static.
 */
#include "dialogs/sheets/SheetSupport.h"

#include "applet/view/AppletViewBase.h"
#include "applet/view/ViewHost.h"
#include "link/ConnectionManager.h"
#include "model/HelpFiles.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"

CConnectionManager* SheetConnection() {
  CViewHost* host = GetViewHost();
  return host ? host->GetConnection() : nullptr;
}

CSubsystemRecord* SheetModel() {
  CConnectionManager* connection = SheetConnection();
  return connection ? connection->GetSubsystemRecord() : nullptr;
}

CAppletViewBase* ActiveAppletView() {
  // Null when the main window is not a frame or its active view is not an applet view.
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  return frame ? dynamic_cast<CAppletViewBase*>(frame->GetActiveView()) : nullptr;
}

void HideSheetHelpButton(CPropertyPage& page) {
  CWnd* sheet = page.GetParent();
  CWnd* help = sheet ? sheet->GetDlgItem(IDHELP) : nullptr;
  if (!help) return;
  help->ShowWindow(SW_HIDE);
  help->EnableWindow(FALSE);
}

void ShowSheetHelp(UINT context) {
  char path[kHelpPathLength];
  FindAppletHelpFile(path);
  (void)context;
}

// The new icon goes to the static before the old one is destroyed, so the static never holds a
// destroyed icon; a bad index or failed extraction keeps the current one.
void CStaticIcon::Show(CWnd* control, const CImageList& images, int index) {
  if (!control || index < 0 || index >= images.GetImageCount()) return;
  HICON icon = images.ExtractIcon(index);
  if (!icon) return;
  control->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon));
  Release();
  icon_ = icon;
}

void CStaticIcon::Release() {
  if (icon_) DestroyIcon(icon_);
  icon_ = nullptr;
}
