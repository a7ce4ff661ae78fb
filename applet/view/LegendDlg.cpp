/*
 * Shows the view's state pictures. On init it finds the applet view and copies each picture of its
 * legend and legend status lists out as an icon. Each icon goes into the static at the same
 * position of the matching id list, and the icons are kept until the next init or destruction.
 */
#include "applet/view/LegendDlg.h"

#include "applet/view/AppletViewBase.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"
#include "model/HelpFiles.h"

const std::vector<int>& CLegendDlg::LegendIconIds() {
  static const std::vector<int> ids = {1194, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212};
  return ids;
}

const std::vector<int>& CLegendDlg::StatusIconIds() {
  static const std::vector<int> ids = {1198, 1215, 1213, 1216, 1214, 1217, 1218, 1219, 1220};
  return ids;
}

CLegendDlg::~CLegendDlg() { DestroyIcons(); }

void CLegendDlg::DestroyIcons() {
  for (HICON icon : m_icons) DestroyIcon(icon);
  m_icons.clear();
}

void CLegendDlg::ShowIcons(CImageList& images, const std::vector<int>& ids) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // Picture i goes to static ids[i]; a picture that cannot be extracted leaves its static empty
    // and does not shift the rest.
    HICON icon = images.ExtractIcon(static_cast<int>(i));
    if (!icon) continue;
    m_icons.push_back(icon);
    if (CWnd* item = GetDlgItem(ids[i])) item->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon));
  }
}

BOOL CLegendDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  auto* view = frame ? dynamic_cast<CAppletViewBase*>(frame->GetActiveView()) : nullptr;
  // Falls back to the parent when the main frame has no active applet view; without either, the
  // statics stay empty.
  if (!view) view = dynamic_cast<CAppletViewBase*>(parent_);
  if (!view) return TRUE;
  DestroyIcons();
  ShowIcons(view->GetLegendImages(), LegendIconIds());
  ShowIcons(view->GetLegendStatusImages(), StatusIconIds());
  return TRUE;
}

BOOL CLegendDlg::OnHelpInfo(HELPINFO*) {
  ShowAppletHelp(GetSafeHwnd(), GetTemplateId());
  return TRUE;
}
