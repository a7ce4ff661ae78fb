// Save, then Load of the saved file on the emptied controller, through the configuration
// file commands that the main frame's menu runs, on a connection to the simulated
// controller behind the simulated agent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/commands/ControllerFixture.h"
#include "tests/commands/FakeConfigFrame.h"
#include "tests/support/TempFolder.h"
#include "commands/ConfigFileCommands.h"
#include "model/ConfigFile.h"
#include "model/Lookups.h"
#include "model/ReleaseTests.h"
#include "sim/agent/ServedSubsystems.h"
#include "sim/controller/SetLayouts.h"

namespace vrel::test {
namespace {

using D = CDeviceRecord;
using S = CStoragesetRecord;
using U = CUnitRecord;

// The chunk sizes of a new set on the controller, in blocks.
constexpr int kRaidsetChunk = 256;
constexpr int kStripesetChunk = 128;

constexpr const char* kRestartQuestion =
    "WARNING: Automatic controller restart will take place. Are you sure you wish to restart "
    "your controller?";

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The records of a saved file by the key and value of their first pair, counted where
// records share them (both controllers have the same name), and "header" for the counts;
// each with its pairs in order.
using Pairs = std::vector<std::pair<std::string, std::string>>;
using Records = std::map<std::string, Pairs>;

Records RecordsOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  Records records;
  std::string current = "header";
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& key = lines[i];
    if (key.find("_Name_Start") != std::string::npos || key == "Host_Name" || key == "RC_Name") {
      current = key + "=" + lines[i + 1];
      for (int n = 2; records.count(current); ++n) current = key + "=" + lines[i + 1] + " #" + std::to_string(n);
    }
    records[current].emplace_back(key, lines[i + 1]);
  }
  return records;
}

// The records whose id begins with prefix.
Records Kind(const Records& records, const std::string& prefix) {
  Records kept;
  for (const auto& [id, pairs] : records) {
    if (id.rfind(prefix, 0) == 0) kept.emplace(id, pairs);
  }
  return kept;
}

// The records of one kind, compared by name.
void ExpectSameRecords(const Records& actual, const Records& wanted, const std::string& kind) {
  const Records got = Kind(actual, kind);
  const Records want = Kind(wanted, kind);
  for (const auto& [id, pairs] : want) {
    const auto found = got.find(id);
    if (found == got.end()) {
      ADD_FAILURE() << id << " is missing";
    } else {
      EXPECT_EQ(found->second, pairs) << id;
    }
  }
  for (const auto& [id, pairs] : got) EXPECT_TRUE(want.count(id)) << id << " is not expected";
}

// Drops the entries of a record's parallel lists at which drop holds, and counts the rest.
void DropEntries(CFieldPair& count, std::initializer_list<CPairList*> lists,
                 const std::function<bool(const CString&)>& drop) {
  CPairList& first = **lists.begin();
  const int entries = ListCount(count, first);
  std::vector<bool> dropped;
  for (int i = 0; i < entries; ++i) dropped.push_back(drop(ListEntry(first, i)));
  for (CPairList* list : lists) {
    CPairList kept;
    for (int i = 0; i < entries; ++i) {
      if (!dropped[static_cast<std::size_t>(i)]) kept.push_back((*list)[static_cast<std::size_t>(i)]);
    }
    *list = kept;
  }
  count.value.Format("%d", static_cast<int>(std::count(dropped.begin(), dropped.end(), false)));
}

bool IsSet(const CSubsystemRecord& model, const CString& name) {
  int type = 0, state = 0;
  return GetStoragesetType(&model, name, type, state) >= 0;
}

// One box the restore shows: its caption, the start of its CLI command and the
// controller's answer.
struct RefusedLine {
  std::string caption;
  std::string command;
  std::string error;
};

// What the restore, by its rules, leaves to the controller: the saved model as the second
// save reads, and the boxes of the lines that the controller refuses, in the restore's order.
// Not re-created: a concatenated set and a raidset of fewer than three members (the
// controller takes none) with the units on them; with initialize the partitions of single
// devices and the units on them; remote copies and associations; the failed set's devices.
// With load_only a set added back without initialize has the partitions its disks kept. A
// re-created unit has what the controller gives a new one, the "add unit" line setting only
// its partition, write-back cache, cached transfer sizes, read-ahead cache, preferred path
// in multibus failover and host access: read cache, no write protection, no identifier, no
// preferred path, running, used by nothing (no snapshot either), online, the controller's
// LUN ID and the geometry of a running unit. A re-created set is NORMAL, striped with the
// controller's chunk size.
class RestoreRules {
 public:
  RestoreRules(CSubsystemRecord& saved, int load_only) : saved_(saved), load_only_(load_only) {}

  std::vector<RefusedLine> Apply() {
    std::vector<RefusedLine> refused;
    std::vector<CString> dropped;
    for (const auto& set : saved_.storagesets) {
      const CString& type = set->Value(S::kType);
      const CString& name = set->Value(S::kNameStart);
      const bool reduced_raidset =
          type == "raidset" && ListCount(set->Pair(S::kMemberNum), set->members) < 3;
      if (reduced_raidset) {
        refused.push_back({"Virtual Disk Settings -- Add Set", "add raidset " + name.Str() + " ",
                           "Error 1012: A raidset needs at least three members"});
      }
      if (reduced_raidset || type.Left(6) == "concat") {
        dropped.push_back(name);
        if (!load_only_) refused.push_back({"Virtual Disk Settings", "init " + name.Str() + " ", Missing(name)});
      }
    }
    for (const auto& unit : saved_.units) {
      const CString& name = unit->Value(U::kNameStart);
      const CString& uses = unit->Value(U::kUses);
      const bool on_partition = unit->Value(U::kPartition) == "enable";
      const std::string add = "add unit " + name.Str() + " " + uses.Str() + " ";
      if (std::find(dropped.begin(), dropped.end(), uses) != dropped.end()) {
        refused.push_back({"Virtual Disk Settings", add, Missing(uses)});
        dropped.push_back(name);
      } else if (on_partition && !load_only_ && !IsSet(saved_, uses)) {
        refused.push_back({"Virtual Disk Settings", add,
                           "Error 1031: No partition " + unit->Value(U::kPartitionNumber).Str() + " on " + uses.Str()});
        dropped.push_back(name);
      } else {
        AsNewUnit(*unit);
      }
    }
    Drop(saved_.storagesets, S::kNameStart, dropped);
    Drop(saved_.units, U::kNameStart, dropped);
    const auto gone = [&](const CString& entry) {
      return std::find(dropped.begin(), dropped.end(), entry) != dropped.end();
    };
    const auto free_row = [](const CString& entry) { return entry == "free" || entry == "unassigned"; };
    for (const auto& set : saved_.storagesets) {
      const CString& type = set->Value(S::kType);
      if (IsStorageKindWord(type)) set->Value(S::kState) = "NORMAL";
      if (type == "raidset") set->Value(S::kChunksize).Format("%d", kRaidsetChunk);
      if (type == "stripeset" || type == "raid10") set->Value(S::kChunksize).Format("%d", kStripesetChunk);
      DropEntries(set->Pair(S::kUsedByNum), {&set->used_by, &set->partition_numbers, &set->partition_sizes},
                  gone);
    }
    for (const auto& device : saved_.devices) {
      DropEntries(device->Pair(D::kUsedByNum),
                  {&device->used_by, &device->partition_numbers, &device->partition_sizes},
                  [&](const CString& entry) { return gone(entry) || (!load_only_ && free_row(entry)); });
    }
    return refused;
  }

 private:
  static std::string Missing(const CString& name) { return "Error 1050: " + name.Str() + " does not exist"; }

  template <typename Record>
  static void Drop(std::vector<std::unique_ptr<Record>>& records, typename Record::Field name,
                   const std::vector<CString>& dropped) {
    std::erase_if(records, [&](const auto& record) {
      return std::find(dropped.begin(), dropped.end(), record->Value(name)) != dropped.end();
    });
  }

  static void AsNewUnit(U& unit) {
    unit.Value(U::kReadCache) = "enable";
    unit.Value(U::kWriteProtect) = "disable";
    unit.Value(U::kIdentifier) = "none";
    unit.Value(U::kPreferredPath) = "none";
    unit.Value(U::kRunState) = "enable";
    unit.Value(U::kUsedBy) = "disable";
    unit.Value(U::kState) = "online";
    unit.Value(U::kLunId) = "6000-1FE1-0000-0D60-0009-8080-0000-" + CString(unit.Value(U::kNameStart)).MakeUpper();
    const sim::SimUnit running;
    unit.Value(U::kNumHeads).Format("%d", running.heads);
    unit.Value(U::kNumSectorsTrack).Format("%d", running.sectors);
    unit.Value(U::kNumCyl).Format("%lld", std::atoll(unit.Value(U::kSize)) / (running.heads * running.sectors));
  }

  CSubsystemRecord& saved_;
  const int load_only_;
};

// A subsystem as vrelsim serves it, with one controller or two, and the Load dialog's
// choice.
struct Served {
  const char* name;
  bool dual;
  int load_only;
};

void PrintTo(const Served& served, std::ostream* out) {
  *out << served.name << (served.dual ? " dual" : " single") << (served.load_only ? " load only" : " initialize");
}

struct ServedChoice {
  sim::SimSubsystem subsystem;
  sim::AgentOptions options;
};

ServedChoice Serve(const char* name) {
  ServedChoice served;
  EXPECT_TRUE(sim::ServedSubsystem(name, served.subsystem, served.options)) << name;
  return served;
}

class SaveThenLoad : public ::testing::TestWithParam<Served> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(environment_.Started());
    Sim() = served_.subsystem;
    Sim().dual = GetParam().dual;
    connection_ = environment_.Connect(Sim().name.c_str());
    ASSERT_TRUE(connection_);
    frame_.connection = connection_.get();
    frame_.load_only_answer = GetParam().load_only;
    ASSERT_TRUE(connection_->Rescan());
  }
  void TearDown() override {
    frame_.connection = nullptr;
    connection_.reset();
  }
  sim::SimSubsystem& Sim() { return endpoint_.controller.Config(); }
  std::string Save(const char* name) {
    frame_.chosen = folder_.File(name);
    SaveConfiguration(frame_);
    return FileText(frame_.chosen);
  }

  ScriptedUi ui_;
  ServedChoice served_ = Serve(GetParam().name);
  ControllerEndpoint endpoint_;
  AgentEnvironment environment_{endpoint_, served_.options};
  std::unique_ptr<CConnectionManager> connection_;
  FakeConfigFrame frame_;
  TempFolder folder_;
};

TEST_P(SaveThenLoad, GivesBackAllButWhatTheRestoreLeavesToTheController) {
  const std::string first = Save("first.cfg");
  CSubsystemRecord expected;
  CConfigFileText file;
  file.Load(first);
  ASSERT_EQ(ReadConfigFile(expected, file), 1);
  const std::vector<RefusedLine> refused = RestoreRules(expected, GetParam().load_only).Apply();

  // The controller without units, storage sets and remote copies; the disks keep the sets'
  // partition layouts.
  sim::EmptyConfiguration(Sim());
  ASSERT_TRUE(connection_->Rescan());
  ui_.ExpectPassword("");
  // The mirrored cache switch, and the remote copy node where the release has remote copy.
  const std::size_t questions = SupportsRemoteCopy(connection_->GetSubsystemRecord()) ? 2 : 1;
  for (std::size_t i = 0; i < questions; ++i) ui_.ExpectBox(kRestartQuestion, IDYES, "Controller Settings");
  for (const RefusedLine& line : refused) ui_.ExpectBoxContaining("\n " + line.error + "\r");
  RestoreConfiguration(frame_);
  ASSERT_EQ(ui_.Boxes().size(), questions + refused.size());
  for (std::size_t i = 0; i < refused.size(); ++i) {
    const BoxRecord& box = ui_.Boxes()[questions + i];
    EXPECT_EQ(box.caption, refused[i].caption) << box.text;
    EXPECT_EQ(box.text.rfind("CLI command: " + refused[i].command, 0), 0u) << box.text;
  }

  const std::string second = Save("second.cfg");
  const Records before = RecordsOf(first);
  const Records after = RecordsOf(second);
  // Controller settings come back; host connections stay; remote copies are not restored.
  ExpectSameRecords(after, before, "Controller_");
  ExpectSameRecords(after, before, "Host_");
  EXPECT_TRUE(Kind(after, "RC_").empty());
  // Devices, sets and units as the rules give them; the controller lists the sets it made
  // after the spareset and failedset, so records are compared by name.
  CConfigFileWriter writer;
  WriteConfigFile(writer, expected);
  const Records wanted = RecordsOf(writer.Text());
  for (const char* kind : {"Device_", "Set_", "Unit_"}) ExpectSameRecords(after, wanted, kind);
  Pairs header = wanted.at("header");
  header.back() = before.at("header").back();
  EXPECT_EQ(after.at("header"), header);
}

INSTANTIATE_TEST_SUITE_P(Simulated, SaveThenLoad,
                         ::testing::Values(Served{"default", true, 1}, Served{"default", false, 1},
                                           Served{"large", true, 1}, Served{"large", false, 1},
                                           Served{"faults", true, 1}, Served{"faults", false, 1},
                                           Served{"default", true, 0}, Served{"large", true, 0},
                                           Served{"faults", true, 0}),
                         [](const ::testing::TestParamInfo<Served>& test) {
                           return std::string(test.param.name) + (test.param.dual ? "Dual" : "Single") +
                                  (test.param.load_only ? "LoadOnly" : "Initialize");
                         });

}  // namespace
}  // namespace vrel::test
