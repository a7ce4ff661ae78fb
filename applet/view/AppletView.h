// The one view of the frame: a form with the association list, the virtual disk list and
// the physical view, each under its caption.
#pragma once

#include <initializer_list>
#include <vector>

#include "applet/view/AppletViewBase.h"
#include "applet/view/RefreshSchedule.h"
#include "platform/ui/Static.h"
#include "platform/ui/View.h"

class CCmdUI;
class CConfigCmd;
class CConfigLockGuard;
class CConnectionManager;
class CDeviceRecord;
class CReReadRule;
class CSubsystemRecord;

class CAppletView : public CAppletViewBase {
 public:
  CAppletView();

  void DoDataExchange(CDataExchange* dx) override;
  void OnInitialUpdate() override;
  void OnUpdateFileNew(CCmdUI* cmd_ui);
  // The sheets, through the frame.
  void ShowControllerProperties() override;
  void ShowDeviceProperties(int port, int target) override;
  void ShowVirtualDiskProperties(const CString& unit) override;

  // Refreshes: the timer (id 1) with its period from the registry, the timed refresh, the
  // user's (View > Refresh) and the console's (1, also when it starts no pass).
  void StartRefreshTimer();
  void OnTimer(UINT_PTR id);
  void AutoRefresh();
  void OnRefresh();
  int RefreshFromConsole();

  // Display commands: the grid or cabinet drawing from its definition file, refilled from
  // the current model without a re-read; the one modeless legend window.
  void OnViewGrid();
  void OnViewCabinet();
  void OnUpdateViewGrid(CCmdUI* cmd_ui);
  void OnUpdateViewCabinet(CCmdUI* cmd_ui);
  void OnLegend();
  void OnChangeView();
  // Security: the access level of an agent connection.
  void OnViewOnly();
  void OnMakeChanges();
  void OnUpdateSecurity(CCmdUI* cmd_ui);

  // Deletion of the selected virtual disks or, with none selected, the highlighted devices.
  void OnDeleteVirtualDisk();
  void OnDeleteDevices();
  void DeleteSelected() override;

  // Device commands: the menu forms act on the highlighted devices, the popup forms on the
  // popup's device or row.
  void OnAddDevices();
  void OnLocate();
  void OnLocatePopup();
  void OnMakeSpare();
  void OnRemoveSpare();
  void OnMakeSparePopup();
  void OnRemoveSparePopup();
  void OnRemoveMember();

  // Unit commands: snapshot and expand of the selected virtual disk.
  void OnCreateSnapshot();
  void OnExpand();
  void OnUpdateCreateSnapshot(CCmdUI* cmd_ui);
  void OnUpdateExpand(CCmdUI* cmd_ui);
  bool CanSnapshotSelection();
  bool CanExpandSelection();
  bool MayCreateSnapshot() override { return CanSnapshotSelection(); }
  bool MayExpand() override { return CanExpandSelection(); }
  // Remote copy and associations: the popup row's set gets a new initiator; the selected
  // associations are deleted; an association's properties open through the frame.
  void OnMoveInitiator();
  void OnDeleteAssociations();
  void DeleteAssociations() override;
  void ShowAssociationProperties(const CString& association) override;
  // Volume shadowing of the selected row's unit (menu) or the popup row's unit.
  void OnEnableVolumeShadowing();
  void OnEnableVolumeShadowingPopup();
  void OnDisableVolumeShadowing();
  void OnDisableVolumeShadowingPopup();
  void OnUpdateEnableVolumeShadowing(CCmdUI* cmd_ui);
  void OnUpdateDisableVolumeShadowing(CCmdUI* cmd_ui);
  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  CStatic m_associationCaption;
  CStatic m_virtualDiskCaption;
  CStatic m_deviceCaption;

  // The live caption and the views from a pass's model.
  void ShowLiveModel(CConnectionManager& connection, CSubsystemRecord* model);
  void ShowDevicesFrom(const CString& definition_file);
  void RepaintDeviceView();

  struct Slot {
    int port;
    int target;
  };
  // The highlighted device slots that hold a device of some kind, by port then target.
  std::vector<Slot> HighlightedDeviceSlots();
  // The views refilled from the model, after the re-read the rule asks for, or after one in
  // any case when always is set (none when that read failed).
  void RefreshAfter(CReReadRule& rule, bool always = false);
  // The two walks of DeleteSelected, under its lock.
  void DeleteSelectedVirtualDisks(CConfigCmd& command);
  void DeleteHighlightedDevices(CConnectionManager& connection, CConfigLockGuard& lock, CReReadRule& rule);
  // A device deletion step's line; false (after the box for a missing reply) when the
  // command must end.
  bool SendDeviceDeletion(CConnectionManager& connection, const CString& line);
  // A reply that ends a step: the last error in a box for a missing one; lost management
  // access without a word (the connection has told). True when the command may go on.
  static bool StepReplied(CConnectionManager& connection, const CString* reply, const char* caption);
  // Make Spare or Remove Spare on each highlighted device.
  void ChangeSpares(bool make);
  void ChangeSpareOfPopupDevice(bool make);
  // The device in a slot of the physical view, in the model as it is now; null for none.
  const CDeviceRecord* DeviceAt(const Slot& slot);
  // The device of the popup selection, or null.
  const CDeviceRecord* PopupDevice();
  // The unit of the popup's virtual disk row, empty without one.
  CString PopupUnit();
  // Whether the menu's volume shadowing switch may be used: no row selected (the command
  // says so), or the selected unit's value is one of these.
  bool MayShadow(std::initializer_list<const char*> values);
  // Whether a virtual disk row is selected for the menu's switch (a box when none is).
  bool HasShadowingRow();
  void EnableVolumeShadowing(const CString& unit);
  void DisableVolumeShadowing(const CString& unit);
  // The lines under the lock, stopping at the first refused one; the units re-read after.
  void SwitchShadowing(CConnectionManager& connection, const std::vector<CString>& lines);
  UINT m_refreshPeriod = CRefreshSchedule::kDefaultPeriodMs;
  bool m_legendCreated = false;
};
