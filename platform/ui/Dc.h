// Device contexts over a Qt painter: what owner-drawn panes and views draw with.
#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/WinUi.h"

class CPalette;
class QPainter;
struct HDC__;
using HDC = HDC__*;

constexpr int PS_SOLID = 0;

class CPen {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  BOOL CreatePen(int style, int width, COLORREF color);
  int Width() const { return width_; }
  COLORREF Color() const { return color_; }

 private:
  int width_ = 1;
  COLORREF color_ = 0;
};

class CDC {
 public:
  // Draws with painter; a null painter draws nothing.
  explicit CDC(QPainter* painter) : painter_(painter) {}
  virtual ~CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC GetSafeHdc() { return reinterpret_cast<HDC>(this); }
  static CDC* FromHandle(HDC dc) { return reinterpret_cast<CDC*>(dc); }
  QPainter* Painter() const { return painter_; }

  void FillSolidRect(LPCRECT rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  CPen* SelectObject(CPen* pen);
  CPoint MoveTo(int x, int y);
  BOOL LineTo(int x, int y);
  BOOL TextOut(int x, int y, const char* text);
  COLORREF SetTextColor(COLORREF color);
  // Logical palettes. The display is true-colour: realizing maps no entry anew, so it
  // returns 0 and nothing needs repainting.
  CPalette* SelectPalette(CPalette* palette, BOOL force_background);
  UINT RealizePalette();

 private:
  QPainter* painter_;
  CPen default_pen_;
  CPen* pen_ = &default_pen_;
  CPoint position_;
  COLORREF text_color_ = 0;
  CPalette* palette_ = nullptr;
};

class CWnd;

// The painting context of a window during its WM_PAINT.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
};

// A window's context outside painting (palette work): it draws nothing.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd*) : CDC(nullptr) {}
};

