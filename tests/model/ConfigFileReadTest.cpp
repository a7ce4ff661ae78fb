/*
 * Checks that a subsystem model written by the config file writer reads back equal, and how the
 * reader treats hand-made text: key case and order, missing fields, control characters, bounds on
 * counts, lines and size, and its completeness result. FullModel builds a model whose every keyed
 * field holds a distinct value. FileText and Written turn records into text, Loaded wraps text as
 * the reader's input, and ReadConfigFile fills a model from it. The ExpectSame helpers then
 * compare field by field and list by list, while Pairs, Header and WithValue build or alter
 * key/value text for the cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/ModelBuilder.h"
#include "tests/support/TempFolder.h"
#include "model/ConfigFile.h"
#include "platform/afx/File.h"
#include "platform/win/AtomicFile.h"

namespace {

using vrel::test::AddDevice;
using vrel::test::AddSet;
using vrel::test::AddUnit;
using vrel::test::MakeList;

// Gives every keyed field of a record a value of its own.
template <typename Record>
void FillRecord(Record& record, const char* tag) {
  // Fields with an empty name are left alone. Each value is the field's name, an equals sign and
  // the tag, unique to field and record, so a value read into the wrong field or record cannot
  // pass as equal.
  for (CFieldPair& pair : record.Fields()) {
    if (!pair.name.IsEmpty()) pair.value = pair.name + "=" + tag;
  }
}

template <typename Record>
void SetList(Record& record, typename Record::Field count, std::initializer_list<CPairList*> lists,
             std::initializer_list<const char*> values) {
  // Every given list gets the same entries, and the count field gets their number as decimal text,
  // so count and lists agree.
  for (CPairList* list : lists) *list = MakeList(values);
  record.Value(count) = vrel::test::Decimal(values.size());
}

// A model with two controllers and every kind of record, each value distinct.
std::unique_ptr<CSubsystemRecord> FullModel() {
  auto model = std::make_unique<CSubsystemRecord>();
  model->EnsureControllers();
  // Both controller slots are in use, so both are written and read back.
  model->controller_count = 2;
  for (int i = 0; i < 2; ++i) {
    CControllerRecord& controller = *model->Controller(i);
    FillRecord(controller, i == 0 ? "this" : "other");
    SetList(controller, CControllerRecord::kScsiTargetNum, {&controller.scsi_targets}, {"0", "1", "5"});
    SetList(controller, CControllerRecord::kPrefTargetNum, {&controller.pref_targets}, {"1"});
    SetList(controller, CControllerRecord::kHostFunctionalityNum, {&controller.host_functions}, {"A", "B"});
  }
  for (const char* name : {"DISK100", "DISK200", "DISK300"}) {
    CDeviceRecord& device = AddDevice(*model, name);
    FillRecord(device, name);
    device.Value(CDeviceRecord::kNameStart) = name;
    SetList(device, CDeviceRecord::kUsedByNum, {&device.used_by}, {"D1", "free"});
    // The partition lists are measured by the used-by count. The empty second entry checks that an
    // empty value survives the round trip.
    device.partition_numbers = MakeList({"1", ""});
    device.partition_sizes = MakeList({"4000", "2000"});
  }
  // The third device gets a zero used-by count and no used-by entries, to cover an empty list.
  model->Device(2)->Value(CDeviceRecord::kUsedByNum) = "0";
  model->Device(2)->used_by.clear();
  for (const char* name : {"S1", "M2"}) {
    CStoragesetRecord& set = AddSet(*model, name, "stripeset", {});
    FillRecord(set, name);
    set.Value(CStoragesetRecord::kNameStart) = name;
    SetList(set, CStoragesetRecord::kMemberNum, {&set.members}, {"DISK100", "DISK200"});
    // Member states follow the member count. Used-by entries and both partition lists share the
    // used-by count.
    set.member_states = MakeList({"normal", "reconstructing"});
    SetList(set, CStoragesetRecord::kUsedByNum, {&set.used_by, &set.partition_numbers, &set.partition_sizes},
            {"D2", "D3"});
  }
  for (const char* name : {"D1", "D2", "D3"}) {
    CUnitRecord& unit = AddUnit(*model, name, "S1");
    FillRecord(unit, name);
    unit.Value(CUnitRecord::kNameStart) = name;
  }
  auto host = std::make_unique<CHostConnectionRecord>();
  FillRecord(*host, "host");
  model->host_connections.push_back(std::move(host));
  auto remote = std::make_unique<CRemoteCopySetRecord>();
  FillRecord(*remote, "rc");
  // Each remote copy target is a pair of unnamed fields holding only values.
  remote->targets.push_back({{"", "NODEB\\D1"}, {"", "normal"}});
  model->remote_copy_sets.push_back(std::move(remote));
  return model;
}

// Wraps text in the reader's input form, without any file.
CConfigFileText Loaded(const std::string& text) {
  CConfigFileText file;
  file.Load(text);
  return file;
}

// A whole model as the writer writes it, with CRLF line ends, as the header check in
// OneControllerReadsBackWithADefaultSecondSlot shows.
std::string FileText(const CSubsystemRecord& model) {
  CConfigFileWriter writer;
  WriteConfigFile(writer, model);
  return writer.Text();
}

// One record as the writer writes it.
template <typename Record>
std::string Written(const Record& record) {
  CConfigFileWriter writer;
  WriteTo(writer, record);
  return writer.Text();
}

// Builds a file from key/value pairs with the given line end.
std::string Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs, const char* end = "\n") {
  // Each key and each value takes its own line. With the default LF end, the pair a and b gives
  // "a\nb\nentry".
  std::string text;
  for (const auto& [key, value] : pairs) text += std::string(key) + end + value + end;
  return text;
}

void ExpectSameList(const CFieldPair& count_a, const CPairList& a, const CFieldPair& count_b,
                    const CPairList& b) {
  // The count field and its list give the entry count. Both sides must agree on it before the
  // entries are compared one by one.
  ASSERT_EQ(ListCount(count_a, a), ListCount(count_b, b)) << count_a.name;
  for (int i = 0; i < ListCount(count_a, a); ++i) EXPECT_EQ(ListEntry(a, i), ListEntry(b, i)) << count_a.name;
}

template <typename Record>
void ExpectSameFields(const Record& saved, const Record& read) {
  // Unnamed fields are skipped, as FillRecord leaves them unset.
  for (int i = 0; i < Record::kFieldCount; ++i) {
    const CFieldPair& pair = *saved.FieldAt(i);
    if (pair.name.IsEmpty()) continue;
    EXPECT_EQ(read.FieldAt(i)->value, pair.value) << pair.name;
  }
}

void ExpectSameModel(const CSubsystemRecord& saved, const CSubsystemRecord& read) {
  ASSERT_EQ(read.controller_count, saved.controller_count);
  // The reader keeps two controller slots whatever the count says.
  ASSERT_EQ(read.controllers.size(), 2u);
  for (int i = 0; i < saved.controller_count; ++i) {
    // A copy with the controller time emptied, since the read model comes back with that field
    // empty.
    CControllerRecord expected = *saved.Controller(i);
    expected.Value(CControllerRecord::kTime).Empty();
    const CControllerRecord& actual = *read.Controller(i);
    ExpectSameFields(expected, actual);
    using C = CControllerRecord;
    ExpectSameList(expected.Pair(C::kScsiTargetNum), expected.scsi_targets, actual.Pair(C::kScsiTargetNum), actual.scsi_targets);
    ExpectSameList(expected.Pair(C::kPrefTargetNum), expected.pref_targets, actual.Pair(C::kPrefTargetNum), actual.pref_targets);
    ExpectSameList(expected.Pair(C::kHostFunctionalityNum), expected.host_functions,
                   actual.Pair(C::kHostFunctionalityNum), actual.host_functions);
  }
  ASSERT_EQ(read.DeviceCount(), saved.DeviceCount());
  for (int i = 0; i < saved.DeviceCount(); ++i) {
    const CDeviceRecord& expected = *saved.Device(i);
    const CDeviceRecord& actual = *read.Device(i);
    ExpectSameFields(expected, actual);
    const CFieldPair& count = expected.Pair(CDeviceRecord::kUsedByNum);
    ExpectSameList(count, expected.used_by, actual.Pair(CDeviceRecord::kUsedByNum), actual.used_by);
    // Device partition lists are measured by the used-by count, as FullModel sets them up.
    ExpectSameList(count, expected.partition_numbers, actual.Pair(CDeviceRecord::kUsedByNum), actual.partition_numbers);
    ExpectSameList(count, expected.partition_sizes, actual.Pair(CDeviceRecord::kUsedByNum), actual.partition_sizes);
  }
  ASSERT_EQ(read.StoragesetCount(), saved.StoragesetCount());
  for (int i = 0; i < saved.StoragesetCount(); ++i) {
    const CStoragesetRecord& expected = *saved.Storageset(i);
    const CStoragesetRecord& actual = *read.Storageset(i);
    ExpectSameFields(expected, actual);
    using S = CStoragesetRecord;
    ExpectSameList(expected.Pair(S::kMemberNum), expected.members, actual.Pair(S::kMemberNum), actual.members);
    ExpectSameList(expected.Pair(S::kMemberNum), expected.member_states, actual.Pair(S::kMemberNum), actual.member_states);
    ExpectSameList(expected.Pair(S::kUsedByNum), expected.used_by, actual.Pair(S::kUsedByNum), actual.used_by);
    ExpectSameList(expected.Pair(S::kUsedByNum), expected.partition_numbers, actual.Pair(S::kUsedByNum), actual.partition_numbers);
    ExpectSameList(expected.Pair(S::kUsedByNum), expected.partition_sizes, actual.Pair(S::kUsedByNum), actual.partition_sizes);
  }
  ASSERT_EQ(read.UnitCount(), saved.UnitCount());
  // Host connections and remote copy sets are not compared, because the reader keeps the target
  // model's own.
  for (int i = 0; i < saved.UnitCount(); ++i) ExpectSameFields(*saved.Unit(i), *read.Unit(i));
}

TEST(ConfigFileRoundTrip, ReadsAWrittenModelBackEqual) {
  const auto saved = FullModel();
  CSubsystemRecord read;
  // 1 means the reader judged the file complete.
  EXPECT_EQ(ReadConfigFile(read, Loaded(FileText(*saved))), 1);
  ExpectSameModel(*saved, read);
  EXPECT_TRUE(read.Controller(0)->Value(CControllerRecord::kTime).IsEmpty());
}

TEST(ConfigFileRoundTrip, ReadsASavedFileFromDiskBackEqual) {
  const auto saved = FullModel();
  vrel::test::TempFolder folder;
  const std::string path = folder.File("full.cfg");
  int cause = 0;
  // The save must succeed before the file is read back from disk through the text reader.
  ASSERT_TRUE(SaveConfigFile(*saved, path.c_str(), cause));
  CStdioFile disk;
  ASSERT_TRUE(disk.Open(path.c_str(), CFile::modeRead | CFile::typeText));
  CConfigFileText file;
  ASSERT_TRUE(file.Read(disk));
  CSubsystemRecord read;
  ReadConfigFile(read, file);
  ExpectSameModel(*saved, read);
}

TEST(ConfigFileRoundTrip, ASecondWriteOfTheReadModelIsTheSameFile) {
  // Host connections and remote copy sets are dropped first, because the read model does not get
  // them from the file and the second write would otherwise differ.
  auto saved = FullModel();
  saved->host_connections.clear();
  saved->remote_copy_sets.clear();
  const std::string first = FileText(*saved);
  CSubsystemRecord read;
  ReadConfigFile(read, Loaded(first));
  std::string expected = first;
  // Each time value is Controller_Time=this or Controller_Time=other, as FillRecord set it.
  // Erasing it leaves an empty value line, which is what the read model, with its time emptied,
  // writes.
  for (const char* time : {"Controller_Time=this", "Controller_Time=other"}) {
    expected.erase(expected.find(time), std::string(time).size());
  }
  EXPECT_EQ(FileText(read), expected);
}

TEST(ConfigFileRoundTrip, OneControllerReadsBackWithADefaultSecondSlot) {
  auto saved = FullModel();
  // Only the first slot counts now, so the header opens with a count of 1 in CRLF lines.
  saved->controller_count = 1;
  const std::string text = FileText(*saved);
  EXPECT_EQ(text.rfind("Subsys_Controller_Num\r\n1\r\n", 0), 0u);
  CSubsystemRecord read;
  ReadConfigFile(read, Loaded(text));
  ExpectSameModel(*saved, read);
  const CControllerRecord& second = *read.Controller(1);
  // The unwritten second slot holds defaults: every field is empty except Controller_Status, which
  // is good.
  for (const CFieldPair& pair : second.Fields()) {
    EXPECT_EQ(pair.value, pair.name == "Controller_Status" ? "good" : "") << pair.name;
  }
}

TEST(ConfigFileRoundTrip, CarriageReturnLineFeedAndLineFeedFilesReadAlike) {
  const auto saved = FullModel();
  std::string lf = FileText(*saved);
  // Each CRLF loses its CR. Searching again from the same position is enough, since the LF now
  // sits there.
  for (std::size_t at = lf.find("\r\n"); at != std::string::npos; at = lf.find("\r\n", at)) lf.erase(at, 1);
  CSubsystemRecord read;
  ReadConfigFile(read, Loaded(lf));
  ExpectSameModel(*saved, read);
}

// Keys match in any case, and Unit_Uses given before Unit_Size still lands in the right field.
TEST(ConfigFileReader, FindsKeysInAnyCaseAndInAnyOrder) {
  const std::string text = Pairs({{"Subsys_Controller_Num", "0"}, {"SUBSYS_UNIT_NUM", "1"},
                                  {"unit_name_start", "D5"}, {"UNIT_USES", "DISK1"}, {"unit_size", "100"}});
  CSubsystemRecord read;
  ReadConfigFile(read, Loaded(text));
  ASSERT_EQ(read.UnitCount(), 1);
  EXPECT_EQ(read.Unit(0)->Value(CUnitRecord::kNameStart), "D5");
  EXPECT_EQ(read.Unit(0)->Value(CUnitRecord::kSize), "100");
  EXPECT_EQ(read.Unit(0)->Value(CUnitRecord::kUses), "DISK1");
}

TEST(ConfigFileReader, AFieldMissingFromOneRecordIsNotTakenFromTheNext) {
  // D1 has no Lun_ID and D2 has no Size. Each stays empty instead of being filled from the other
  // record, and an unwritten status defaults to good.
  const std::string text = Pairs({{"Subsys_Controller_Num", "0"}, {"Subsys_Unit_Num", "2"},
                                  {"Unit_Name_Start", "D1"}, {"Unit_Size", "100"},
                                  {"Unit_Name_Start", "D2"}, {"Unit_Lun_ID", "6000-1"}});
  CSubsystemRecord read;
  ReadConfigFile(read, Loaded(text));
  ASSERT_EQ(read.UnitCount(), 2);
  EXPECT_EQ(read.Unit(0)->Value(CUnitRecord::kLunId), "");
  EXPECT_EQ(read.Unit(1)->Value(CUnitRecord::kLunId), "6000-1");
  EXPECT_EQ(read.Unit(1)->Value(CUnitRecord::kSize), "");
  EXPECT_EQ(read.Unit(0)->Value(CUnitRecord::kStatus), "good");
}

TEST(ConfigFileReader, AListEndsAtTheNextRecord) {
  // DISK1 promises two used-by entries but has one, so the second is empty. DISK2's entry and
  // partition number stay with DISK2.
  const std::string text = Pairs({{"Subsys_Controller_Num", "0"}, {"Subsys_Device_Num", "2"},
                                  {"Device_Name_Start", "DISK1"}, {"Device_UsedBy_Num", "2"},
                                  {"Device_UsedBy", "D1"},
                                  {"Device_Name_Start", "DISK2"}, {"Device_UsedBy_Num", "1"},
                                  {"Device_UsedBy", "D9"}, {"Device_Partition_Num", "3"}});
  CSubsystemRecord read;
  ReadConfigFile(read, Loaded(text));
  const CDeviceRecord& first = *read.Device(0);
  ASSERT_EQ(first.used_by.size(), 2u);
  EXPECT_EQ(first.used_by[0].value, "D1");
  EXPECT_EQ(first.used_by[1].value, "");
  EXPECT_EQ(ListEntry(first.partition_numbers, 0), "");
  EXPECT_EQ(ListEntry(read.Device(1)->partition_numbers, 0), "3");
}

TEST(ConfigFileReader, BoundsEveryCount) {
  struct Case {
    const char* devices;
    const char* used_by;
    int device_count;
    std::size_t list_size;
    const char* count_text;
  };
  // Counts that are too large are clamped: devices to kMaxConfigRecords, and the used-by list to
  // kMaxConfigListEntries with its count text rewritten as 256. A negative device count gives no
  // device. A negative or non-numeric list count gives an empty list but keeps its text. A
  // controller count of 7 still gives two slots.
  const Case cases[] = {
      {"999999999999", "99999999", kMaxConfigRecords, kMaxConfigListEntries, "256"},
      {"-5", "-3", 0, 0, "-3"},
      {"1", "-3", 1, 0, "-3"},
      {"1", "abc", 1, 0, "abc"},
      {"2", "2", 2, 2, "2"},
  };
  for (const Case& c : cases) {
    const std::string text = Pairs({{"Subsys_Controller_Num", "7"}, {"Subsys_Device_Num", c.devices},
                                    {"Device_Name_Start", "DISK1"}, {"Device_UsedBy_Num", c.used_by}});
    CSubsystemRecord read;
    ReadConfigFile(read, Loaded(text));
    EXPECT_EQ(read.controller_count, 2);
    EXPECT_EQ(read.controllers.size(), 2u);
    ASSERT_EQ(read.DeviceCount(), c.device_count) << c.devices;
    if (c.device_count == 0) continue;
    EXPECT_EQ(read.Device(0)->used_by.size(), c.list_size) << c.used_by;
    EXPECT_EQ(read.Device(0)->Value(CDeviceRecord::kUsedByNum), c.count_text);
    // Only DISK1 is written, so the other counted devices exist with empty names.
    for (int i = 1; i < read.DeviceCount(); ++i) {
      EXPECT_EQ(read.Device(i)->Value(CDeviceRecord::kNameStart), "");
    }
  }
}

TEST(ConfigFileReader, TurnsControlCharactersIntoBlanksSoNoValueSpansLines) {
  // A bare CR inside a value becomes a blank, so D1, CR, "run config" stays one value. In S1
  // followed by ESC, tab, DEL and a stray CR before the CRLF, each of those four becomes a blank:
  // S1 and four blanks.
  const std::string text = "Subsys_Controller_Num\r\n0\r\nSubsys_Unit_Num\r\n1\r\n"
                           "Unit_Name_Start\r\nD1\rrun config\r\n"
                           "Unit_Uses\r\nS1\x1b\t\x7f\r\r\n";
  CSubsystemRecord read;
  ReadConfigFile(read, Loaded(text));
  EXPECT_EQ(read.Unit(0)->Value(CUnitRecord::kNameStart), "D1 run config");
  EXPECT_EQ(read.Unit(0)->Value(CUnitRecord::kUses), "S1    ");
}

TEST(ConfigFileReader, ReadsOnlyTheKeysTheWriterWrites) {
  // An empty key and a bare status key are not among the keys the writer writes, so neither is
  // read. The unit keeps its defaults, and the subsystem status stays good.
  const std::string text = Pairs({{"Subsys_Controller_Num", "0"}, {"Subsys_Unit_Num", "1"},
                                  {"Unit_Name_Start", "D1"}, {"", "enable"}, {"status", "bad"}});
  CSubsystemRecord read;
  ReadConfigFile(read, Loaded(text));
  const CUnitRecord& unit = *read.Unit(0);
  EXPECT_EQ(unit.Value(CUnitRecord::kWriteHistoryLog), "disable");
  EXPECT_EQ(unit.Value(CUnitRecord::kSnapshotSource), "disable");
  EXPECT_EQ(unit.Value(CUnitRecord::kStatus), "good");
  EXPECT_EQ(read.status.value, "good");
}

TEST(ConfigFileReader, KeepsHostConnectionsRemoteCopySetsAndAssociationsOfTheModel) {
  // The live model starts with one host connection, one remote copy set, one association, an old
  // device and an old unit. After reading, devices and units match the file. Host connections,
  // remote copy sets and associations stay the live model's own, as the kept remote copy set's
  // empty name shows.
  CSubsystemRecord live;
  live.host_connections.push_back(std::make_unique<CHostConnectionRecord>());
  live.remote_copy_sets.push_back(std::make_unique<CRemoteCopySetRecord>());
  live.associations.SetAt("AS1", std::make_unique<CAssociation>());
  AddDevice(live, "OLDDISK");
  AddUnit(live, "D9", "OLDDISK");
  const auto saved = FullModel();
  ReadConfigFile(live, Loaded(FileText(*saved)));
  EXPECT_EQ(live.HostConnectionCount(), 1);
  EXPECT_EQ(live.RemoteCopySetCount(), 1);
  EXPECT_EQ(live.RemoteCopySet(0)->Value(CRemoteCopySetRecord::kName), "");
  EXPECT_EQ(live.associations.GetCount(), 1);
  ExpectSameModel(*saved, live);
}

TEST(ConfigFileReader, AControllerCountOfZeroStillGivesTwoSlotsAndTheOtherRecords) {
  // With a count of 0, the controller record in the text is not read. Two slots still exist, and
  // the device after it is read.
  const std::string text = Pairs({{"Subsys_Controller_Num", "0"}, {"Subsys_Device_Num", "1"},
                                  {"Controller_Name_Start", "HSX80"}, {"Device_Name_Start", "DISK1"}});
  CSubsystemRecord read;
  ReadConfigFile(read, Loaded(text));
  // The count itself reads back as 0.
  EXPECT_EQ(read.controller_count, 0);
  ASSERT_EQ(read.controllers.size(), 2u);
  EXPECT_EQ(read.Controller(0)->Value(CControllerRecord::kNameStart), "");
  ASSERT_EQ(read.DeviceCount(), 1);
  EXPECT_EQ(read.Device(0)->Value(CDeviceRecord::kNameStart), "DISK1");
}

TEST(ConfigFileReader, HandlesTruncatedAndOverlongFiles) {
  CSubsystemRecord read;
  // An empty text gives no device. A key without its value line still yields the counted device,
  // with an empty name. A 100000-byte value is kept but cut to kMaxConfigLineLength.
  ReadConfigFile(read, Loaded(""));
  EXPECT_EQ(read.DeviceCount(), 0);
  ReadConfigFile(read, Loaded("Subsys_Device_Num\n1\nDevice_Name_Start"));
  ASSERT_EQ(read.DeviceCount(), 1);
  EXPECT_EQ(read.Device(0)->Value(CDeviceRecord::kNameStart), "");
  const std::string long_name(100000, 'x');
  ReadConfigFile(read, Loaded("Subsys_Device_Num\n1\nDevice_Name_Start\n" + long_name + "\n"));
  EXPECT_EQ(read.Device(0)->Value(CDeviceRecord::kNameStart).GetLength(), kMaxConfigLineLength);
}

// The five header counts: one controller and no other record unless given; a count given
// as nullptr is left out.
std::string Header(std::initializer_list<std::pair<const char*, const char*>> counts) {
  // Each key defaults to 1 for controllers and 0 for the rest, unless a given pair replaces it. A
  // given null value drops the pair.
  std::string text;
  for (const char* key : {"Subsys_Controller_Num", "Subsys_Device_Num", "Subsys_Set_Num", "Subsys_Unit_Num",
                          "Subsys_Host_Num"}) {
    const char* value = key == std::string_view("Subsys_Controller_Num") ? "1" : "0";
    for (const auto& [given, given_value] : counts) {
      if (given == std::string_view(key)) value = given_value;
    }
    if (value) text += Pairs({{key, value}});
  }
  return text;
}

// A written text with the value of its first pair keyed key replaced.
std::string WithValue(std::string text, const std::string& key, const char* value) {
  // Skips the first key line and its CRLF, then replaces everything up to the next CRLF. For
  // example, "Unit_Name_Start\r\nD1\r\n" with an empty value becomes "Unit_Name_Start\r\n\r\n".
  const std::size_t at = text.find(key + "\r\n") + key.size() + 2;
  text.replace(at, text.find("\r\n", at) - at, value);
  return text;
}

// A file that was cut, or lacks what its counts promise, is read as far as it goes and said
// to be incomplete.
TEST(ConfigFileReader, SaysWhenAFileIsCutOrLacksACountedRecord) {
  CDeviceRecord disk;
  disk.Value(CDeviceRecord::kNameStart) = "DISK100";
  // The device's used-by list and both partition lists share one entry under a count of 1.
  SetList(disk, CDeviceRecord::kUsedByNum, {&disk.used_by, &disk.partition_numbers, &disk.partition_sizes}, {"D1"});
  const std::string device = Written(disk);
  CStoragesetRecord mirror;
  mirror.Value(CStoragesetRecord::kNameStart) = "M1";
  mirror.Value(CStoragesetRecord::kType) = "mirrorset";
  SetList(mirror, CStoragesetRecord::kMemberNum, {&mirror.members, &mirror.member_states}, {"DISK100"});
  const std::string set = Written(mirror);
  CStoragesetRecord raid;
  raid.Value(CStoragesetRecord::kNameStart) = "R1";
  raid.Value(CStoragesetRecord::kType) = "raidset";
  // The raidset's three members give the list-count cases entries to outnumber.
  SetList(raid, CStoragesetRecord::kMemberNum, {&raid.members, &raid.member_states}, {"DISK100", "DISK200", "DISK300"});
  const std::string raidset = Written(raid);
  CUnitRecord d1;
  d1.Value(CUnitRecord::kNameStart) = "D1";
  d1.Value(CUnitRecord::kUses) = "M1";
  const std::string unit = Written(d1);
  CControllerRecord controller;
  controller.Value(CControllerRecord::kNameStart) = "HSX80";
  const std::string this_controller = Written(controller);
  CControllerRecord targets = controller;
  SetList(targets, CControllerRecord::kScsiTargetNum, {&targets.scsi_targets}, {"0", "1"});
  // The default header counts one controller, so one controller record is appended to match it.
  const auto header = [&](std::initializer_list<std::pair<const char*, const char*>> counts = {}) {
    return Header(counts) + this_controller;
  };
  // 1025 devices, counted and written, are more than the reader keeps.
  std::string many_devices = header({{"Subsys_Device_Num", "1025"}});
  for (int i = 0; i < 1025; ++i) many_devices += device;
  // whole is 1 where every count matches the records and list entries that follow, and each record
  // has its name and the fields the restore uses. Each 0 case breaks one of these.
  const struct {
    const char* what;
    std::string text;
    int whole;
  } cases[] = {
      // A list count may be empty (an empty list) and have blanks around it.
      {"whole",
       header({{"Subsys_Device_Num", "1"}, {"Subsys_Set_Num", "1"}, {"Subsys_Unit_Num", "1"}}) +
           WithValue(device, "Device_UsedBy_Num", " 1 ") + WithValue(set, "Set_UsedBy_Num", "") + unit,
       1},
      {"no records counted", header(), 1},
      {"five zero counts and no record", Header({{"Subsys_Controller_Num", "0"}}), 1},
      {"two controllers", Header({{"Subsys_Controller_Num", "2"}}) + this_controller + this_controller, 1},
      {"a list count with blanks around it",
       header({{"Subsys_Set_Num", "1"}}) + WithValue(raidset, "Set_Member_Num", " 3 "), 1},
      {"an empty file", "", 0},
      {"a count key without its value line", "Subsys_Controller_Num\r\n", 0},
      {"a later count key without its value line", header({{"Subsys_Set_Num", nullptr}}) + "Subsys_Set_Num\r\n", 0},
      {"an empty count", header({{"Subsys_Unit_Num", ""}}), 0},
      {"a count that is a word", header({{"Subsys_Set_Num", "x"}}), 0},
      {"a count below zero", header({{"Subsys_Unit_Num", "-1"}}), 0},
      {"a count followed by a word", header({{"Subsys_Device_Num", "1x"}}) + device, 0},
      {"a host count that is a word", header({{"Subsys_Host_Num", "x"}}), 0},
      {"no controller count", header({{"Subsys_Controller_Num", nullptr}}), 0},
      {"no device count", header({{"Subsys_Device_Num", nullptr}}), 0},
      {"no set count", header({{"Subsys_Set_Num", nullptr}}), 0},
      {"no unit count", header({{"Subsys_Unit_Num", nullptr}}), 0},
      {"no host count", header({{"Subsys_Host_Num", nullptr}}), 0},
      {"a counted device missing", header({{"Subsys_Device_Num", "2"}}) + device, 0},
      {"a counted unit missing", header({{"Subsys_Unit_Num", "1"}}), 0},
      {"a counted controller missing", header({{"Subsys_Controller_Num", "2"}}), 0},
      {"more controllers than counted", header() + this_controller, 0},
      {"a controller that no count counts", header({{"Subsys_Controller_Num", "0"}}), 0},
      {"more devices than counted", header({{"Subsys_Device_Num", "1"}}) + device + device, 0},
      {"more sets than counted", header() + set, 0},
      {"more units than counted", header({{"Subsys_Unit_Num", "1"}}) + unit + unit, 0},
      {"more controllers than slots", header({{"Subsys_Controller_Num", "3"}}) + this_controller + this_controller, 0},
      {"three controllers counted and written",
       header({{"Subsys_Controller_Num", "3"}}) + this_controller + this_controller + this_controller, 0},
      {"a controller count above two and no controller", Header({{"Subsys_Controller_Num", "3"}}), 0},
      {"more devices than the reader keeps", many_devices, 0},
      {"a device without a name",
       header({{"Subsys_Device_Num", "1"}}) + WithValue(device, "Device_Name_Start", " "), 0},
      {"a unit without a name", header({{"Subsys_Unit_Num", "1"}}) + WithValue(unit, "Unit_Name_Start", ""), 0},
      {"a record without a field the restore uses",
       header({{"Subsys_Device_Num", "1"}}) + Pairs({{"Device_Name_Start", "DISK100"}, {"Device_Transfer", "20MHZ"}}),
       0},
      {"a list entry missing", header({{"Subsys_Set_Num", "1"}}) + WithValue(set, "Set_Member_Num", "2"), 0},
      {"a list longer than the reader keeps", header({{"Subsys_Set_Num", "1"}}) + WithValue(set, "Set_Member_Num", "257"),
       0},
      {"a list count that is a word", header({{"Subsys_Set_Num", "1"}}) + WithValue(set, "Set_Member_Num", "x"), 0},
      {"a list count below zero", header({{"Subsys_Set_Num", "1"}}) + WithValue(set, "Set_Member_Num", "-1"), 0},
      // A list count is the number of entries that follow it in its record.
      {"an empty list count before entries",
       header({{"Subsys_Set_Num", "1"}}) + WithValue(raidset, "Set_Member_Num", ""), 0},
      {"a blank list count before entries",
       header({{"Subsys_Set_Num", "1"}}) + WithValue(raidset, "Set_Member_Num", " "), 0},
      {"a zero list count before entries",
       header({{"Subsys_Set_Num", "1"}}) + WithValue(raidset, "Set_Member_Num", "0"), 0},
      {"a list count below its entries",
       header({{"Subsys_Set_Num", "1"}}) + WithValue(raidset, "Set_Member_Num", "2"), 0},
      {"a list entry more in one of two lists",
       header({{"Subsys_Set_Num", "1"}}) + raidset.substr(0, raidset.find("Set_UsedBy_Num")) +
           Pairs({{"Set_Member_State", "normal"}}, "\r\n") + raidset.substr(raidset.find("Set_UsedBy_Num")),
       0},
      {"a device list count below its entries",
       header({{"Subsys_Device_Num", "1"}}) + WithValue(device, "Device_UsedBy_Num", "0"), 0},
      {"a controller list count below its entries",
       Header({}) + WithValue(Written(targets), "Controller_Scsi_Target_Num", "1"), 0},
      {"a list count followed by a word",
       header({{"Subsys_Set_Num", "1"}}) + WithValue(set, "Set_Member_Num", "1x"), 0},
      {"a device list count that is a word",
       header({{"Subsys_Device_Num", "1"}}) + WithValue(device, "Device_UsedBy_Num", "x"), 0},
      {"a controller list count that is a word",
       Header({}) + WithValue(this_controller, "Controller_Scsi_Target_Num", "x"), 0},
      {"a line longer than the reader keeps",
       header({{"Subsys_Device_Num", "1"}}) + device + std::string(kMaxConfigLineLength + 1, 'x') + "\n", 0},
      {"more lines than the reader keeps", header() + std::string(kMaxConfigLines, '\n'), 0},
  };
  // Each text is read into a fresh model, and only the completeness result is checked.
  for (const auto& c : cases) {
    CSubsystemRecord read;
    EXPECT_EQ(ReadConfigFile(read, Loaded(c.text)), c.whole) << c.what;
  }
}

TEST(ConfigFileReader, AFileCutByItsSizeBoundIsIncomplete) {
  vrel::test::TempFolder folder;
  const std::string path = folder.File("big.cfg");
  const std::string header = Pairs({{"Subsys_Controller_Num", "0"}}, "\r\n");
  std::string text = header;
  while (text.size() + 100 <= kMaxConfigBytes) text += std::string(99, ' ') + "\n";
  text += std::string(kMaxConfigBytes - text.size() - 1, ' ') + "\n";
  for (const std::size_t extra : {std::size_t{0}, std::size_t{1}}) {
    // An extra of 0 gives a file of exactly the bound, which is not cut. An extra of 1 goes one
    // byte over it.
    ASSERT_EQ(vrel::ReplaceFileContents(path, text + std::string(extra, ' ')), 0);
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    CConfigFileText read;
    // Reading succeeds either way; IsCut alone tells whether bytes were dropped.
    ASSERT_TRUE(read.Read(file));
    EXPECT_EQ(read.IsCut(), extra == 1);
  }
}

TEST(ConfigFileReader, CountsComeFromTheFirstHeaderPair) {
  // Only the first Subsys_Device_Num pair counts, so the result is 12 and not 40. The key matches
  // in any case, and a missing count reads as 0.
  const CConfigFileText file = Loaded(Pairs({{"Subsys_Controller_Num", "2"}, {"Subsys_Device_Num", "12"},
                                             {"Subsys_Device_Num", "40"}, {"Device_Name_Start", "DISK1"}}));
  EXPECT_EQ(ReadConfigCount(file, "subsys_device_num"), 12);
  EXPECT_EQ(ReadConfigCount(file, "Subsys_Unit_Num"), 0);
  // FindConfigRecord counts key/value pairs from 0, so Device_Name_Start is pair 3. Searching from
  // pair 4, or for an absent key, gives 0.
  EXPECT_EQ(FindConfigRecord(file, "Device_Name_Start"), 3);
  EXPECT_EQ(FindConfigRecord(file, "Device_Name_Start", 4), 0);
  EXPECT_EQ(FindConfigRecord(file, "Unit_Name_Start"), 0);
}

}  // namespace
