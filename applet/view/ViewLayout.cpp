#include "applet/view/ViewLayout.h"

#include <algorithm>

namespace {

CRect Place(int x, int y, int width, int height) { return CRect(x, y, x + std::max(0, width), y + std::max(0, height)); }

}  // namespace

CViewLayout CViewLayout::Compute(int width, int height, int lower, int upper, bool association_shown) {
  CViewLayout layout;
  int top = 12;
  if (association_shown) {
    layout.association_list = Place(10, 12, width - 21, upper - 18);
    layout.association_caption = Place(10, 0, width - 26, 13);
    top = upper + 22;
  }
  layout.virtual_disk_list = Place(10, top, width - 21, association_shown ? lower - upper - 25 : lower - 18);
  layout.virtual_disk_caption = Place(10, top - 14, width - 26, 13);
  layout.physical_view = Place(10, lower + 18, width - 21, height - lower - 24);
  layout.device_caption = Place(10, lower + 4, width - 46, 13);
  return layout;
}

int CViewLayout::DropLower(int y, int upper, bool association_shown, int client_height) {
  int bar = y;
  if (association_shown && y < upper + 30) bar = upper + 35;
  if (!association_shown && y < 30) bar = 35;
  return std::min(bar, client_height - 35);
}

int CViewLayout::DropUpper(int y, int lower) { return std::min(y < 30 ? 35 : y, lower - 35); }
