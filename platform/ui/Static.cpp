#include "platform/ui/Static.h"

#include <QFrame>
#include <QGroupBox>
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
  StaticWidget(DWORD style, QWidget* parent) : QLabel(parent), bitmap_((style & SS_TYPEMASK) == SS_BITMAP) {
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
    setWordWrap((style & SS_TYPEMASK) <= SS_RIGHT);
  }
  CString Text() const override { return bitmap_ ? CString() : FromQt(text()); }
  void SetText(const CString& text) override {
    if (!bitmap_) {
      setText(ToQt(text));
    } else if (const char* path = text.GetLength() > 1 && text[0] == '#' ? res::Resources().FindBitmap(std::atoi(text.GetString() + 1)) : nullptr) {
      setPixmap(QPixmap(QString::fromUtf8(path)));
    } else {
      clear();
    }
  }

  // STM_SETICON shows a copy of the icon's picture and returns the icon set before.
  bool HandleMessage(UINT message, WPARAM wparam, LPARAM, LRESULT& result) override {
    if (message != STM_SETICON) return false;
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
  bool bitmap_;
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
  if (kind == ControlKind::GroupBox) return new GroupBoxWidget(parent);
  return new StaticWidget(style, parent);
}

}  // namespace vrel::ui

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControlWindow(vrel::ui::ControlKind::Static, text, style, rect, parent, id);
}
