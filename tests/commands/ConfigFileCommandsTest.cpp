/*
 * Tests the configuration file commands against a FakeConfigFrame whose chosen path stands for the
 * file dialog's answer. View reads a file into the connection's subsystem record and sets viewing.
 * Save writes the live model to a file. Restore runs in order: it needs modify access from the
 * password prompt and a load dialog, takes the agent's configuration lock, rejects a wrong or
 * incomplete file, sends CLI lines and rescans. Each test checks the lines the endpoint received,
 * the lock holder of SUB1 and whether the live model still shows LIVEDISK.
 */
#include "commands/ConfigFileCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/commands/CommandFixture.h"
#include "tests/support/ModelBuilder.h"
#include "tests/support/TempFolder.h"
#include "model/ConfigFile.h"

namespace vrel::test {
namespace {

// The live model starts with device LIVEDISK, unit D9 and one host connection. A view or restore
// that replaced it shows up in ExpectLiveModelUntouched.
class ConfigFileCommandsTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    AddDevice(Live(), "LIVEDISK");
    AddUnit(Live(), "D9", "LIVEDISK");
    Live().host_connections.push_back(std::make_unique<CHostConnectionRecord>());
  }
  // A file holding a small saved model.
  std::string SavedFile(const char* name) {
    // The saved model has one controller, device DISK100, raidset R1 with three members, and unit
    // D1. SaveConfigFile reports any failure through cause.
    CSubsystemRecord saved;
    saved.EnsureControllers();
    saved.controller_count = 1;
    AddDevice(saved, "DISK100", "9000");
    AddSet(saved, "R1", "raidset", {"DISK200", "DISK300", "DISK400"});
    AddUnit(saved, "D1", "DISK100");
    const std::string path = folder_.File(name);
    int cause = 0;
    EXPECT_TRUE(SaveConfigFile(saved, path.c_str(), cause));
    return path;
  }
  std::string TextFile(const char* name, const std::string& text) {
    const std::string path = folder_.File(name);
    // Binary mode writes the "\r\n" line ends exactly as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  void ExpectLiveModelUntouched() {
    ASSERT_EQ(Live().DeviceCount(), 1);
    EXPECT_EQ(Live().Device(0)->Value(CDeviceRecord::kNameStart), "LIVEDISK");
  }
  // The tests take holder 0 for SUB1 to mean that no client holds the configuration lock.
  void ExpectLockFree() { EXPECT_EQ(environment_.Agent().LockHolder("SUB1"), 0); }

  TempFolder folder_;
};

TEST_F(ConfigFileCommandsTest, ViewRefusesFilesOfAnotherKind) {
  // Neither text starts with the controller count: one starts with the device count, and one is a
  // blank line. Both must be refused as the wrong type, with nothing shown.
  for (const char* text : {"Subsys_Device_Num\r\n1\r\n", "\r\n"}) {
    frame_.chosen = TextFile("other.cfg", text);
    ui_.ExpectBox("Wrong file type.", IDOK, "Configure File Open");
    ViewConfigurationFile(frame_);
    EXPECT_FALSE(frame_.viewing);
    EXPECT_EQ(frame_.shown, 0);
    ExpectLiveModelUntouched();
  }
}

TEST_F(ConfigFileCommandsTest, ViewReportsAFileThatCannotBeOpened) {
  frame_.chosen = folder_.File("missing.cfg");
  // Cause 2 is the missing-file error number. The title's trailing space is part of the expected
  // text.
  ui_.ExpectBox("Unable to open file " + frame_.chosen + ". Cause: 2", IDOK, "Open Config File ");
  ViewConfigurationFile(frame_);
  EXPECT_FALSE(frame_.viewing);
  ExpectLiveModelUntouched();
}

// Viewing puts the file's records in place of the live ones: DISK100 and D1 replace LIVEDISK and
// D9. No CLI line is sent.
TEST_F(ConfigFileCommandsTest, ViewShowsTheFileInPlaceOfTheLiveRecords) {
  frame_.chosen = SavedFile("saved.cfg");
  ViewConfigurationFile(frame_);
  ASSERT_EQ(frame_.dialogs.size(), 1u);
  EXPECT_FALSE(frame_.dialogs[0].save);
  EXPECT_STREQ(frame_.dialogs[0].default_extension, "cfg");
  EXPECT_STREQ(frame_.dialogs[0].initial_name, "*.cfg");
  EXPECT_TRUE(frame_.viewing);
  EXPECT_EQ(frame_.title, "Oriel for FILE " + frame_.chosen);
  EXPECT_EQ(frame_.shown, 1);
  EXPECT_EQ(Live().controller_count, 1);
  ASSERT_EQ(Live().DeviceCount(), 1);
  EXPECT_EQ(Live().Device(0)->Value(CDeviceRecord::kNameStart), "DISK100");
  EXPECT_EQ(Live().Unit(0)->Value(CUnitRecord::kNameStart), "D1");
  EXPECT_EQ(Live().HostConnectionCount(), 1);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ConfigFileCommandsTest, ViewAcceptsAFirstLineThatHoldsTheControllerCount) {
  // The first line only contains the count's key among other words, and lines end in a bare "\n".
  // The file is still accepted.
  frame_.chosen = TextFile("loose.cfg",
                           "# Subsys_Controller_Num of this file\n0\nSubsys_Controller_Num\n0\nSubsys_Device_Num\n0\n"
                           "Subsys_Set_Num\n0\nSubsys_Unit_Num\n0\nSubsys_Host_Num\n0\n");
  ViewConfigurationFile(frame_);
  EXPECT_TRUE(frame_.viewing);
}

TEST_F(ConfigFileCommandsTest, CancelledDialogsDoNothing) {
  // With no file chosen, both dialogs count as cancelled. Nothing is viewed and nothing is written
  // to the folder.
  ViewConfigurationFile(frame_);
  SaveConfiguration(frame_);
  EXPECT_FALSE(frame_.viewing);
  EXPECT_EQ(frame_.dialogs.size(), 2u);
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

// Save numbers each partitioned unit from its owner's partition_numbers, in used-by order. D2 and
// D3 take 1 and 2 from DISK100, and D4 takes 3 from S1. D5 is not in S1's used-by list, so it
// keeps its own 7. D9 is unit 0, so D2 to D5 are units 1 to 4.
TEST_F(ConfigFileCommandsTest, SaveWritesTheLiveModelWithItsPartitionNumbers) {
  CDeviceRecord& disk = AddDevice(Live(), "DISK100", "9000", {"D2", "D3"});
  disk.partition_numbers = MakeList({"1", "2"});
  CStoragesetRecord& set = AddSet(Live(), "S1", "stripeset", {"DISK200"}, {"D4"});
  set.partition_numbers = MakeList({"3"});
  for (const char* name : {"D2", "D3"}) AddUnit(Live(), name, "DISK100").Value(CUnitRecord::kPartition) = "enable";
  AddUnit(Live(), "D4", "S1").Value(CUnitRecord::kPartition) = "enable";
  CUnitRecord& unlisted = AddUnit(Live(), "D5", "S1");
  unlisted.Value(CUnitRecord::kPartition) = "enable";
  unlisted.Value(CUnitRecord::kPartitionNumber) = "7";
  frame_.chosen = folder_.File("live.cfg");
  SaveConfiguration(frame_);
  ASSERT_EQ(frame_.dialogs.size(), 1u);
  EXPECT_TRUE(frame_.dialogs[0].save);
  EXPECT_EQ(Live().Unit(1)->Value(CUnitRecord::kPartitionNumber), "1");
  EXPECT_EQ(Live().Unit(2)->Value(CUnitRecord::kPartitionNumber), "2");
  EXPECT_EQ(Live().Unit(3)->Value(CUnitRecord::kPartitionNumber), "3");
  EXPECT_EQ(Live().Unit(4)->Value(CUnitRecord::kPartitionNumber), "7");
  // Reading the file back gives all five units, and D4 still holds partition number 3.
  CStdioFile disk_file;
  ASSERT_TRUE(disk_file.Open(frame_.chosen.c_str(), CFile::modeRead));
  CConfigFileText text;
  ASSERT_TRUE(text.Read(disk_file));
  CSubsystemRecord read;
  ReadConfigFile(read, text);
  ASSERT_EQ(read.UnitCount(), 5);
  EXPECT_EQ(read.Unit(3)->Value(CUnitRecord::kPartitionNumber), "3");
  EXPECT_FALSE(frame_.viewing);
}

TEST_F(ConfigFileCommandsTest, AFailedSaveIsReportedAndLeavesTheOldFile) {
  frame_.chosen = folder_.File("busy.cfg");
  // A directory at the target path makes the write fail. The directory must survive as the
  // folder's only entry, so no partial or temporary file is left beside it.
  std::filesystem::create_directory(frame_.chosen);
  ui_.ExpectBoxContaining("Unable to write file " + frame_.chosen + ". Cause: ");
  SaveConfiguration(frame_);
  EXPECT_TRUE(std::filesystem::is_directory(frame_.chosen));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(ConfigFileCommandsTest, RestoreIsRefusedWhileAFileIsViewed) {
  // While a file is viewed, restore stops before any password prompt or load dialog.
  frame_.viewing = true;
  frame_.chosen = SavedFile("saved.cfg");
  RestoreConfiguration(frame_);
  EXPECT_EQ(ui_.PasswordPrompts(), 0);
  EXPECT_EQ(frame_.load_dialogs, 0);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ConfigFileCommandsTest, RestoreWithoutModifyAccessSaysInvalidPassword) {
  // A null answer to the password prompt gives no modify access, so the restore ends at "Invalid
  // Password." without a load dialog.
  ui_.ExpectPassword(nullptr);
  ui_.ExpectBox("Invalid Password.", IDOK, "Oriel");
  frame_.chosen = SavedFile("saved.cfg");
  RestoreConfiguration(frame_);
  EXPECT_EQ(frame_.load_dialogs, 0);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ConfigFileCommandsTest, RestoreEndsAtACancelledLoadDialog) {
  // The empty password gives modify access on the simulated agent. The cancelled load dialog ends
  // the restore before the file dialog opens.
  ui_.ExpectPassword("");
  frame_.load_ok = false;
  frame_.chosen = SavedFile("saved.cfg");
  RestoreConfiguration(frame_);
  EXPECT_EQ(frame_.load_dialogs, 1);
  EXPECT_TRUE(frame_.dialogs.empty());
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ConfigFileCommandsTest, RestoreOfAWrongFileReleasesTheLockAndSaysSo) {
  ui_.ExpectPassword("");
  // The lock is already taken when the file type is judged, so the refusal must also release it.
  ui_.ExpectBox("Wrong file type.", IDOK, "Configure File Open");
  frame_.chosen = TextFile("wrong.cfg", "Subsys_Device_Num\r\n0\r\n");
  RestoreConfiguration(frame_);
  EXPECT_TRUE(Lines().empty());
  ExpectLockFree();
}

TEST_F(ConfigFileCommandsTest, RestoreSendsNothingWhenTheLockIsHeldElsewhere) {
  // A second connection takes the lock first; the caller deletes the returned reply. The restore
  // must then report the lock and send nothing. The lock is released at the end.
  auto other = environment_.Connect("SUB1");
  ASSERT_TRUE(other);
  ASSERT_EQ(other->ValidatePassword("", CConnectionManager::kModifyAccess), 1);
  delete other->ObtainConfigLock();
  ui_.ExpectPassword("");
  ui_.ExpectBoxContaining("locked by another client");
  frame_.chosen = SavedFile("saved.cfg");
  RestoreConfiguration(frame_);
  EXPECT_TRUE(Lines().empty());
  delete other->ReleaseConfigLock();
}

// Files that were cut or lack a counted record: the saved file with its unit record gone,
// with a unit count above what the reader keeps, with a header count that is no number of
// records, left out or below the records it counts, with a count inside a record that is no
// number or not the number of entries that follow it, and a file of the controller count
// alone.
std::vector<std::string> IncompleteTexts(const std::string& whole) {
  // Cutting the text at the unit record's start key removes that record, while its count still
  // says 1.
  const std::size_t unit = whole.find("Unit_Name_Start");
  std::vector<std::string> texts = {whole.substr(0, unit), "Subsys_Controller_Num\r\n0\r\n"};
  // with_count replaces the value line after key. For example, "Subsys_Unit_Num\r\n1\r\n" with
  // "5000" becomes "Subsys_Unit_Num\r\n5000\r\n". The value runs from just after the key line up
  // to the next "\r\n".
  const auto with_count = [&](const std::string& key, const std::string& value) {
    std::string text = whole;
    const std::size_t at = text.find(key + "\r\n") + key.size() + 2;
    text.replace(at, text.find("\r\n", at) - at, value);
    texts.push_back(text);
  };
  with_count("Subsys_Unit_Num", "5000");
  for (const char* key :
       {"Subsys_Controller_Num", "Subsys_Device_Num", "Subsys_Set_Num", "Subsys_Unit_Num", "Subsys_Host_Num"}) {
    for (const char* value : {"", "x", "-1"}) with_count(key, value);
  }
  // Without the controller count the file's first line names another kind of file.
  for (const char* key : {"Subsys_Device_Num", "Subsys_Set_Num", "Subsys_Unit_Num", "Subsys_Host_Num"}) {
    std::string text = whole;
    const std::size_t at = text.find(std::string(key) + "\r\n");
    // The erased span runs from the key to the end of the following value line, so both lines go.
    text.erase(at, text.find("\r\n", text.find("\r\n", at) + 2) + 2 - at);
    texts.push_back(text);
  }
  // A zero count sits below the records that follow it.
  for (const char* key : {"Subsys_Controller_Num", "Subsys_Device_Num", "Subsys_Unit_Num"}) with_count(key, "0");
  for (const char* value : {"x", "-1"}) with_count("Device_UsedBy_Num", value);
  with_count("Controller_Scsi_Target_Num", "x");
  // R1's three members follow its member count.
  for (const char* value : {"", " ", "0", "2"}) with_count("Set_Member_Num", value);
  return texts;
}

TEST_F(ConfigFileCommandsTest, RestoreOfAnIncompleteFileSendsNothingAndSaysSo) {
  std::ifstream in(SavedFile("whole.cfg"), std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ui_.ExpectPassword("");
  // Every variant must give the same box, send no line, leave the lock free and leave the live
  // model as it was.
  for (const std::string& text : IncompleteTexts(whole)) {
    frame_.chosen = TextFile("cut.cfg", text);
    ui_.ExpectBox("The file " + frame_.chosen +
                      " is incomplete: it was cut short, or a record it counts is missing. Nothing was restored.",
                  IDOK, "Configure File Open");
    RestoreConfiguration(frame_);
    EXPECT_TRUE(Lines().empty());
    ExpectLockFree();
    ExpectLiveModelUntouched();
  }
}

// Files cut inside their last record, after its name: in the name, after it, before or
// after the key line of the record's last field that the restore composes lines from, or
// inside that field's value. The record of each kind is the last one of its file. And files
// cut in their header: after the key line of the first count, after its empty value line,
// and before any line.
TEST_F(ConfigFileCommandsTest, AFileCutInsideItsHeaderOrItsLastRecordIsIncomplete) {
  // kinds sets how many record kinds the model holds, so the record named by start is the last one
  // in the file. last_key is that record's last field used to compose lines.
  const struct {
    const char* start;
    const char* last_key;
    int kinds;  // controllers, then devices, sets and units
  } kRecords[] = {{"Controller_Name_Start", "Controller_Remote_Copy_Node", 1},
                  {"Device_Name_Start", "Device_UsedBy_Num", 2},
                  {"Set_Name_Start", "Set_UsedBy_Num", 3},
                  {"Unit_Name_Start", "Host_Access", 4}};
  // These are the header cuts: after the first count's key line, after its empty value line, and
  // an empty file.
  std::vector<std::string> cuts = {"Subsys_Controller_Num\r\n", "Subsys_Controller_Num\r\n\r\n", ""};
  for (const auto& r : kRecords) {
    CSubsystemRecord saved;
    saved.EnsureControllers();
    saved.controller_count = 1;
    saved.Controller(0)->Value(CControllerRecord::kNameStart) = "HSX80";
    saved.Controller(0)->Value(CControllerRecord::kRemoteCopyNode) = "NODEA";
    if (r.kinds > 1) AddDevice(saved, "DISK100", "9000");
    if (r.kinds > 2) AddSet(saved, "S1", "stripeset", {"DISK100"});
    if (r.kinds > 3) AddUnit(saved, "D1", "S1").Value(CUnitRecord::kHostAccess) = "HOST1 HOST10";
    CConfigFileWriter writer;
    WriteConfigFile(writer, saved);
    const std::string& whole = writer.Text();
    CConfigFileText text;
    text.Load(whole);
    CSubsystemRecord read;
    // The uncut text must read as whole, so each failure below comes from the cut alone.
    ASSERT_EQ(ReadConfigFile(read, text), 1) << r.start;
    // rfind picks the last record of the kind. name is the offset just past its start key line,
    // where its name value begins.
    const std::size_t name = whole.rfind(std::string(r.start) + "\r\n") + std::strlen(r.start) + 2;
    const std::size_t key = whole.find(std::string(r.last_key) + "\r\n", name);
    ASSERT_NE(key, std::string::npos) << r.last_key;
    const std::size_t value = key + std::strlen(r.last_key) + 2;
    // There are five cut points: one character into the name, just after the name line, just
    // before the last key line, just after it, and one character into its value. For a unit, the
    // last cut leaves only "H" of "HOST1 HOST10".
    for (const std::size_t at : {name + 1, whole.find("\r\n", name) + 2, key, value, value + 1}) {
      cuts.push_back(whole.substr(0, at));
    }
  }
  const std::string incomplete = " is incomplete: it was cut short, or a record it counts is missing. ";
  ui_.ExpectPassword("");
  for (const std::string& cut : cuts) {
    frame_.chosen = TextFile("cut.cfg", cut);
    ui_.ExpectBox("The file " + frame_.chosen + incomplete + "Nothing was restored.", IDOK, "Configure File Open");
    RestoreConfiguration(frame_);
    EXPECT_TRUE(Lines().empty()) << cut.substr(cut.size() - std::min<std::size_t>(cut.size(), 40));
    ExpectLockFree();
    ExpectLiveModelUntouched();
  }
  // Viewing the same cuts shows the data anyway and says so. The flag is reset so that each view's
  // check sees only its own result.
  for (const std::string& cut : cuts) {
    frame_.chosen = TextFile("cut.cfg", cut);
    ui_.ExpectBox("The file " + frame_.chosen + incomplete + "The views show what could be read.", IDOK,
                  "Configure File Open");
    ViewConfigurationFile(frame_);
    EXPECT_TRUE(frame_.viewing);
    frame_.viewing = false;
  }
}

TEST_F(ConfigFileCommandsTest, ViewOfAnIncompleteFileShowsWhatWasReadAndSaysSo) {
  std::ifstream in(SavedFile("whole.cfg"), std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The first variant is cut before the unit record, so the unit count is 1 with no record behind
  // it. The view keeps one unit with an empty name.
  frame_.chosen = TextFile("cut.cfg", IncompleteTexts(whole).front());
  ui_.ExpectBox("The file " + frame_.chosen +
                    " is incomplete: it was cut short, or a record it counts is missing. The views show "
                    "what could be read.",
                IDOK, "Configure File Open");
  ViewConfigurationFile(frame_);
  EXPECT_TRUE(frame_.viewing);
  EXPECT_EQ(frame_.shown, 1);
  ASSERT_EQ(Live().DeviceCount(), 1);
  EXPECT_EQ(Live().Device(0)->Value(CDeviceRecord::kNameStart), "DISK100");
  ASSERT_EQ(Live().UnitCount(), 1);
  EXPECT_EQ(Live().Unit(0)->Value(CUnitRecord::kNameStart), "");
}

// A file of the five header counts, each 0, and no record is a whole, empty configuration.
TEST_F(ConfigFileCommandsTest, AFileOfZeroCountsAndNoRecordIsWhole) {
  // This builds "key\r\n0\r\n" for each of the five counts.
  std::string text;
  for (const char* key :
       {"Subsys_Controller_Num", "Subsys_Device_Num", "Subsys_Set_Num", "Subsys_Unit_Num", "Subsys_Host_Num"}) {
    text += std::string(key) + "\r\n0\r\n";
  }
  frame_.chosen = TextFile("empty.cfg", text);
  ui_.ExpectPassword("");
  RestoreConfiguration(frame_);
  const std::vector<std::string> lines = Lines();
  // Before the rescan, only the two set-up lines may be sent, because there is no record to
  // recreate.
  const auto rescan = std::find(lines.begin(), lines.end(), "sho this");
  EXPECT_EQ(std::vector<std::string>(lines.begin(), rescan),
            (std::vector<std::string>{"set failedset noautospare", "run config"}));
  ExpectLockFree();
  ViewConfigurationFile(frame_);
  EXPECT_TRUE(frame_.viewing);
  EXPECT_EQ(frame_.shown, 1);
  EXPECT_EQ(Live().controller_count, 0);
  EXPECT_EQ(Live().DeviceCount(), 0);
  EXPECT_EQ(Live().UnitCount(), 0);
}

// Over the agent a '|' would start a field of its own in the message that carries the line:
// a line that a value of the file would give one is not sent, and the rest is restored.
TEST_F(ConfigFileCommandsTest, RestoreSendsNoLineWithABarFromTheFile) {
  std::ifstream in(SavedFile("saved.cfg"), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string unit = "Unit_Name_Start\r\nD1\r\n";
  ASSERT_NE(text.find(unit), std::string::npos);
  // The bar sits inside the unit's name, so only lines built from that value carry it.
  text.replace(text.find(unit), unit.size(), "Unit_Name_Start\r\nD1|restart this\r\n");
  frame_.chosen = TextFile("bar.cfg", text);
  ui_.ExpectPassword("");
  ui_.ExpectBox("The CLI command was not sent: a value in it holds a carriage return, a line feed, another control "
                "character or a '|'.",
                IDOK, "Virtual Disk Settings");
  // The unsafe add unit line is skipped after its box, and the restore goes on to run config, the
  // rescan and the lock release.
  RestoreConfiguration(frame_);
  const std::vector<std::string> lines = Lines();
  for (const std::string& line : lines) EXPECT_EQ(line.find('|'), std::string::npos) << line;
  EXPECT_TRUE(LinesStartingWith({"add unit"}).empty());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "run config"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "sho this"), lines.end());
  ExpectLockFree();
}

TEST_F(ConfigFileCommandsTest, RestoreRecreatesTheFileOnTheControllerThenRereadsIt) {
  ui_.ExpectPassword("");
  frame_.chosen = SavedFile("saved.cfg");
  RestoreConfiguration(frame_);
  const std::vector<std::string> lines = Lines();
  ASSERT_FALSE(lines.empty());
  // The failedset line comes first and run config second. Record lines such as add unit follow,
  // and all of them come before the rescan.
  EXPECT_EQ(lines.front(), "set failedset noautospare");
  EXPECT_EQ(lines.at(1), "run config");
  const auto unit = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& line) { return line.rfind("add unit D1 DISK100", 0) == 0; });
  const auto rescan = std::find(lines.begin(), lines.end(), "sho this");
  ASSERT_NE(unit, lines.end());
  ASSERT_NE(rescan, lines.end());
  EXPECT_LT(unit, rescan);
  ExpectLockFree();
  EXPECT_FALSE(frame_.viewing);
  ExpectLiveModelUntouched();
}

}  // namespace
}  // namespace vrel::test
