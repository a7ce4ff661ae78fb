/*
 * Checks the configuration file writer and the save routine against exact expected output.
 * FileText renders a CSubsystemRecord through WriteConfigFile into a new CConfigFileWriter. KeysOf
 * loads that text back with CConfigFileText and lists the key of each pair from a given index.
 * Writer tests therefore compare either the whole text byte for byte or only the order of keys
 * after the count header. SaveConfigFileTest calls SaveConfigFile on paths inside a temporary
 * folder, then checks the saved bytes against FileText, the cause out-parameter on failure, and
 * how many entries the folder holds afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ModelBuilder.h"
#include "tests/support/TempFolder.h"
#include "model/ConfigFile.h"

namespace {

using vrel::test::AddDevice;
using vrel::test::MakeList;
using vrel::test::Set;

// Each call uses a new writer, so the text holds only this model's output. The save tests compare
// the saved file to this string, so the writer and SaveConfigFile must produce identical bytes.
std::string FileText(const CSubsystemRecord& model) {
  CConfigFileWriter writer;
  WriteConfigFile(writer, model);
  return writer.Text();
}

// The key lines of a file's text from pair `from` on.
std::vector<std::string> KeysOf(const std::string& text, int from) {
  std::vector<std::string> keys;
  CConfigFileText file;
  file.Load(text);
  // Pairs are counted from zero and each one yields one key. A `from` at or past PairCount leaves
  // the result empty.
  for (int pair = from; pair < file.PairCount(); ++pair) keys.emplace_back(file.Key(pair).GetString());
  return keys;
}

// These are the five Subsys_*_Num count pairs written ahead of any record, as the byte-for-byte
// test shows. Passing this to KeysOf makes a key list start at the first record.
constexpr int kHeaderPairs = 5;

TEST(ConfigFileWriter, LaysOutHeaderDeviceListsAndRemoteCopyTargetsByteForByte) {
  CSubsystemRecord model;
  // The third argument comes out as Device_Size. The used-by list becomes the Device_UsedBy
  // entries, and Device_UsedBy_Num 2 counts them.
  CDeviceRecord& device = AddDevice(model, "DISK100", "8000", {"D1", "D2"});
  Set(device, {{"Device_Information", "VENDOR MODEL 1.0"}, {"Device_Type", "disk"},
               {"Device_Port", "1"}, {"Device_Target", "0"}, {"Device_Lun", "0"},
               {"Device_Transportable", "disable"}, {"Device_Transfer", "20"},
               {"Device_Save_Config", "disable"}});
  // Partition numbers and sizes pair with used-by entries by position. D1 is written with 1 and
  // 4000, D2 with 2 and 3000, and each trio stays together.
  device.partition_numbers = MakeList({"1", "2"});
  device.partition_sizes = MakeList({"4000", "3000"});
  auto remote = std::make_unique<CRemoteCopySetRecord>();
  Set(*remote, {{"RC_Name", "RC1"}, {"RC_Uses", "D1"}, {"RC_Target_Num", "1"},
                {"RC_Operation_Mode", "SYNCHRONOUS"}});
  // This is one target holding two entries with empty keys. The expected text shows the first
  // written under RC_targets and the second under a bare empty key line.
  remote->targets.push_back({{"", "NODEB\\D1"}, {"", "normal"}});
  model.remote_copy_sets.push_back(std::move(remote));

  // Every pair is a key line then a value line, each ending in CRLF. Fields never set, such as
  // Device_Negotiate or RC_Initiator, still appear with an empty value line. Device_Status is
  // written as good without being set here.
  const std::string expected =
      "Subsys_Controller_Num\r\n0\r\n"
      "Subsys_Device_Num\r\n1\r\n"
      "Subsys_Set_Num\r\n0\r\n"
      "Subsys_Unit_Num\r\n0\r\n"
      "Subsys_Host_Num\r\n0\r\n"
      "Device_Name_Start\r\nDISK100\r\n"
      "Device_Information\r\nVENDOR MODEL 1.0\r\n"
      "Device_Type\r\ndisk\r\n"
      "Device_Port\r\n1\r\n"
      "Device_Target\r\n0\r\n"
      "Device_Lun\r\n0\r\n"
      "Device_Size\r\n8000\r\n"
      "Device_Transportable\r\ndisable\r\n"
      "Device_Transfer\r\n20\r\n"
      "Device_Negotiate\r\n\r\n"
      "Device_UsedBy_Num\r\n2\r\n"
      "Device_UsedBy\r\nD1\r\n"
      "Device_Partition_Num\r\n1\r\n"
      "Device_Partition_Size\r\n4000\r\n"
      "Device_UsedBy\r\nD2\r\n"
      "Device_Partition_Num\r\n2\r\n"
      "Device_Partition_Size\r\n3000\r\n"
      "Device_Save_Config\r\ndisable\r\n"
      "Device_Status\r\ngood\r\n"
      "RC_Name\r\nRC1\r\n"
      "RC_Initiator\r\n\r\n"
      "RC_Uses\r\nD1\r\n"
      "RC_Status\r\n\r\n"
      "RC_State\r\n\r\n"
      "RC_Run_State\r\n\r\n"
      "RC_Operation_Mode\r\nSYNCHRONOUS\r\n"
      "RC_Error_Mode\r\n\r\n"
      "RC_Failover_Mode\r\n\r\n"
      "RC_Target_Num\r\n1\r\n"
      "RC_Lun_Id\r\n\r\n"
      "RC_targets\r\nNODEB\\D1\r\n"
      "\r\nnormal\r\n"
      "RC_Outstanding_IO\r\n\r\n";
  EXPECT_EQ(FileText(model), expected);
}

TEST(ConfigFileWriter, WritesControllerFieldsAndListsInFileOrder) {
  CSubsystemRecord model;
  // With controller_count 1, only Controller(0) is written, so its keys follow the header
  // directly.
  model.EnsureControllers();
  model.controller_count = 1;
  CControllerRecord& controller = *model.Controller(0);
  // Each list is written as its count key followed by one entry key per element. That gives two
  // Controller_Scsi_Target keys and one Controller_Pref_Target key in the expected list.
  controller.scsi_targets = MakeList({"0", "1"});
  controller.Value(CControllerRecord::kScsiTargetNum) = "2";
  controller.pref_targets = MakeList({"1"});
  controller.Value(CControllerRecord::kPrefTargetNum) = "1";
  // A count of zero with no list writes only Controller_Host_Functionality_Num, which is followed
  // straight by Controller_Transfer_Rate.
  controller.Value(CControllerRecord::kHostFunctionalityNum) = "0";
  const std::vector<std::string> expected = {
      "Controller_Name_Start", "Controller_Time", "Controller_Object", "Controller_Family",
      "Controller_Serial_Number", "Controller_Firmware", "Controller_Release_Version",
      "Controller_Harware", "Controller_String", "Controller_Vendor", "Controller_Cache_Size",
      "Controller_Cache_Type", "Controller_Cache_Version", "Controller_Redundancy",
      "Controller_Prompt", "Controller_Scsi_Id", "Controller_Scsi_Target_Num",
      "Controller_Scsi_Target", "Controller_Scsi_Target", "Controller_Pref_Target_Num",
      "Controller_Pref_Target", "Controller_Host_Functionality_Num", "Controller_Transfer_Rate",
      "Controller_Virtual_Target", "Controller_Virtual_Lun", "Controller_Cache_Timer",
      "Controller_Cache_Policy", "Controller_Cache_Ups", "Controller_Mirror_Cache",
      "Controller_Status", "Controller_Cache_State", "Controller_Mirror_Cache_State",
      "Controller_Mirror_Cache_Battery", "Controller_Cache_Battery", "Controller_Cache_Data",
      "Controller_Node_ID", "Controller_Port_1_PORT_ID", "Controller_Port_1_Profile",
      "Controller_Port_1_Topology", "Controller_Port_1_Top_State", "Controller_Port_1_AL_PA",
      "Controller_Port_1_AL_PA_State", "Controller_Port_2_PORT_ID", "Controller_Port_2_Profile",
      "Controller_Port_2_Topology", "Controller_Port_2_Top_State", "Controller_Port_2_AL_PA",
      "Controller_Port_2_AL_PA_State", "Controller_Allocation_Class", "Controller_Scsi_Version",
      "Controller_Identifier", "Controller_Remote_Copy_Node", "Controller_Battery_Charge",
      "Controller_Battery_Expiration", "Controller_Battery_Warning"};
  EXPECT_EQ(KeysOf(FileText(model), kHeaderPairs), expected);
}

TEST(ConfigFileWriter, WritesSetUnitAndHostRecordsInFileOrder) {
  CSubsystemRecord model;
  // One member and one user give one Set_Member/Set_Member_State group and one
  // Set_UsedBy/Set_Partition_Num/Set_Partition_Size group in the expected keys.
  vrel::test::AddSet(model, "S1", "stripeset", {"DISK1"}, {"D1"});
  // Default-constructed unit and host connection records still write every key. The host keys
  // follow the unit keys in the expected list.
  model.units.push_back(std::make_unique<CUnitRecord>());
  model.host_connections.push_back(std::make_unique<CHostConnectionRecord>());
  const std::vector<std::string> expected = {
      "Set_Name_Start", "Set_Type", "Set_Size", "Set_Policy", "Set_Reconstruct",
      "Set_Members_Present", "Set_Copy", "Set_ReadSource", "Set_Autospare", "Set_Chunksize",
      "Set_Member_Num", "Set_Member", "Set_Member_State", "Set_UsedBy_Num", "Set_UsedBy",
      "Set_Partition_Num", "Set_Partition_Size", "Set_Status", "Set_State",
      "Unit_Name_Start", "Unit_Size", "Unit_UsedBy", "Unit_Uses", "Unit_Partition",
      "Unit_Read_Cache", "Unit_Writeback_Cache", "Unit_Cache_Transfer", "Unit_Volume_Shadowing",
      "Unit_Read_Cache_Transfer", "Unit_Write_Cache_Transfer", "Unit_Access_Id",
      "Unit_Partition_Number", "Unit_Preferred_Path", "Unit_Tape_Format", "Unit_Write_Protect",
      "Unit_Status", "Unit_State", "Unit_Run_State", "Unit_Lun_ID", "Unit_Readahead_Cache",
      "Unit_Num_Heads", "Unit_Num_Cyl", "Unit_Num_Sectors_Track", "Identifier", "Host_Access",
      "Host_Name", "Old_Host_Name", "Host_Operating_System", "Host_Controller", "Host_Port",
      "Host_Address", "Host_Status", "Unit_Offset", "Host_ID", "Port_ID"};
  EXPECT_EQ(KeysOf(FileText(model), kHeaderPairs), expected);
}

TEST(ConfigFileWriter, CountsOnlyTheRecordsItWrites) {
  CSubsystemRecord model;
  model.EnsureControllers();
  model.controller_count = 1;
  // A null entry in the device list is neither written nor counted, so Subsys_Device_Num reads 1
  // for the single real device.
  model.devices.push_back(nullptr);
  AddDevice(model, "DISK1");
  const std::string text = FileText(model);
  CConfigFileText file;
  file.Load(text);
  // ReadConfigCount reads the named header pair back as an integer. With no host connections,
  // Subsys_Host_Num reads 0.
  EXPECT_EQ(ReadConfigCount(file, "Subsys_Controller_Num"), 1);
  EXPECT_EQ(ReadConfigCount(file, "Subsys_Device_Num"), 1);
  EXPECT_EQ(ReadConfigCount(file, "Subsys_Host_Num"), 0);
}

TEST(ConfigFileWriter, WritesNoMoreListEntriesThanTheListHolds) {
  CSubsystemRecord model;
  CDeviceRecord& device = AddDevice(model, "DISK1", "", {"D1"});
  // The stored count 3 exceeds the one-entry list, and the expected text shows 1 written with a
  // single Device_UsedBy.
  device.Value(CDeviceRecord::kUsedByNum) = "3";
  // With the partition list empty, the partition keys are still written after D1 but with empty
  // values.
  device.partition_numbers.clear();
  // A count that the reader would not take is written as the entries that follow it.
  AddDevice(model, "DISK2", "", {"D2"}).Value(CDeviceRecord::kUsedByNum) = "1x";
  auto remote = std::make_unique<CRemoteCopySetRecord>();
  // A remote copy target count of 4 with no targets is written as 4. No RC_targets lines appear
  // between RC_Lun_Id and RC_Outstanding_IO.
  remote->Value(CRemoteCopySetRecord::kTargetNum) = "4";
  model.remote_copy_sets.push_back(std::move(remote));
  const std::string text = FileText(model);
  EXPECT_NE(text.find("Device_UsedBy_Num\r\n1\r\nDevice_UsedBy\r\nD1\r\nDevice_Partition_Num\r\n\r\n"
                      "Device_Partition_Size\r\n\r\nDevice_Save_Config"),
            std::string::npos);
  EXPECT_NE(text.find("Device_UsedBy_Num\r\n1\r\nDevice_UsedBy\r\nD2\r\n"), std::string::npos);
  EXPECT_NE(text.find("RC_Target_Num\r\n4\r\nRC_Lun_Id\r\n\r\nRC_Outstanding_IO"), std::string::npos);
}

TEST(ConfigFileWriter, KeepsEveryValueOnItsOwnLine) {
  CSubsystemRecord model;
  // CR, LF and tab inside values become spaces, so a value cannot split into extra lines. The name
  // becomes "DISK1  run config " (CR and LF each one space) and the size becomes " 8000".
  AddDevice(model, "DISK1\r\nrun config\n", "\t8000");
  const std::string text = FileText(model);
  EXPECT_NE(text.find("Device_Name_Start\r\nDISK1  run config \r\n"), std::string::npos);
  EXPECT_NE(text.find("Device_Size\r\n 8000\r\n"), std::string::npos);
}

class SaveConfigFileTest : public ::testing::Test {
 protected:
  // Binary mode compares CRLF line ends as written, with no newline translation.
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // This counts the folder's direct entries, which the tests use to show the save left no extra
  // file behind.
  int FilesInFolder() const {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder_.Path()),
                                          std::filesystem::directory_iterator()));
  }
  vrel::test::TempFolder folder_;
};

TEST_F(SaveConfigFileTest, ReplacesTheFileWhole) {
  const std::string path = folder_.File("subsystem.cfg");
  // The temporary stream writes and closes at the end of the statement, so the file exists before
  // the save.
  std::ofstream(path) << "old contents that are longer than the new file will be";
  CSubsystemRecord model;
  AddDevice(model, "DISK1");
  // The cause only matters when the save fails, so its starting value is not checked here.
  int cause = -1;
  ASSERT_TRUE(SaveConfigFile(model, path.c_str(), cause));
  // The old text is longer than the new one. Equality therefore shows the file was replaced whole,
  // not overwritten in place, which would leave its tail.
  EXPECT_EQ(Contents(path), FileText(model));
  EXPECT_EQ(FilesInFolder(), 1);
}

// A file chosen through a symbolic link is saved where the link points; the link stays.
TEST_F(SaveConfigFileTest, SavesThroughASymbolicLinkIntoTheFileItNames) {
  std::filesystem::create_directory(folder_.File("saved"));
  std::ofstream(folder_.File("saved/subsystem.cfg")) << "old contents";
  const std::string link = folder_.File("subsystem.cfg");
  // The link target is relative, so it resolves against the link's own directory inside the
  // temporary folder.
  std::filesystem::create_symlink("saved/subsystem.cfg", link);
  CSubsystemRecord model;
  AddDevice(model, "DISK1");
  int cause = -1;
  ASSERT_TRUE(SaveConfigFile(model, link.c_str(), cause));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Contents(folder_.File("saved/subsystem.cfg")), FileText(model));
  // The top folder holds just the link and the saved folder, so no temporary file was left there.
  EXPECT_EQ(FilesInFolder(), 2);
}

TEST_F(SaveConfigFileTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  const std::string path = folder_.File("in-use.cfg");
  // A directory sitting at the target path makes the save fail.
  std::filesystem::create_directory(path);
  std::ofstream(path + "/keep") << "kept";
  CSubsystemRecord model;
  int cause = 0;
  EXPECT_FALSE(SaveConfigFile(model, path.c_str(), cause));
  EXPECT_NE(cause, 0);
  EXPECT_EQ(Contents(path + "/keep"), "kept");
  // Only the directory remains in the folder, so the failed save left no temporary file.
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(SaveConfigFileTest, ReportsAFolderThatDoesNotExist) {
  CSubsystemRecord model;
  int cause = 0;
  EXPECT_FALSE(SaveConfigFile(model, folder_.File("missing/subsystem.cfg").c_str(), cause));
  // A path inside a missing folder reports CFileException::fileNotFound through cause.
  EXPECT_EQ(cause, CFileException::fileNotFound);
}

}  // namespace
