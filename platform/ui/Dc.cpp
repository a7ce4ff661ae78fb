/*
 * Carries out drawing calls through the QPainter held by a CDC: filled rectangles, lines drawn
 * with the selected pen, and text in the text colour. The selected pen, current position, text
 * colour and palette are state kept in the CDC. Each select or set call returns the previous value
 * so the caller can restore it. When there is no painter, as with CClientDC, drawing does nothing
 * but the state still changes.
 */
#include "platform/ui/Dc.h"

#include <QPainter>

#include "platform/ui/QtText.h"
#include "platform/ui/WindowWidget.h"
#include "platform/ui/Wnd.h"

namespace {
// Builds an opaque QColor from the red, green and blue parts of the COLORREF.
QColor ToColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }
}  // namespace

// The style is ignored, so every pen draws a solid line.
BOOL CPen::CreatePen(int, int width, COLORREF color) {
  width_ = width;
  color_ = color;
  return TRUE;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  // Corners become origin and size: the rectangle (10,20,50,60) fills 40 by 40 pixels starting at
  // (10,20).
  if (rect) FillSolidRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  if (painter_) painter_->fillRect(x, y, cx, cy, ToColor(color));
}

CPen* CDC::SelectObject(CPen* pen) {
  CPen* previous = pen_;
  // A null pen selects the built-in default, so pen_ is never null when LineTo uses it.
  pen_ = pen ? pen : &default_pen_;
  return previous;
}

CPoint CDC::MoveTo(int x, int y) {
  CPoint previous = position_;
  position_ = CPoint(x, y);
  return previous;
}

BOOL CDC::LineTo(int x, int y) {
  if (painter_) {
    painter_->setPen(QPen(ToColor(pen_->Color()), pen_->Width()));
    painter_->drawLine(position_.x, position_.y, x, y);
  }
  // The position moves even when there is no painter, so the next LineTo continues from this
  // point.
  position_ = CPoint(x, y);
  return TRUE;
}

BOOL CDC::TextOut(int x, int y, const char* text) {
  if (!painter_) return FALSE;
  painter_->setPen(ToColor(text_color_));
  // The text is anchored at the top-left of a large box at (x,y), so it starts at that point.
  painter_->drawText(QRect(x, y, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, vrel::ui::ToQt(text));
  return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF color) {
  COLORREF previous = text_color_;
  text_color_ = color;
  return previous;
}

CPaintDC::CPaintDC(CWnd* window)
    : CDC(window ? vrel::ui::WindowWidget::CurrentPainter(window->GetWidget()) : nullptr) {}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL) {
  CPalette* previous = palette_;
  palette_ = palette;
  return previous;
}

UINT CDC::RealizePalette() { return 0; }
