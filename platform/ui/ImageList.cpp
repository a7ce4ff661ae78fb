/*
 * Loads bitmap resources as ARGB images, cuts them into pictures of one size for an image list,
 * and hands those pictures out as images, Qt icons or HICON copies, or draws them through a device
 * context. CBitmap holds one loaded image. CImageList::Add slices it column by column and keeps a
 * parallel icon cache that Icon fills on first use. Create must come before Add, and
 * DeleteImageList empties the list so that Create can run again.
 */
#include "platform/ui/ImageList.h"

#include <QPainter>
#include <QPixmap>

#include "platform/ui/ResourceSet.h"

// Icons come from ExtractIcon as heap objects; a null icon gives FALSE and nothing is freed.
BOOL DestroyIcon(HICON icon) {
  if (!icon) return FALSE;
  delete icon;
  return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT id) {
  const char* path = vrel::res::Resources().FindBitmap(static_cast<int>(id));
  if (!path) return FALSE;
  QImage loaded(QString::fromLocal8Bit(path));
  if (loaded.isNull()) return FALSE;
  // The conversion lets Slice read every scan line as 32-bit QRgb words.
  image_ = loaded.convertToFormat(QImage::Format_ARGB32);
  return TRUE;
}

BOOL CBitmap::DeleteObject() {
  if (image_.isNull()) return FALSE;
  image_ = QImage();
  return TRUE;
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  // A second Create fails until DeleteImageList clears created_.
  if (created_ || cx <= 0 || cy <= 0 || initial < 0 || grow < 0) return FALSE;
  created_ = true;
  masked_ = (flags & ILC_MASK) != 0;
  cx_ = cx;
  cy_ = cy;
  images_.reserve(static_cast<std::size_t>(initial));
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  if (!created_) return FALSE;
  created_ = false;
  images_.clear();
  icons_.clear();
  return TRUE;
}

namespace {

// One picture of the strip: the column at x, cut or padded to the list's size.
QImage Slice(const QImage& strip, int x, int cx, int cy, bool masked, COLORREF mask) {
  QImage picture(cx, cy, QImage::Format_ARGB32);
  // Any part of the picture that the strip does not cover, to the right or below it, stays
  // transparent.
  picture.fill(Qt::transparent);
  const QRgb key = qRgb(GetRValue(mask), GetGValue(mask), GetBValue(mask));
  const int height = std::min(cy, strip.height());
  const int width = std::min(cx, strip.width() - x);
  for (int row = 0; row < height; ++row) {
    const auto* source = reinterpret_cast<const QRgb*>(strip.constScanLine(row)) + x;
    auto* target = reinterpret_cast<QRgb*>(picture.scanLine(row));
    for (int column = 0; column < width; ++column) {
      // Alpha is forced opaque before the compare, so a mask-coloured pixel matches whatever its
      // source alpha was and becomes fully transparent.
      QRgb pixel = source[column] | 0xFF000000u;
      target[column] = masked && pixel == (key | 0xFF000000u) ? 0u : pixel;
    }
  }
  return picture;
}

}  // namespace

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
  if (!created_ || !bitmap || !bitmap->IsLoaded()) return -1;
  const QImage& strip = bitmap->Image();
  const int first = GetImageCount();
  // For example, a 48 wide strip with cx 16 gives 3 pictures, and a 40 wide one gives 2 (the last
  // 8 columns are dropped). A 10 wide strip still gives 1 picture, padded on the right.
  const int count = std::max(1, strip.width() / cx_);
  for (int n = 0; n < count; ++n) images_.push_back(Slice(strip, n * cx_, cx_, cy_, masked_, mask));
  // icons_ grows with images_ so that index n of both refers to the same picture.
  icons_.resize(images_.size());
  return first;
}

QImage CImageList::Image(int index) const {
  if (index < 0 || index >= GetImageCount()) return QImage();
  return images_[static_cast<std::size_t>(index)];
}

QIcon CImageList::Icon(int index) const {
  if (index < 0 || index >= GetImageCount()) return QIcon();
  QIcon& icon = icons_[static_cast<std::size_t>(index)];
  // Reusing one cached icon gives the same cacheKey on every call, which the list control's size
  // cache depends on.
  if (icon.isNull()) icon = QIcon(QPixmap::fromImage(images_[static_cast<std::size_t>(index)]));
  return icon;
}

HICON CImageList::ExtractIcon(int index) const {
  if (index < 0 || index >= GetImageCount()) return nullptr;
  return new HICON__{images_[static_cast<std::size_t>(index)]};
}

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT) const {
  if (!dc || index < 0 || index >= GetImageCount()) return FALSE;
  if (QPainter* painter = dc->Painter()) painter->drawImage(point.x, point.y, images_[static_cast<std::size_t>(index)]);
  return TRUE;
}
