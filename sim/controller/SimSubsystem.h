// The in-memory configuration of a simulated controller subsystem.
#pragma once

#include <string>
#include <vector>

namespace vrel::sim {

struct SimHostPort {
  std::string port_id;
  std::string topology = "FABRIC";
  std::string topology_state = "fabric up";
  std::string al_pa = "01";
  std::string al_pa_state = "01 negotiated";  // the text in parentheses
};

struct SimControllerConfig {
  std::string model = "VRC80";
  std::string vendor;  // shown as "(C)" + vendor when not empty
  std::string serial;
  // The software revision; a 'W' fifth marks software with host based logging.
  std::string firmware = "V85S-0";
  std::string hardware = "E11";
  std::string node_id = "5000-1FE1-0000-0D60";
  std::string allocation_class = "0";
  std::string scsi_version = "SCSI-3";
  int scsi_address = 7;
  std::string time = "10-MAR-2025 12:00:00";
  int console_lun = 0;  // -1: disabled
  std::string identifier = "99";  // empty: NOIDENTIFIER
  SimHostPort ports[2];
  std::string remote_copy_node;  // empty: NOREMOTE_COPY
  std::string cache_size = "512";
  std::string cache_type = "write";
  std::string cache_version = "0022";
  std::string cache_state = "GOOD";
  bool unflushed = false;
  int flush_timer = 0;  // 0: the default of 10 seconds
  bool mirrored_cache = true;
  std::string mirror_state = "GOOD";
  std::string battery_charge = "FULLY CHARGED";
  std::string battery_expires = "12-MAR-2027";
  std::string ups = "NOUPS";  // "NOUPS", "NODE_ONLY" or "DATACENTER_WIDE"
  // The software revision the controller runs after its next restart (a patch); empty: none.
  std::string pending_firmware;
  // An older family: its address line is "SCSI address %d" (no device port).
  bool older_family = false;
  // The host port's SCSI targets and the preferred ones ("Host PORT:" is shown when any
  // target is listed).
  std::vector<std::string> scsi_targets;
  std::vector<std::string> preferred_targets;
};

struct SimHostConnection {
  std::string name;
  std::string os = "WINNT";
  std::string controller = "THIS";
  int port = 1;
  std::string address;  // empty: offline
  std::string online_to = "this";
  int offset = 0;
  std::string host_id;
  std::string adapter_id;
};

struct SimPartition {
  int number = 0;  // 0: a free area
  long long size = 0;
  long long start = 0;
  std::string user;  // empty: unassigned
};

// The partition layout a deleted storage set left on the disks under it, by the set's type
// and members; an "add" of that set without initialize reads it back.
struct SimSetLayout {
  std::string type;
  std::vector<std::string> members;
  std::vector<SimPartition> partitions;  // unassigned
};

struct SimDevice {
  std::string name;
  std::string type = "disk";
  int port = 1, target = 0, lun = 0;
  std::string vendor = "VREL", product = "BD009122C6", revision = "3B05";
  bool transportable = false;
  int transfer_mhz = 20;  // 0: asynchronous
  long long size = 17773524;
  bool size_known = true;  // false for a device "run config" found: "initialize" sizes it
  bool save_config = false;
  std::vector<std::string> users;
  std::vector<SimPartition> partitions;
  // The layouts of deleted sets kept on the disk (not shown); "initialize" clears them.
  std::vector<SimSetLayout> set_layouts;
};

struct SimStorageset {
  std::string name;
  std::string type;  // raidset, mirrorset, stripeset, spareset, failedset, concatset
  std::vector<std::string> members;
  std::vector<std::string> users;
  std::string policy;  // empty: not shown
  std::string reconstruct;
  int chunksize = 0;   // 0: not shown
  std::string copy;
  std::string read_source;
  int autospare = -1;  // -1 not shown, 0 NOAUTOSPARE, 1 AUTOSPARE
  int members_present = -1;
  std::string state = "NORMAL";
  std::string member_state = "NORMAL";
  long long size = 0;
  std::vector<SimPartition> partitions;
};

struct SimUnit {
  std::string name;
  std::string uses;
  std::string used_by;
  bool partition = false;
  int partition_number = 0;
  std::string lun_id;
  std::string identifier;  // empty: NOIDENTIFIER
  bool run = true, write_protect = false, read_cache = true, readahead = true, writeback = true;
  int max_cached = 32;
  // The read and write sizes that firmware after V85 shows in place of max_cached.
  int max_read_cached = 32, max_write_cached = 32;
  std::vector<std::string> access;  // empty: ALL
  std::string state = "ONLINE to this controller";
  std::string preferred;  // "THIS", "OTHER" or empty for NOPREFERRED_PATH
  long long size = 0;
  int cylinders = 0, heads = 20, sectors = 254;  // cylinders 0: NOT YET KNOWN
  std::string snapshot_of;
  std::string current_snapshot;
  bool write_history_log = false;
  // The host based logging state shown ("NOT Specified", "NOT Enabled", "NOT Active",
  // "Active"); empty: "NOT Specified" on software with host based logging, else no such line.
  std::string host_logging;
};

struct SimRemoteTarget {
  std::string name;
  std::string state = "NORMAL";
};

struct SimRemoteCopy {
  std::string name;
  std::string unit;
  std::string used_by;
  std::string lun_id;
  std::string operation_mode = "SYNCHRONOUS";
  std::string error_mode = "NORMAL";
  std::string failover_mode = "MANUAL";
  int outstanding_ios = 20;
  std::string initiator;
  std::vector<SimRemoteTarget> targets;
};

struct SimAssociation {
  std::string name;
  std::vector<std::string> members;
  bool fail_all = false;
  bool order_all = true;
  std::string log_unit;  // empty: NOLOG_UNIT
};

struct SimSubsystem {
  std::string name = "SUBSYS1";
  std::string release = "V85S";
  bool dual = true;
  // The pair runs in multibus failover mode.
  bool multibus = false;
  // "sho this" reports the pair misconfigured while its controllers run different software.
  bool misconfigured_on_mismatch = false;
  // The OTHER controller was shut down (its partner took over) and waits for its reset button.
  bool other_down = false;
  SimControllerConfig controllers[2];  // THIS, OTHER
  std::vector<SimHostConnection> hosts;
  std::vector<SimDevice> devices;
  // Devices put into the cabinet that the controller finds at the next "run config".
  std::vector<SimDevice> hot_added;
  // The device or unit whose lights "locate" turned on; empty for none.
  std::string located;
  std::vector<SimStorageset> storagesets;
  std::vector<SimUnit> units;
  std::vector<SimRemoteCopy> remote_copies;
  std::vector<SimAssociation> associations;
};

// The remote copy node of the simulated controllers, and the node their remote copy sets
// copy to; names of at most 8 characters, as the node name edits take them.
constexpr const char* kRemoteCopyNode = "BLDG1";
constexpr const char* kOtherRemoteCopyNode = "BLDG2";

// Dual controllers, a few devices, a raidset, a mirrorset, a stripeset, a raid10, a
// concatenated set, units on them and on a partitioned disk, a snapshot, a remote copy set
// (RC1 of D1, to BLDG2) and an association (AS1 of RC1, its log D3).
SimSubsystem DefaultSubsystem();
// What vrelsim serves unless told otherwise: the default subsystem on a release with remote
// copy and snapshots, its controllers running software with host based logging, with six
// free disks for new virtual disks, a unit a snapshot may be taken of (D4), one whose
// shadowing may be switched off (D5), and two more remote copy sets (RC2 on D11, RC3 on D12)
// that no association holds.
SimSubsystem DemoSubsystem();
// Adds free disks DISK10400 ... DISK<count>0400 (port 1 up, target 4), which nothing uses.
void AddFreeDisks(SimSubsystem& subsystem, int count);
// Two controllers on a release with remote copy, 50 host connections with valid unit
// offsets, 96 devices of which 16 are free, 32 storage sets besides the empty spareset and
// failedset, and 190 units (D190 to D199 are free names): 187 units on partitions of 29
// sets, each set with a free area, and three whole units, two of them in remote copy sets
// RC1 and RC2 that no association holds.
SimSubsystem LargeSubsystem();
// The default subsystem with faults: a failed device (in the failed set), the raidset it
// left reduced, an inoperative mirrorset below a striped mirror set, and the other
// controller's cache battery below full charge.
SimSubsystem FaultySubsystem();

}  // namespace vrel::sim
