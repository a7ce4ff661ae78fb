/*
 * Creates Qt widgets for static controls. A QLabel subclass aligns or frames itself by its SS_
 * type, and for bitmap and icon types it treats its text as a resource id and shows that image, or
 * shows an icon set by STM_SETICON. A QGroupBox subclass uses the control's text as its title.
 */
#include "platform/ui/Static.h"

#include <QFrame>
#include <QGroupBox>
#include <QBitmap>
#include <QLabel>

#include <cstdlib>

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/QtText.h"
#include "platform/ui/ResourceSet.h"

namespace vrel::ui {

namespace {

// A label; '&' marks the mnemonic as in the framework's resources.
class StaticWidget : public QLabel, public WindowClass {
 public:
  // Only the SS_ type bits choose the look; other style bits do not affect it.
  StaticWidget(DWORD style, QWidget* parent) : QLabel(parent), type_(style & SS_TYPEMASK) {
    switch (style & SS_TYPEMASK) {
      case SS_CENTER:
        setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        break;
      case SS_RIGHT:
        setAlignment(Qt::AlignRight | Qt::AlignTop);
        break;
      case SS_ETCHEDHORZ:
        setFrameStyle(QFrame::HLine | QFrame::Sunken);
        break;
      case SS_BITMAP:
        setScaledContents(true);
        break;
      default:
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        break;
    }
    // Word wrap is on only for the text types up to SS_RIGHT (left, centred and right).
    setWordWrap((style & SS_TYPEMASK) <= SS_RIGHT);
  }
  // A picture control reports empty text, not its resource name.
  CString Text() const override { return IsPicture() ? CString() : FromQt(text()); }
  // A picture's text names its resource ("#128").
  void SetText(const CString& text) override {
    if (!IsPicture()) {
      setText(ToQt(text));
      return;
    }
    // "#128" gives id 128; any other text, "#" alone included, gives 0, and a non-numeric tail
    // such as "#x" also gives 0 through atoi.
    const int id = text.GetLength() > 1 && text[0] == '#' ? std::atoi(text.GetString() + 1) : 0;
    const char* path = type_ == SS_BITMAP ? res::Resources().FindBitmap(id) : res::Resources().FindIcon(id);
    // An unknown id or a file that does not load leaves a null pixmap, and the label is then
    // cleared.
    QPixmap picture = path ? QPixmap(QString::fromUtf8(path)) : QPixmap();
    // An icon's magenta is its transparent part.
    if (type_ == SS_ICON && !picture.isNull()) picture.setMask(picture.createMaskFromColor(QColor(255, 0, 255)));
    if (picture.isNull()) {
      clear();
    } else {
      setPixmap(picture);
    }
  }

  // STM_SETICON shows a copy of the icon's picture and returns the icon set before.
  bool HandleMessage(UINT message, WPARAM wparam, LPARAM, LRESULT& result) override {
    if (message != STM_SETICON) return false;
    // Only the handle is kept; the icon itself is not copied or freed here.
    result = reinterpret_cast<LRESULT>(icon_);
    icon_ = reinterpret_cast<HICON>(wparam);
    if (icon_) {
      setPixmap(QPixmap::fromImage(icon_->image));
    } else {
      clear();
    }
    return true;
  }

 private:
  bool IsPicture() const { return type_ == SS_BITMAP || type_ == SS_ICON; }

  DWORD type_;
  HICON icon_ = nullptr;
};

class GroupBoxWidget : public QGroupBox, public WindowClass {
 public:
  explicit GroupBoxWidget(QWidget* parent) : QGroupBox(parent) {}
  CString Text() const override { return FromQt(title()); }
  void SetText(const CString& text) override { setTitle(ToQt(text)); }
};

}  // namespace

QWidget* CreateStaticWidget(ControlKind kind, DWORD style, QWidget* parent) {
  // The group-box kind gets a group box; every other kind passed in gets a StaticWidget.
  if (kind == ControlKind::GroupBox) return new GroupBoxWidget(parent);
  return new StaticWidget(style, parent);
}

}  // namespace vrel::ui

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControlWindow(vrel::ui::ControlKind::Static, text, style, rect, parent, id);
}
