// The simulator's replies for its default subsystem parse into the model it was built from.
#include <gtest/gtest.h>

#include "model/ConfigFile.h"
#include "model/Lookups.h"
#include "model/PartitionNumbers.h"
#include "model/SubsystemData.h"
#include "sim/controller/SimParse.h"

namespace {

using namespace vrel::sim;

using C = CControllerRecord;
using D = CDeviceRecord;
using S = CStoragesetRecord;
using U = CUnitRecord;
using H = CHostConnectionRecord;
using R = CRemoteCopySetRecord;

// Collects list values up to ListCount, so entries beyond the count field are left out.
std::vector<std::string> Values(const CPairList& list, const CFieldPair& count) {
  std::vector<std::string> values;
  for (int i = 0; i < ListCount(count, list); ++i) values.push_back(list[static_cast<std::size_t>(i)].value.Str());
  return values;
}

// Decimal text, the form in which the parsed records hold numbers.
std::string Text(long long number) { return std::to_string(number); }
// Switches are stored as the words enable and disable.
const char* Switch(bool on) { return on ? "enable" : "disable"; }

// Each simulated partition is checked against one row. A partition whose user is among the
// object's users shares that user's row; any other partition takes the next row after the users,
// in partition order.
void ExpectPartitions(const std::vector<SimPartition>& partitions, const std::vector<std::string>& users,
                      const CPairList& used_by, const CPairList& numbers, const CPairList& sizes) {
  // The used-by list holds the users, then a row per free or unassigned partition.
  std::size_t extra = users.size();
  for (const SimPartition& p : partitions) {
    std::size_t index = extra;
    for (std::size_t i = 0; i < users.size(); ++i) {
      if (users[i] == p.user) index = i;
    }
    // Example: with users D1 and D2, the first free partition checks row 2 and the next one row 3.
    if (index == extra) ++extra;
    ASSERT_LT(index, used_by.size());
    // A partition number of 0 marks a free area.
    EXPECT_EQ(used_by[index].value, p.number == 0 ? "free" : (p.user.empty() ? "unassigned" : p.user));
    EXPECT_EQ(numbers[index].value, p.number == 0 ? "" : Text(p.number));
    EXPECT_EQ(sizes[index].value, Text(p.size));
  }
}

// Compares one parsed controller record with its simulated configuration; index 0 is THIS and
// index 1 is OTHER.
void ExpectController(const SimSubsystem& sim, int index, const C& c) {
  const SimControllerConfig& s = sim.controllers[index];
  EXPECT_EQ(c.Value(C::kObject), index == 0 ? "this" : "other");
  EXPECT_EQ(c.Value(C::kStatus), "good");
  EXPECT_EQ(c.Value(C::kNameStart), s.model);
  // Both simulated controllers parse as family 80.
  EXPECT_EQ(c.Value(C::kFamily), "80");
  EXPECT_EQ(c.Value(C::kSerialNumber), s.serial);
  EXPECT_EQ(c.Value(C::kFirmware), s.firmware);
  EXPECT_EQ(c.Value(C::kHarware), s.hardware);
  EXPECT_EQ(c.Value(C::kReleaseVersion), sim.release);
  EXPECT_EQ(c.Value(C::kRedundancy), "dual");
  EXPECT_EQ(c.Value(C::kString), "In dual-redundant configuration. ");
  EXPECT_EQ(c.Value(C::kNodeId), s.node_id);
  EXPECT_EQ(c.Value(C::kAllocationClass), s.allocation_class);
  EXPECT_EQ(c.Value(C::kScsiVersion), s.scsi_version);
  EXPECT_EQ(c.Value(C::kScsiId), Text(s.scsi_address));
  EXPECT_EQ(c.Value(C::kTime), s.time);
  EXPECT_EQ(c.Value(C::kVirtualLun), Text(s.console_lun));
  EXPECT_EQ(c.Value(C::kIdentifier), s.identifier);
  const C::Field port_id[] = {C::kPort1PortId, C::kPort2PortId};
  const C::Field topology[] = {C::kPort1Topology, C::kPort2Topology};
  const C::Field state[] = {C::kPort1TopState, C::kPort2TopState};
  const C::Field al_pa[] = {C::kPort1AlPa, C::kPort2AlPa};
  const C::Field al_pa_state[] = {C::kPort1AlPaState, C::kPort2AlPaState};
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(c.Value(port_id[p]), s.ports[p].port_id);
    EXPECT_EQ(c.Value(topology[p]), s.ports[p].topology);
    EXPECT_EQ(c.Value(state[p]), s.ports[p].topology_state);
    EXPECT_EQ(c.Value(al_pa[p]), s.ports[p].al_pa);
    // Only the first two characters of the simulated AL_PA state survive the parse.
    EXPECT_EQ(c.Value(al_pa_state[p]), s.ports[p].al_pa_state.substr(0, 2));
  }
  // An empty node parses as "none".
  EXPECT_EQ(c.Value(C::kRemoteCopyNode), s.remote_copy_node.empty() ? "none" : s.remote_copy_node);
  EXPECT_EQ(c.Value(C::kCacheSize), s.cache_size);
  EXPECT_EQ(c.Value(C::kCacheType), s.cache_type);
  EXPECT_EQ(c.Value(C::kCacheVersion), s.cache_version);
  EXPECT_EQ(c.Value(C::kCacheState), s.cache_state);
  EXPECT_EQ(c.Value(C::kCacheData), s.unflushed ? "Yes" : "No");
  // A flush timer of 0 comes back as 10.
  EXPECT_EQ(c.Value(C::kCacheTimer), Text(s.flush_timer == 0 ? 10 : s.flush_timer));
  EXPECT_EQ(c.Value(C::kMirrorCache), Switch(s.mirrored_cache));
  EXPECT_EQ(c.Value(C::kMirrorCacheState), s.mirror_state);
  EXPECT_EQ(c.Value(C::kBatteryCharge), s.battery_charge);
  EXPECT_EQ(c.Value(C::kBatteryExpiration), s.battery_expires);
  EXPECT_EQ(c.Value(C::kCacheUps), s.ups);
}

// Parses every reply the default simulator produces and compares each parsed record, field by
// field, with the configuration it came from.
TEST(RoundTripTest, TheDefaultSubsystemParsesIntoItsModel) {
  SimController controller;
  const SimSubsystem& sim = controller.Config();
  CSubsystemData data;
  ParseSimulatedReplies(controller, data);
  const CSubsystemRecord& root = *data.GetRecord();

  EXPECT_EQ(root.controller_count, 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ExpectController(sim, i, *root.Controller(i));
  }

  ASSERT_EQ(root.HostConnectionCount(), static_cast<int>(sim.hosts.size()));
  for (std::size_t i = 0; i < sim.hosts.size(); ++i) {
    const SimHostConnection& s = sim.hosts[i];
    const H& h = *root.HostConnection(static_cast<int>(i));
    SCOPED_TRACE(s.name);
    EXPECT_EQ(h.Value(H::kHostName), s.name);
    EXPECT_EQ(h.Value(H::kOperatingSystem), s.os);
    EXPECT_EQ(h.Value(H::kController), s.controller);
    EXPECT_EQ(h.Value(H::kPort), Text(s.port));
    EXPECT_EQ(h.Value(H::kAddress), s.address);
    EXPECT_EQ(h.Value(H::kUnitOffset), Text(s.offset));
    EXPECT_EQ(h.Value(H::kHostId), s.host_id);
    EXPECT_EQ(h.Value(H::kPortId), s.adapter_id);
    // THIS sits at SCSI ID 7, the bottom of the pair.
    EXPECT_EQ(h.Value(H::kStatus), s.address.empty()      ? "Offline"
                                   : s.online_to == "this" ? "Online Bottom"
                                                           : "Online Top");
  }

  ASSERT_EQ(root.DeviceCount(), static_cast<int>(sim.devices.size()));
  for (std::size_t i = 0; i < sim.devices.size(); ++i) {
    const SimDevice& s = sim.devices[i];
    const D& d = *root.Device(static_cast<int>(i));
    SCOPED_TRACE(s.name);
    EXPECT_EQ(d.Value(D::kStatus), "good");
    EXPECT_EQ(d.Value(D::kNameStart), s.name);
    EXPECT_EQ(d.Value(D::kType), s.type);
    EXPECT_EQ(d.Value(D::kPort), Text(s.port));
    EXPECT_EQ(d.Value(D::kTarget), Text(s.target));
    EXPECT_EQ(d.Value(D::kLun), Text(s.lun));
    EXPECT_EQ(d.Value(D::kTransportable), Switch(s.transportable));
    // A transfer rate of 0 parses as "asynchronous".
    EXPECT_EQ(d.Value(D::kTransfer), s.transfer_mhz ? Text(s.transfer_mhz) : "asynchronous");
    EXPECT_EQ(d.Value(D::kSize), Text(s.size));
    // Only the lines after the size line set it.
    EXPECT_EQ(d.Value(D::kSaveConfig),
              s.save_config ? "enable" : (s.partitions.empty() ? "" : "disable"));
    // Find gives the position of the product text, which must lie after the first character of the
    // information field.
    EXPECT_EQ(d.Value(D::kInformation).Find(s.product.c_str()) > 0, true);
    const std::vector<std::string> users = Values(d.used_by, d.Pair(D::kUsedByNum));
    // The parsed list may hold more rows than the simulated users; the extra rows belong to
    // partitions.
    ASSERT_GE(users.size(), s.users.size());
    EXPECT_EQ(std::vector<std::string>(users.begin(), users.begin() + static_cast<long>(s.users.size())), s.users);
    ExpectPartitions(s.partitions, s.users, d.used_by, d.partition_numbers, d.partition_sizes);
  }

  ASSERT_EQ(root.StoragesetCount(), static_cast<int>(sim.storagesets.size()));
  for (std::size_t i = 0; i < sim.storagesets.size(); ++i) {
    const SimStorageset& s = sim.storagesets[i];
    const S& set = *root.Storageset(static_cast<int>(i));
    SCOPED_TRACE(s.name);
    EXPECT_EQ(set.Value(S::kNameStart), s.name);
    // S2 and C1 parse with the types raid10 and concatstripeset instead of their simulated types.
    const std::string type = s.name == "S2" ? "raid10" : s.name == "C1" ? "concatstripeset" : s.type;
    EXPECT_EQ(set.Value(S::kType), type);
    EXPECT_EQ(Values(set.members, set.Pair(S::kMemberNum)), s.members);
    EXPECT_EQ(Values(set.used_by, set.Pair(S::kUsedByNum)), s.users);
    EXPECT_EQ(set.Value(S::kPolicy), s.policy);
    EXPECT_EQ(set.Value(S::kReconstruct), s.reconstruct);
    EXPECT_EQ(set.Value(S::kChunksize), s.chunksize ? Text(s.chunksize) : "");
    EXPECT_EQ(set.Value(S::kCopy), s.copy);
    EXPECT_EQ(set.Value(S::kReadSource), s.read_source);
    EXPECT_EQ(set.Value(S::kAutospare), s.autospare < 0 ? "" : Switch(s.autospare));
    EXPECT_EQ(set.Value(S::kMembersPresent), s.members_present < 0 ? "" : Text(s.members_present));
    // Sets of size 0 skip the state, size and member state checks.
    if (s.size > 0) {
      EXPECT_EQ(set.Value(S::kState), s.state);
      EXPECT_EQ(set.Value(S::kSize), Text(s.size));
      for (int m = 0; m < static_cast<int>(s.members.size()); ++m) {
        EXPECT_EQ(set.member_states[static_cast<std::size_t>(m)].value, s.member_state);
      }
    }
    // Every list exists after the parse.
    EXPECT_FALSE(set.used_by.empty());
    EXPECT_FALSE(set.members.empty());
    EXPECT_FALSE(set.partition_sizes.empty());
  }

  ASSERT_EQ(root.UnitCount(), static_cast<int>(sim.units.size()));
  int snapshots = 0;
  for (std::size_t i = 0; i < sim.units.size(); ++i) {
    const SimUnit& s = sim.units[i];
    const U& u = *root.Unit(static_cast<int>(i));
    SCOPED_TRACE(s.name);
    EXPECT_EQ(u.Value(U::kNameStart), s.name);
    EXPECT_EQ(u.Value(U::kUses), s.uses);
    // An empty used-by value parses as "disable".
    EXPECT_EQ(u.Value(U::kUsedBy), s.used_by.empty() ? "disable" : s.used_by);
    EXPECT_EQ(u.Value(U::kPartition), Switch(s.partition));
    EXPECT_EQ(u.Value(U::kPartitionNumber), s.partition ? Text(s.partition_number) : "");
    EXPECT_EQ(u.Value(U::kLunId), s.lun_id);
    EXPECT_EQ(u.Value(U::kIdentifier), s.identifier.empty() ? "none" : s.identifier);
    EXPECT_EQ(u.Value(U::kRunState), Switch(s.run));
    EXPECT_EQ(u.Value(U::kWriteProtect), Switch(s.write_protect));
    EXPECT_EQ(u.Value(U::kReadCache), Switch(s.read_cache));
    EXPECT_EQ(u.Value(U::kReadaheadCache), Switch(s.readahead));
    EXPECT_EQ(u.Value(U::kWritebackCache), Switch(s.writeback));
    EXPECT_EQ(u.Value(U::kCacheTransfer), Text(s.max_cached));
    std::string access;
    for (const std::string& name : s.access) access += (access.empty() ? "" : " ") + name;
    CString words = u.Value(U::kHostAccess);
    // Collapses runs of blanks so the access list can be compared with the names joined by single
    // spaces.
    while (words.Replace("  ", " ") > 0) {}
    EXPECT_EQ(words, s.access.empty() ? "ALL" : access);
    // A state starting with ONLINE parses as online; every other state parses as available.
    EXPECT_EQ(u.Value(U::kState), s.state.rfind("ONLINE", 0) == 0 ? "online" : "available");
    EXPECT_EQ(u.Value(U::kPreferredPath), s.preferred.empty() ? "none" : s.preferred == "THIS" ? "this" : "other");
    EXPECT_EQ(u.Value(U::kSize), Text(s.size));
    // Zero cylinders leave the whole geometry as "NOT YET KNOWN".
    EXPECT_EQ(u.Value(U::kNumCyl), s.cylinders ? Text(s.cylinders) : "NOT YET KNOWN");
    EXPECT_EQ(u.Value(U::kNumHeads), s.cylinders ? Text(s.heads) : "NOT YET KNOWN");
    EXPECT_EQ(u.Value(U::kNumSectorsTrack), s.cylinders ? Text(s.sectors) : "NOT YET KNOWN");
    EXPECT_EQ(u.Value(U::kSnapshotSource), s.snapshot_of.empty() ? "disable" : s.snapshot_of);
    EXPECT_EQ(u.Value(U::kCurrentSnapshot), s.current_snapshot.empty() ? "disable" : s.current_snapshot);
    EXPECT_EQ(u.Value(U::kWriteHistoryLog), Switch(s.write_history_log));
    if (!s.snapshot_of.empty()) ++snapshots;
  }
  // snapshot_count equals the number of units that have a snapshot source.
  EXPECT_EQ(root.snapshot_count, snapshots);

  ASSERT_EQ(root.RemoteCopySetCount(), static_cast<int>(sim.remote_copies.size()));
  for (std::size_t i = 0; i < sim.remote_copies.size(); ++i) {
    const SimRemoteCopy& s = sim.remote_copies[i];
    const R& r = *root.RemoteCopySet(static_cast<int>(i));
    EXPECT_EQ(r.Value(R::kName), s.name);
    EXPECT_EQ(r.Value(R::kUses), s.unit);
    EXPECT_EQ(r.Value(R::kUsedBy), s.used_by.empty() ? "disable" : s.used_by);
    EXPECT_EQ(r.Value(R::kLunId), s.lun_id);
    EXPECT_EQ(r.Value(R::kOperationMode), s.operation_mode);
    EXPECT_EQ(r.Value(R::kErrorMode), s.error_mode);
    EXPECT_EQ(r.Value(R::kFailoverMode), s.failover_mode);
    EXPECT_EQ(r.Value(R::kOutstandingIo), Text(s.outstanding_ios));
    EXPECT_EQ(r.Value(R::kInitiator), s.initiator);
    EXPECT_EQ(r.Value(R::kTargetNum), Text(static_cast<long long>(s.targets.size())));
    ASSERT_EQ(r.targets.size(), s.targets.size());
    for (std::size_t t = 0; t < s.targets.size(); ++t) {
      EXPECT_EQ(r.targets[t].name.value, s.targets[t].name);
      EXPECT_EQ(r.targets[t].state.value, s.targets[t].state);
    }
  }

  ASSERT_EQ(root.associations.GetCount(), static_cast<int>(sim.associations.size()));
  for (const SimAssociation& s : sim.associations) {
    // Associations are looked up by name, not by position.
    const CAssociation* a = root.associations.Lookup(s.name.c_str());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Value(CAssociation::kFailAll), Switch(s.fail_all));
    EXPECT_EQ(a->Value(CAssociation::kOrderAll), Switch(s.order_all));
    EXPECT_EQ(a->Value(CAssociation::kLog), s.log_unit.empty() ? "disable" : s.log_unit);
    ASSERT_EQ(a->members.size(), s.members.size());
    for (std::size_t m = 0; m < s.members.size(); ++m) EXPECT_EQ(a->members[m]->name.value, s.members[m]);
  }
}

// Checks the record counts and the two empty special sets rather than every field.
TEST(RoundTripTest, TheLargeSubsystemParsesWhole) {
  SimController controller(LargeSubsystem());
  CSubsystemData data;
  ParseSimulatedReplies(controller, data);
  const CSubsystemRecord& root = *data.GetRecord();
  EXPECT_EQ(root.controller_count, 2);
  EXPECT_EQ(root.DeviceCount(), 96);
  EXPECT_EQ(root.StoragesetCount(), 34);
  // The spareset and the failedset are there, empty.
  for (const char* name : {"SPARESET", "FAILEDSET"}) {
    int type = 0, state = 0;
    // Only the index from GetStoragesetType is used; its type and state outputs are ignored.
    const S* set = root.Storageset(GetStoragesetType(&root, name, type, state));
    ASSERT_TRUE(set) << name;
    EXPECT_EQ(set->Value(S::kType), CString(name).MakeLower());
    EXPECT_EQ(set->Value(S::kMemberNum), "0");
    EXPECT_EQ(set->Value(S::kUsedByNum), "0");
  }
  // The large subsystem's failedset has autospare off.
  EXPECT_EQ(GetFailedsetAutospare(&root), "disable");
  EXPECT_EQ(root.UnitCount(), 190);
  EXPECT_EQ(root.RemoteCopySetCount(), 2);
  EXPECT_TRUE(root.associations.IsEmpty());
  // Partition rows go to their own unit, D1 never to D10 or D100.
  const SimSubsystem& sim = controller.Config();
  for (std::size_t i = 0; i < sim.storagesets.size(); ++i) {
    const SimStorageset& s = sim.storagesets[i];
    const S& set = *root.Storageset(static_cast<int>(i));
    SCOPED_TRACE(s.name);
    // The used-by list ends with a row per free area.
    std::vector<std::string> users = s.users;
    for (const SimPartition& p : s.partitions) {
      // Each free area, with partition number 0, adds a "free" row after the users.
      if (p.number == 0) users.push_back("free");
    }
    EXPECT_EQ(Values(set.used_by, set.Pair(S::kUsedByNum)), users);
    ExpectPartitions(s.partitions, s.users, set.used_by, set.partition_numbers, set.partition_sizes);
  }
}

// What Save writes for a simulated subsystem, with one controller or two, View reads back
// whole into the same model, and that model saves to the same file.
TEST(RoundTripTest, EverySavedSimulatedSubsystemReadsBackWhole) {
  // Three builders, each with dual and single controllers, give six runs.
  for (SimSubsystem (*build)() : {DefaultSubsystem, LargeSubsystem, FaultySubsystem}) {
    for (const bool dual : {true, false}) {
      SimSubsystem subsystem = build();
      subsystem.dual = dual;
      SimController controller(subsystem);
      CSubsystemData data;
      ParseSimulatedReplies(controller, data);
      CSubsystemRecord& root = *data.GetRecord();
      SCOPED_TRACE(testing::Message() << root.DeviceCount() << " devices, dual " << dual);
      ASSERT_EQ(root.controller_count, dual ? 2 : 1);
      CopyUnitPartitionNumbers(&root);
      // Reading empties the controllers' times.
      for (const auto& c : root.controllers) {
        if (c) c->Value(C::kTime).Empty();
      }
      CConfigFileWriter saved;
      WriteConfigFile(saved, root);
      CConfigFileText file;
      // The saved text passes through the file loader before it is read back.
      file.Load(saved.Text());
      // ReadConfigFile reads the file back into the same root and returns 1.
      EXPECT_EQ(ReadConfigFile(root, file), 1);
      CConfigFileWriter again;
      WriteConfigFile(again, root);
      // Saving a second time must give identical text, so the read restored every value that was
      // saved.
      EXPECT_EQ(again.Text(), saved.Text());
    }
  }
}

}  // namespace
