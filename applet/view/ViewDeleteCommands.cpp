// Deleting what the user selected: the selected virtual disks, or else the highlighted
// devices, each confirmed on its own, under the configuration lock, with one re-read after
// the walk whenever the controller accepted any of its lines.
#include <memory>

#include "applet/resources/Resource.h"
#include "applet/view/AppletView.h"
#include "applet/view/DeleteVirtualDiskDlg.h"
#include "commands/ConfigCmd.h"
#include "link/ConfigLockGuard.h"
#include "link/ConnectionManager.h"
#include "link/FrameContext.h"
#include "link/ManagementAccess.h"
#include "link/ReReadRule.h"
#include "model/Lookups.h"

namespace {

// Captions of the confirmation and refusal boxes; kDeleteDevice is also the caption under which
// each device deletion's reply is checked.
constexpr const char* kDeleteVirtualDisk = "Delete Virtual Disk";
constexpr const char* kDeleteDevice = "Delete Device";

CString WithName(const char* format, const CString& name) {
  CString text;
  text.Format(format, name.GetString());
  return text;
}

}  // namespace

// Needs the command connection and at least one selected virtual disk row, so that DeleteSelected
// then takes its virtual disk branch.
void CAppletView::OnDeleteVirtualDisk() {
  if (!CommandConnection()) return;
  if (VirtualDiskList().GetSelectedCount() == 0) {
    MessageBox("No Virtual Disks selected to Delete!", kDeleteVirtualDisk, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  DeleteSelected();
}

// Runs only while no virtual disk row is selected, since DeleteSelected would otherwise delete the
// selected disks instead of the highlighted devices.
void CAppletView::OnDeleteDevices() {
  if (!CommandConnection()) return;
  if (VirtualDiskList().GetSelectedCount() > 0) {
    MessageBox("No devices selected to Delete!", "Delete devices", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  DeleteSelected();
}

// Takes the change connection and the configuration lock; a refused lock ends here with nothing
// sent. Selected virtual disks are handled in place of highlighted devices.
void CAppletView::DeleteSelected() {
  CConnectionManager* connection = ChangeConnection();
  if (!connection) return;
  CConfigLockGuard lock(*connection);
  if (!lock.IsGranted()) return;
  CReReadRule rule(*connection);
  if (VirtualDiskList().GetSelectedCount() > 0) {
    CVirtualDiskRecord request;
    CConfigCmd command(*connection, request);
    DeleteSelectedVirtualDisks(command);
    // Virtual disks are read back while the lock is still held.
    RefreshAfter(rule);
    return;
  }
  DeleteHighlightedDevices(*connection, lock, rule);
}

void CAppletView::DeleteSelectedVirtualDisks(CConfigCmd& command) {
  CListCtrl& list = VirtualDiskList();
  // Walks the rows from last to first and asks about each selected one on its own.
  for (int row = list.GetItemCount() - 1; row >= 0; --row) {
    if (!list.GetItemState(row, LVIS_SELECTED)) continue;
    CSubsystemRecord* model = Model();
    const CString name = Panes().RowUnit(row);
    const int index = FindUnitByName(model, name);
    const CUnitRecord* unit = model ? model->Unit(index) : nullptr;
    // A row the model no longer holds ends the walk; what was done is still read back.
    if (!unit) return;
    // Free means the used-by value is "disable" in any case; snapshotted means the
    // current-snapshot value is anything other than exactly "disable".
    const bool free = unit->Value(CUnitRecord::kUsedBy).EqualsNoCase("disable");
    const bool snapshotted = unit->Value(CUnitRecord::kCurrentSnapshot) != "disable";
    int answer = IDNO;
    // Only a free, unsnapshotted disk gets Yes/No/Cancel. A member of a remote copy set gets the
    // three-way dialog instead, and any other disk is refused and skipped with nothing sent.
    if (free && !snapshotted) {
      answer = MessageBox(WithName("Deleting Virtual Disk %s, continue?", name), kDeleteVirtualDisk,
                          MB_YESNOCANCEL | MB_ICONINFORMATION);
    } else if (IsUnitInRemoteCopySet(model, index)) {
      CDeleteVirtualDiskDlg dialog(this);
      dialog.m_virtualDisk = name;
      answer = static_cast<int>(dialog.DoModal());
    } else {
      const char* reason = IsUnitUsedByOther(model, index) ? "Unit %s is a Remote Copy Set Target and cannot be deleted"
                           : snapshotted ? "Unit %s is being snapshotted at this time and cannot be deleted"
                           : IsAssociationLogUnit(model, index) ? "Unit %s is an Association Log and cannot be deleted"
                                                                : nullptr;
      // When none of the reasons applies, the disk is skipped without a message.
      if (reason) MessageBox(WithName(reason, name), kDeleteVirtualDisk, MB_OK | MB_ICONINFORMATION);
      continue;
    }
    // No and the dialog's Skip fall to default and leave the disk as it is. Cancel, from either
    // box, ends the walk with the remaining rows unasked.
    switch (answer) {
      case IDYES:
        command.DeleteVirtualDisk(name);
        break;
      case CDeleteVirtualDiskDlg::kDeleteBoth:
        // The disk goes only once its remote copy set has gone.
        if (command.DeleteRemoteCopySet(index) == 1) command.DeleteVirtualDisk(name);
        break;
      case CDeleteVirtualDiskDlg::kDeleteRemoteCopySet:
        command.DeleteRemoteCopySet(index);
        break;
      case IDCANCEL:
        return;
      default:
        break;
    }
  }
}

// Asks about every highlighted slot that holds a device. A deletion whose reply fails the check
// stops the walk, and the lock is given back in every case before the read-back.
void CAppletView::DeleteHighlightedDevices(CConnectionManager& connection, CConfigLockGuard& lock, CReReadRule& rule) {
  bool asked = false;
  for (const Slot& slot : HighlightedDeviceSlots()) {
    const CDeviceRecord* device = DeviceAt(slot);
    if (!device) continue;
    asked = true;
    const CString name = device->Value(CDeviceRecord::kNameStart);
    // A device whose used-by count is "0" is deleted after one confirmation.
    if (device->Value(CDeviceRecord::kUsedByNum) == "0") {
      if (MessageBox(WithName("Deleting device %s, continue?", name), kDeleteDevice, MB_YESNO | MB_ICONEXCLAMATION) == IDYES &&
          !SendDeviceDeletion(connection, "Delete " + name)) {
        break;
      }
    } else if (ListEntry(device->used_by, 0).EqualsNoCase("failedset")) {
      if (MessageBox(WithName("Remove device %s from FAILEDset?", name), kDeleteDevice, MB_YESNO) != IDYES) continue;
      if (!SendDeviceDeletion(connection, "Delete failedset " + name)) break;
      if (MessageBox(WithName("Delete device %s, continue?", name), kDeleteDevice, MB_YESNO) == IDYES &&
          !SendDeviceDeletion(connection, "Delete " + name)) {
        break;
      }
    } else {
      MessageBox(name + " is part of another configuration.", "Device Delete", MB_OK | MB_ICONEXCLAMATION);
    }
  }
  if (!asked) MessageBox("Nothing selected to Delete!", "Delete", MB_OK | MB_ICONEXCLAMATION);
  // Devices are read back after the lock has been given back.
  lock.Release();
  RefreshAfter(rule);
}

// Sends one line and reports whether StepReplied accepts its reply under the Delete Device
// caption; false makes the caller stop its walk.
bool CAppletView::SendDeviceDeletion(CConnectionManager& connection, const CString& line) {
  const std::unique_ptr<CString> reply(connection.ExecuteCommand(line));
  return StepReplied(connection, reply.get(), kDeleteDevice);
}
