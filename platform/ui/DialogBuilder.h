// Builds the controls of a dialog template into a widget, converting dialog units to
// pixels with the base units of the widget's font.
#pragma once

#include <QRect>
#include <QSize>

#include "platform/ui/ResourceSet.h"

class QFont;
class QWidget;

namespace vrel::ui {

// The dialog font's average character width (4 horizontal dialog units) and height (8
// vertical ones) in pixels. Edges are rounded to pixels, so controls that touch in the
// template touch on the screen.
struct DialogUnits {
  double base_x;
  double base_y;
  QRect ToPixels(int x, int y, int w, int h) const;
  QSize ToPixels(int w, int h) const;
};

DialogUnits DialogUnitsOf(const QFont& font);

// Creates every control of the template in parent, in template order, with its initial
// items; a label's mnemonic moves the focus to the control after it. A combo box's template
// height includes its dropped list: the closed box is one line high. A control that shows a
// line of text is at least as high as that line needs in its font, now and whenever its font
// changes. Returns the template's size in pixels.
QSize BuildControls(const res::DialogTemplate& dialog, QWidget* parent);

}  // namespace vrel::ui
