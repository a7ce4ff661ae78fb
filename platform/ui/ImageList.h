// Bitmaps from the program's resources, icons, and image lists of equal-sized pictures
// whose mask colour is transparent.
#pragma once

#include <QIcon>
#include <QImage>

#include <vector>

#include "platform/ui/Dc.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/WinUi.h"

// An icon: one picture the caller frees with DestroyIcon.
struct HICON__ {
  QImage image;
};
using HICON = HICON__*;
BOOL DestroyIcon(HICON icon);

class CBitmap {
 public:
  // The bitmap resource id; FALSE when the program has none or its file cannot be read.
  BOOL LoadBitmap(UINT id);
  BOOL DeleteObject();
  bool IsLoaded() const { return !image_.isNull(); }
  CSize GetSize() const { return CSize(image_.width(), image_.height()); }
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};

// Image list creation flags.
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
// Draw styles.
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;

class CImageList {
 public:
  CImageList() = default;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  // Pictures of cx x cy pixels; initial and grow only size the store.
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL DeleteImageList();
  bool IsCreated() const { return created_; }

  // Adds every cx wide picture of the bitmap, left to right; pixels of the mask colour
  // become transparent when the list was created with ILC_MASK. The index of the first
  // picture added, or -1.
  int Add(CBitmap* bitmap, COLORREF mask);
  int GetImageCount() const { return static_cast<int>(images_.size()); }
  CSize GetImageSize() const { return CSize(cx_, cy_); }
  // A new icon of one picture (null outside the list); the caller destroys it.
  HICON ExtractIcon(int index) const;
  BOOL Draw(CDC* dc, int index, POINT point, UINT style) const;
  // The picture at index, or a null image outside the list.
  QImage Image(int index) const;
  // The picture at index as an icon, made at its first use and handed out again for as
  // long as the list keeps that picture; a null icon outside the list.
  QIcon Icon(int index) const;

 private:
  bool created_ = false;
  bool masked_ = false;
  int cx_ = 0;
  int cy_ = 0;
  std::vector<QImage> images_;
  mutable std::vector<QIcon> icons_;  // one a picture, null until first used
};
