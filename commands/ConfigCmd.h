// The CLI configuration command object: turns edits of the configuration into CLI lines,
// sends them through the connection and judges the replies.
//
// Results: 1 sent and accepted, 0 nothing to do, -1 failed or refused (the user has been
// told); DeleteVirtualDisk also gives 2 when it has re-read the model itself. The creation
// operations and ReAddUnit give 0 for a failed command, and DeleteRemoteCopySet the reply
// check's answer. A command that would carry a line break, another control character or a
// '|' (a field separator of the agent's messages) from a value is never sent: the operation
// shows why and gives -1.
#pragma once

#include <memory>
#include <span>

#include "platform/afx/CString.h"
#include "model/ControllerRecord.h"
#include "model/DeviceRecord.h"
#include "model/HostConnectionRecord.h"
#include "model/StoragesetRecord.h"
#include "model/SubsystemRecord.h"
#include "model/UnitRecord.h"
#include "model/VirtualDiskRecord.h"

class CConnectionManager;
class CCliReply;

class CConfigCmd {
 public:
  // The controller property sheet edits this many host connection records.
  static constexpr int kHostRecordCount = 128;
  // Resends of an "add unit " line that the controller answers with error 8020.
  static constexpr int kAddUnitResends = 10;
  // Seconds the user waits for a restarted controller.
  static constexpr int kRestartWaitSeconds = 200;
  static constexpr int kRemoteCopyWaitSeconds = 130;

  // connection: the subsystem the commands go to; request: the add-virtual-disk wizard's
  // definition of the new virtual disk.
  CConfigCmd(CConnectionManager& connection, CVirtualDiskRecord& request);
  CConfigCmd(const CConfigCmd&) = delete;
  CConfigCmd& operator=(const CConfigCmd&) = delete;

  int GetRestartNeeded() const { return restart_needed_; }
  int GetFirstResult() const { return first_result_; }

  // Controller settings. Empty values are unchanged settings.
  int ApplyControllerSettings(CControllerRecord& this_record, CControllerRecord& other_record,
                              const CString& autospare, std::span<CHostConnectionRecord> hosts);
  int SetControllerOptions(CControllerRecord& this_record, CControllerRecord& other_record,
                           const CString& autospare, std::span<CHostConnectionRecord> hosts);
  int SetFailedsetAutospare(const CString& value);
  int ApplyHostConnections(std::span<CHostConnectionRecord> hosts);
  int DeleteConnection(const CString& old_name, const CString& new_name);
  int RenameConnection(const CString& old_name, const CString& new_name);
  int SetConnectionOperatingSystem(const CString& name, const CString& profile);
  int SetConnectionUnitOffset(const CString& name, const CString& offset);
  int ApplyMirroredCacheAndRemoteCopy(CControllerRecord& this_record);
  void PromptControllerRestart(const CControllerRecord& this_record);
  void AppendUpsOption(CString& line, const CString& value);
  void AppendAllocationClass(CString& line, const CString& value);
  void AppendTime(CString& line, const CString& value);
  void AppendCacheFlushTimer(CString& line, const CString& value);
  void AppendIdentifier(CString& line, const CString& value);
  // Sends a controller command under "Configure Controller": 1 or -1, kept as the first
  // result while that is still 0.
  int ExecuteControllerCommand(const CString& command);

  // Restarts; each waits for the controller and returns 1.
  int RestartOther();
  int RestartThis();
  int RestartBoth();

  // Virtual disk creation.
  int CreateVirtualDisk(CStoragesetRecord& set, const CString& init_option, int initialize);
  int AddUnit(CUnitRecord& unit, const CString& set_type);
  int AddStorageset(const CStoragesetRecord& set);
  int CreatePartition(const CStoragesetRecord& set);
  int AddPartitionUnit(const CUnitRecord& unit, const CString& set_type);
  int InitializeStorageset(const CString& set_name, const CString& chunk_size);

  // Virtual disk changes and deletion.
  int ApplyVirtualDiskSettings(const CStoragesetRecord& set_edit, const CUnitRecord& unit_edit);
  int SetUnitCaches(const CString& unit, const CString& writeback, const CString& read,
                    const CString& readahead);
  int SetUnitWriteProtect(const CString& unit, const CString& value);
  int SetUnitIdentifier(const CString& unit, const CString& identifier);
  int SetUnitAccessId(const CString& unit, const CString& access_id);
  int DeleteUnit(const CString& unit);
  int ReAddUnit(const CUnitRecord& unit);
  int DeleteVirtualDisk(CString unit);

  // Devices, spares, host access and storage.
  int SetTransferRate(const CString& device, const CString& rate);
  int SetDeviceTransportable(const CString& device, const CString& value);
  int SetCopySpeed(const CString& set, const CString& value);
  int SetReplacementPolicy(const CString& set, const CString& value);
  int SetReconstructRate(const CString& set, const CString& value);
  int SetReadSource(const CString& set, const CString& value);
  int SetMaxCachedTransfer(const CString& unit, const CString& value);
  int SetMaxReadCachedTransfer(const CString& unit, const CString& value);
  int SetMaxWriteCachedTransfer(const CString& unit, const CString& value);
  int SetPreferredPath(const CString& unit, const CString& value);
  int ApplyDeviceSettings(const CDeviceRecord& device);
  int AddSpare(const CString& device);
  int DeleteSpare(const CString& device);
  int SetHostAccess(const CString& access, const CString& unit);
  int SetUnitRun(const CString& name);
  int InitNoDestroy(const CString& set, const CString& save_configuration);
  int DeleteRemoteCopySet(int unit);

  // Configuration restore from a saved model of its own (never the live one).
  int RunConfig();
  int InitSaveConfiguration(const CString& set_name, const CString& save_value);
  int RestorePartition(const CDeviceRecord& device);
  int RestoreStorageset(const CStoragesetRecord& set, const CString& save_value, int initialize);
  void RestoreStoragesets(const CSubsystemRecord& saved, int initialize);
  void RestoreUnits(CSubsystemRecord& saved);
  int RestoreSpare(const CStoragesetRecord& spareset);

 private:
  CSubsystemRecord* Model() const;
  // The box for a value that holds a control character or a '|'; -1.
  int Refuse(const char* title);
  // False after the box when one of the values is unsafe.
  bool AcceptValues(std::initializer_list<CString> values, const char* title);
  // Sends a line; a line with a control character or a '|' is refused with a box under the
  // title.
  CCliReply Send(const CString& command, const char* title);
  // Sends a line whose reply is not read (a refused line is silently dropped).
  void SendUnread(const CString& command);
  // A line that goes straight to the controller over SCSI pass-through (no reply) and
  // through the connection otherwise, its reply unread; false when refused.
  bool SendWithoutReply(const CString& command, const char* title);
  // Sends and runs the full check: 1 or -1.
  int SendChecked(const CString& command, const char* title);
  // Sends and runs the short check: 1 or -1.
  int SendShortChecked(const CString& command, const char* title);
  // A target-and-value setter: 0 when either is empty, else SendChecked.
  int SetValue(const CString& target, const CString& value, const CString& command,
               const char* title);
  // Sends an "add unit " line again while the controller answers it with error 8020.
  CCliReply SendAddUnit(const CString& command, const char* title);
  void WaitForRestart(int seconds, const char* progress);
  // The mirrored cache or remote copy switch: 1 applied, 0 declined, -1 failed.
  int ApplyRestartingSwitch(CString& value, const CString& command, const char* error_caption,
                            int wait_seconds, const char* progress);
  int SendRestartingSwitch(const CString& command, const char* error_caption);
  int Restart(std::initializer_list<const char*> commands, const char* progress);
  bool HasNewerFirmware() const;
  bool IsMultibus() const;
  // The preferred path of a unit's add line on a multiple-bus pair (" nopreferred_path " or
  // " preferred_path = " and the path); empty on other pairs and for a unit without a path.
  CString PreferredPathSwitch(const CUnitRecord& unit) const;
  // " partition=" and the number of the unassigned partition of that size, read back from
  // the controller after a partition was created; empty when none is found.
  CString ReadNewPartition(const CString& storage, const CString& set_type, const CString& size);
  // The chunk-size change that re-creates the storage under a unit.
  int ChangeChunkSize(const CString& set_name, const CString& chunk_size, const CString& unit_name);
  int ChangePartitionedChunkSize(const CString& set_name, const CString& chunk_size, int unit);
  // The access switch of the add line of a unit added back with its host access ("ALL",
  // "None" or connection names): open to all only when it was, else closed.
  static CString AddedBackAccessSwitch(const CString& access);
  // After that add line, the connections of a list enabled, the line checked under the
  // title: 1 or -1; 0 when the access is no list.
  int EnableAccessList(const CString& unit, const CString& access, const char* title);
  // The value of "enable_access_path=" for a unit's host access: "ALL", or its connection
  // names (blank- or comma-separated, bracketed or not) as "(A,B)".
  static CString AccessPathList(const CString& access);
  // What the add line of a unit added back leaves to the controller's defaults, set again
  // as the unit had it, each line checked: its identifier and write protection.
  void RestoreUnitProtection(const CUnitRecord& unit);
  // The replacement policy, copy speed and read source of one set: the last setter's
  // result, -1 at the first failure.
  int SetSetSwitches(const CString& set, const CStoragesetRecord& edit, bool stop_and_run,
                     bool& changed);
  int DeletePartitionOfDevice(const CString& unit);
  int DeletePartitionOfSet(const CString& unit, const CStoragesetRecord& set);

  CConnectionManager& connection_;
  CVirtualDiskRecord& request_;
  int restart_needed_ = 0;
  int first_result_ = 0;
};
