// Pushes the subsystem model into the views after every acquisition: the device slots of
// the physical view, the virtual disk and association lists with their captions, and the
// status roll-up for the status bar and the management console.
#pragma once

#include "platform/afx/CString.h"
#include "model/SubsystemRecord.h"
#include "platform/win/WinTypes.h"

class CViewHost;
class CViewPanes;

class CViewUpdater {
 public:
  CViewUpdater() = default;

  // Slots, lists and status, in this order, under the wait cursor.
  void RefreshViews(CSubsystemRecord* model);
  // Gives the path to the control (which keeps the file in use) and takes its palette.
  void SetDefinitionFile(const CString& path);
  void LoadControlPalette();
  void ResetDeviceSlots();
  void UpdateDeviceSlots(CSubsystemRecord* model);
  void FillVirtualDiskList(CSubsystemRecord* model);
  void FillAssociationList(CSubsystemRecord* model);
  // Agent connections only: the status icons and the console's status digits.
  void ReportSubsystemStatus();
  // Highlights the devices that hold the unit (all device slots off first when asked).
  void HighlightMembers(const CString& unit_name, CSubsystemRecord* model, BOOL clear_first);

  int GetDeviceStateCode(CSubsystemRecord* model, int device);
  // By the device type value: "disk" 0x10000, "tape" 0x20000, "cdrom" 0x30000, else -1.
  static long GetDeviceKindCode(const CString& type);
  // The slot location of a device of the model (-1 based for an unknown kind).
  static long DeviceLocation(const CSubsystemRecord* model, int device);
  // One unit's state code by the short rule of the property pages; -1 for a single disk
  // whose device is missing.
  int GetVirtualDiskStateCode(CSubsystemRecord* model, int unit);
  // The virtual disk image of a storage type code and a state code.
  static int VirtualDiskImage(int kind, int state);
  // A block count as "%0.2f %s" in decimal units of 512-byte blocks.
  static CString FormatCapacity(const CString& blocks);

  // Sets the status icons from the agent's status digits and returns the string for the
  // console: the battery (0 and 4) and virtual disk (0 and 10) positions raised. A short
  // string changes no icon; a raised position beyond its end pads it with "0".
  CString RollUpStatus(const CSubsystemRecord* model, const CString& agent_status);

  // Set by the list fill when a listed virtual disk is not good.
  bool HasVirtualDiskNotGood() const { return virtual_disk_not_good_; }

 private:
  struct UnitState {
    int state = 0;
    bool not_good = false;
  };
  // The state of a unit on a set of kind raid10 or a concatenation, from its member sets.
  UnitState MemberSetsState(CSubsystemRecord* model, CStoragesetRecord& set, int kind);
  // The state of a unit on any other set, from the set's state value.
  UnitState SetState(CSubsystemRecord* model, CStoragesetRecord& set, int kind);
  // Highlights every device under a set, through sets of sets to a bounded depth.
  void HighlightSetDevices(CSubsystemRecord* model, const CStoragesetRecord& set, int depth);
  void HighlightDevice(CSubsystemRecord* model, int device);
  void SetControllerSlots(CSubsystemRecord* model);

  bool virtual_disk_not_good_ = false;
};
