// Where the view's panes go for a client size and the two splitter bars, and where a
// released bar lands.
#pragma once

#include "platform/ui/Geometry.h"

struct CViewLayout {
  static constexpr int kInitialLower = 180;
  static constexpr int kInitialUpper = 82;
  // A bar is grabbed within this many pixels of it.
  static constexpr int kGrip = 3;

  CRect association_caption;
  CRect association_list;
  CRect virtual_disk_caption;
  CRect virtual_disk_list;
  CRect device_caption;
  CRect physical_view;

  // Each caption is caption_height high (its text's line), with its list right below it;
  // every pane keeps a width and height of at least 0.
  static CViewLayout Compute(int width, int height, int lower, int upper, bool association_shown, int caption_height);
  // The lower bar released at y: not above the upper bar's reach, not below the bottom's.
  static int DropLower(int y, int upper, bool association_shown, int client_height);
  // The upper bar released at y: not above the top, not below the lower bar's reach.
  static int DropUpper(int y, int lower);
  static bool NearBar(int y, int bar) { return y >= bar - kGrip && y <= bar + kGrip; }
};
