/*
 * Free helpers that the property sheets and pages use to reach the main frame, its connection and
 * model, the active applet view and the sheet's Help button, plus checks for text bound for a CLI
 * line. Each lookup walks from the main window or view host and returns null, false or -1 when a
 * link along the way is missing, so callers test the result rather than assume a connection.
 * CStaticIcon owns the icon it last put into a static and destroys it when replaced or destroyed.
 */
#include "applet/dialogs/sheets/SheetSupport.h"

#include "applet/physical/SlotCodes.h"
#include "applet/view/AppletViewBase.h"
#include "applet/view/ViewHost.h"
#include "link/ConnectionManager.h"
#include "link/FrameContext.h"
#include "model/HelpFiles.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"
#include "platform/win/UiService.h"

CConnectionManager* SheetConnection() {
  CViewHost* host = GetViewHost();
  return host ? host->GetConnection() : nullptr;
}

CSubsystemRecord* SheetModel() {
  CConnectionManager* connection = SheetConnection();
  return connection ? connection->GetSubsystemRecord() : nullptr;
}

// Viewing a configuration file yields no connection even when the frame has one.
CConnectionManager* PropertiesConnection() { return IsViewingConfigFile() ? nullptr : SheetConnection(); }

bool ModifyAccessGranted() {
  CConnectionManager* connection = SheetConnection();
  // A zero result from CheckModifyAccess is the only one that grants access.
  return connection && connection->CheckModifyAccess() == 0;
}

CAppletViewBase* ActiveAppletView() {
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

int DeviceStateImage(int state_code) {
  using namespace vrel::physical;
  // The returned numbers are positions in the view's device image lists, not in code order:
  // reconstructing is 2 and available is 3.
  switch (state_code) {
    case kStateGood:
      return 0;
    case kStateFailed:
      return 1;
    case kStateAvailable:
      return 3;
    case kStateReconstructing:
      return 2;
    case kStateSpare:
      return 4;
    default:
      return -1;
  }
}

HWND MainWindowHandle() {
  CWnd* main = AfxGetMainWnd();
  return main ? main->GetSafeHwnd() : nullptr;
}

bool ReadWholeNumber(CString& text, unsigned long long maximum, unsigned long long& value) {
  text.Trim();
  value = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    // The bound is checked after each digit, so with maximum 240 the text "241" fails at its third
    // digit and " 42 " is trimmed to "42" and yields 42; on failure value keeps the partial number
    // read so far.
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > maximum) return false;
  }
  return true;
}

bool HoldsBlankOrControl(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Codes up to the blank cover tab, newline and every other control character; 0x7F is DEL.
    if (c <= ' ' || c == 0x7F) return true;
  }
  return false;
}

void SelectInEdit(CWnd& page, int edit_id, int first, int last) {
  auto* edit = dynamic_cast<CEdit*>(page.GetDlgItem(edit_id));
  if (!edit) return;
  edit->SetSel(first, last);
  edit->SetFocus();
}

void RefuseEntry(CWnd& page, int edit_id, const char* text, const char* caption) {
  page.MessageBox(text, caption, MB_OK | MB_ICONEXCLAMATION);
  SelectInEdit(page, edit_id, 0, -1);
}

void CStaticIcon::Show(CWnd* control, const CImageList& images, int index) {
  if (!control || index < 0 || index >= images.GetImageCount()) return;
  HICON icon = images.ExtractIcon(index);
  if (!icon) return;
  control->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon));
  // The new icon is set before the old one is destroyed, so the static never shows a destroyed
  // handle.
  Release();
  icon_ = icon;
}

void CStaticIcon::Release() {
  if (icon_) DestroyIcon(icon_);
  icon_ = nullptr;
}
