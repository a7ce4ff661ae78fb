// The five pages of one wizard run, added to their sheet in the order the pages rely on.
#pragma once

#include <initializer_list>

#include "applet/dialogs/wizard/AddVirtualDiskSheet.h"
#include "applet/dialogs/wizard/CapacityPage.h"
#include "applet/dialogs/wizard/ConfirmPage.h"
#include "applet/dialogs/wizard/OptionsPage.h"
#include "applet/dialogs/wizard/RaidLevelPage.h"
#include "applet/dialogs/wizard/SelectDevicesPage.h"

class CAddVirtualDiskPages {
 public:
  // Adds the pages to the sheet and puts it in wizard mode; the pages live as long as this.
  explicit CAddVirtualDiskPages(CAddVirtualDiskSheet& sheet) {
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&level, &devices, &capacity, &options, &confirm}) {
      sheet.AddPage(page);
    }
    sheet.m_psh.dwFlags |= PSH_WIZARD;
  }
  CAddVirtualDiskPages(const CAddVirtualDiskPages&) = delete;
  CAddVirtualDiskPages& operator=(const CAddVirtualDiskPages&) = delete;

  CAvdRaidLevel level;
  CAvdSelectDevices devices;
  CAvdCapacity capacity;
  CAvdDwennOptions options;
  CAvdDwennConfirm confirm;
};
