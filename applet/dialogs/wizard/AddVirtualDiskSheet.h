// The add-virtual-disk wizard: five pages (RAID level, devices, capacity, options,
// confirmation) that fill the main frame's request, and the runner that sends the request
// to the controller when the user presses Finish.
#pragma once

#include "model/VirtualDiskRecord.h"
#include "platform/ui/PropertySheet.h"

class CConnectionManager;
class CSubsystemRecord;

class CAddVirtualDiskSheet : public CPropertySheet {
 public:
  // The pages' places in the sheet; each page finds the others by them.
  enum PageIndex { kRaidLevelPage = 0, kDevicesPage = 1, kCapacityPage = 2, kOptionsPage = 3, kConfirmPage = 4 };

  // connection: the subsystem the virtual disk is made on; request: what the pages fill.
  CAddVirtualDiskSheet(LPCTSTR title, CWnd* parent, UINT select_page, CConnectionManager& connection,
                       CVirtualDiskRecord& request);

  CConnectionManager& GetConnection() const { return connection_; }
  CSubsystemRecord* GetModel() const;
  CVirtualDiskRecord& GetRequest() const { return request_; }
  // The page at a place, or null when the place holds another kind.
  template <class Page>
  Page* PageAt(PageIndex index) const {
    return dynamic_cast<Page*>(GetPage(index));
  }
  // THIS controller's firmware is newer than V85 (separate read and write transfer sizes).
  bool HasNewerFirmware() const;
  // THIS controller runs in multibus redundancy (a preferred path is chosen).
  bool IsMultibus() const;
  // The options page takes its defaults again, for the RAID level and the first selected
  // item (the device page asks for it when an addition leaves one item selected).
  void ResetOptions();
  // The help context of the active page (136 for a place outside the table).
  DWORD GetHelpContext() const;

  BOOL OnHelpInfo(HELPINFO* info) override;

 private:
  CConnectionManager& connection_;
  CVirtualDiskRecord& request_;
};

// Runs the wizard for the frame's connection on its request (made empty first) and, on
// Finish, creates the virtual disk inside the configuration lock, re-reads the subsystem
// and refreshes the views. Does nothing while a configuration file is viewed, without a
// connection, or without modify access.
void RunAddVirtualDiskWizard(CVirtualDiskRecord& request);
