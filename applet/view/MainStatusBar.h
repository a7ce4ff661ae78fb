// The main frame's status bar: the message pane and four panes that show the subsystem's
// power supply, fan, temperature and cache battery states as pictures.
#pragma once

#include "platform/ui/ControlBars.h"
#include "platform/ui/ImageList.h"

class CMainStatusBar : public CStatusBar {
 public:
  // The owner-drawn panes and their status icon indices, shared by the process.
  enum StatusPane { kPowerSupply, kFan, kTemperature, kCacheBattery, kStatusPaneCount };
  // Pictures of the image list: the good, warning and failed states.
  enum Icon {
    kPowerGood = 0, kFanGood = 1, kTemperatureGood = 2, kBatteryGood = 3,
    kPowerWarning = 4, kFanWarning = 5, kTemperatureWarning = 6, kBatteryWarning = 7, kBatteryFailed = 8,
  };
  static int GetStatusIcon(StatusPane pane);
  static void SetStatusIcon(StatusPane pane, int icon);

  // Loads the nine pictures (20 x 14, magenta transparent).
  CMainStatusBar();
  CImageList& Images() { return images_; }

  // Panes 1 to 4: white, and the picture of the pane's status icon.
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 private:
  CImageList images_;
};
