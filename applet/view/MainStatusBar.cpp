/*
 * Draws the four status panes as pictures from a nine-picture list, each pane showing the icon
 * index that SetStatusIcon last stored for it.
 */
#include "applet/view/MainStatusBar.h"

namespace {

// Shared by every bar of the process, indexed by StatusPane, and starting at the good pictures.
int g_status_icons[CMainStatusBar::kStatusPaneCount] = {CMainStatusBar::kPowerGood, CMainStatusBar::kFanGood,
                                                        CMainStatusBar::kTemperatureGood, CMainStatusBar::kBatteryGood};

constexpr UINT kBitmaps[] = {200, 203, 207, 225, 201, 205, 209, 227, 228};

}  // namespace

int CMainStatusBar::GetStatusIcon(StatusPane pane) { return g_status_icons[pane]; }

void CMainStatusBar::SetStatusIcon(StatusPane pane, int icon) { g_status_icons[pane] = icon; }

CMainStatusBar::CMainStatusBar() {
  images_.Create(20, 14, ILC_COLOR24 | ILC_MASK, 9, 3);
  for (UINT id : kBitmaps) {
    CBitmap bitmap;
    bitmap.LoadBitmap(id);
    images_.Add(&bitmap, RGB(255, 0, 255));
  }
}

void CMainStatusBar::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item) return;
  const int pane = static_cast<int>(item->itemID);
  // Item 0 is the message pane, so items 1 to 4 map to panes 0 to 3; item 1, for example, draws
  // g_status_icons[0], the power supply.
  if (pane < 1 || pane > kStatusPaneCount) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  dc->FillSolidRect(&item->rcItem, RGB(255, 255, 255));
  images_.Draw(dc, g_status_icons[pane - 1], POINT{item->rcItem.left + 1, item->rcItem.top - 1}, ILD_NORMAL);
}
