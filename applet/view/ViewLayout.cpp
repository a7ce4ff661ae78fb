/*
 * Computes the view's pane rectangles from the client size and the two splitter positions, and
 * clamps where a dropped splitter lands. With associations shown, the association pane fills the
 * space above upper and the virtual disk pane starts 8 pixels below it. Otherwise the virtual disk
 * pane starts at the top.
 */
#include "applet/view/ViewLayout.h"

#include <algorithm>

namespace {

// A client narrower than the margins gives a zero-size rectangle rather than an inverted one.
CRect Place(int x, int y, int width, int height) { return CRect(x, y, x + std::max(0, width), y + std::max(0, height)); }

}  // namespace

// Example with caption_height 15, upper 82, lower 180 and associations shown: the association list
// spans y 16 to 76, the virtual disk caption sits at 90 and its list spans 106 to 177. The device
// caption is at 184 and the physical view spans 200 to height-6.
CViewLayout CViewLayout::Compute(int width, int height, int lower, int upper, bool association_shown,
                                 int caption_height) {
  CViewLayout layout;
  const int below_caption = caption_height + 1;
  int caption_top = 0;
  if (association_shown) {
    layout.association_caption = Place(10, 0, width - 26, caption_height);
    layout.association_list = Place(10, below_caption, width - 21, upper - 6 - below_caption);
    caption_top = upper + 8;
  }
  const int list_top = caption_top + below_caption;
  layout.virtual_disk_caption = Place(10, caption_top, width - 26, caption_height);
  layout.virtual_disk_list = Place(10, list_top, width - 21, (association_shown ? lower - 3 : lower - 6) - list_top);
  layout.device_caption = Place(10, lower + 4, width - 46, caption_height);
  layout.physical_view = Place(10, lower + 4 + below_caption, width - 21, height - 6 - (lower + 4 + below_caption));
  return layout;
}

int CViewLayout::DropLower(int y, int upper, bool association_shown, int client_height) {
  int bar = y;
  // For example, with upper 82 a drop at y 100 (below 112) snaps to 117.
  if (association_shown && y < upper + 30) bar = upper + 35;
  if (!association_shown && y < 30) bar = 35;
  // The bottom limit is applied last, so it wins over the upper bar's reach on a short client.
  return std::min(bar, client_height - 35);
}

// A drop above 30 snaps to 35, and lower-35 caps the result; lower 180 caps it at 145.
int CViewLayout::DropUpper(int y, int lower) { return std::min(y < 30 ? 35 : y, lower - 35); }
