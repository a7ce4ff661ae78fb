/*
 * Draws the embedded item's picture as four horizontal lines around m_position: the outer pair at
 * ±3 with the DC's current pen, the inner pair at ±2 in gray. It also reports a fixed content
 * extent.
 */
#include "applet/shell/AppletSrvrItem.h"

#include "applet/shell/AppletDoc.h"

namespace {
constexpr int kLineLength = 2000;
constexpr COLORREF kGray = 0x808080;

void DrawLine(CDC* dc, int y) {
  dc->MoveTo(0, y);
  dc->LineTo(kLineLength, y);
}
}  // namespace

CAppletSrvrItem::CAppletSrvrItem(CAppletDoc* document) : COleServerItem(document) {}

BOOL CAppletSrvrItem::OnGetExtent(DVASPECT aspect, CSize& size) {
  if (aspect != DVASPECT_CONTENT) return COleServerItem::OnGetExtent(aspect, size);
  size = CSize(20000, 16000);
  return TRUE;
}

BOOL CAppletSrvrItem::OnDraw(CDC* dc, CSize&) {
  // With m_position at 100, the lines fall at y 103 and 97, then gray at 102 and 98.
  DrawLine(dc, m_position + 3);
  DrawLine(dc, m_position - 3);
  CPen gray(PS_SOLID, 1, kGray);
  CPen* previous = dc->SelectObject(&gray);
  DrawLine(dc, m_position + 2);
  DrawLine(dc, m_position - 2);
  // The earlier pen goes back into the DC before the gray pen is destroyed at scope end.
  dc->SelectObject(previous);
  GetDocument()->UpdateAllViews(nullptr);
  return TRUE;
}
