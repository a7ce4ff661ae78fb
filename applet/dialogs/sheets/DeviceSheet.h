// The physical device property sheet: General, Membership and Support Information pages
// of one device, and the two device settings it sends (transfer rate, transportability).
#pragma once

#include <memory>

#include "commands/ConfigCmd.h"
#include "model/DeviceRecord.h"
#include "platform/ui/PropertySheet.h"

class CDeviceSheet : public CPropertySheet {
 public:
  // The help context of the sheet and its pages.
  static constexpr UINT kHelpContext = 8554;

  // connection: the subsystem the sheet shows and changes.
  CDeviceSheet(CConnectionManager& connection, UINT caption_id, CWnd* parent, UINT select_page);

  // A negative index shows "Unknown device." and stores 0.
  void SetDeviceIndex(int index);
  int GetDeviceIndex() const { return device_index_; }
  // The device of the index in the live model, or null.
  const CDeviceRecord* GetDevice() const;
  // The changes to send, with the device's name.
  CDeviceRecord& GetDeviceRecord() { return *device_record_; }
  void ResetDeviceRecord();
  CConfigCmd& GetCommand() { return *command_; }
  CConnectionManager& GetConnection() { return connection_; }

  // The applet's help at the sheet's context, for the main window.
  BOOL OnHelpInfo(HELPINFO* info) override;

 private:
  CConnectionManager& connection_;
  CVirtualDiskRecord request_;
  std::unique_ptr<CConfigCmd> command_;
  std::unique_ptr<CDeviceRecord> device_record_ = std::make_unique<CDeviceRecord>();
  int device_index_ = 0;
};

// Opens the sheet of the device at a port and target (the LUN is not used); a position
// without a device shows "Unknown device." and opens nothing.
void ShowDeviceProperties(int port, int target, int lun);
