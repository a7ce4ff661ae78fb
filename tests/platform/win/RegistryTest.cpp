#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempFolder.h"

namespace {

constexpr const char* kKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvex\\Tessaly\\Applets\\VrelmontV85";

TEST(Registry, ReadsTheExportFormat) {
  vrel::test::TempFolder folder;
  const std::string path = folder.File("registry.reg");
  std::ofstream(path) << "Windows Registry Editor Version 5.00\r\n\r\n"
                      << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n\"AutoRefreshRate\"=dword:00000001\r\n\r\n"
                      << "[" << kKey << "]\r\n"
                      << "\"AutoRefreshRate\"=dword:0000012c\r\n"
                      << "\"VrelmontV85\"=\"SUB \\\"A\\\" \\\\1\"\r\n";
  vrel::Registry registry(path);
  EXPECT_EQ(registry.QueryDword(kKey, "autorefreshrate"), 300u);
  EXPECT_EQ(registry.QueryString(kKey, "VrelmontV85"), "SUB \"A\" \\1");
  EXPECT_FALSE(registry.QueryString(kKey, "Missing"));
  EXPECT_FALSE(registry.QueryDword(kKey, "VrelmontV85"));
  EXPECT_FALSE(vrel::Registry(folder.File("absent.reg")).QueryDword(kKey, "AutoRefreshRate"));
}

TEST(Registry, ListsTheTextValuesOfAKeyInOrder) {
  vrel::test::TempFolder folder;
  const std::string path = folder.File("registry.reg");
  std::ofstream(path) << "Windows Registry Editor Version 5.00\r\n\r\n"
                      << "[HKEY_CLASSES_ROOT\\Empty]\r\n\r\n"
                      << "[HKEY_CLASSES_ROOT\\Server]\r\n"
                      << "@=\"/opt/vrel/bin/vessaview\"\r\n"
                      << "\"Rate\"=dword:00000001\r\n"
                      << "\"Second\"=\"two\"\r\n";
  vrel::Registry registry(path);
  auto values = registry.StringValues("hkey_classes_root\\server");
  ASSERT_TRUE(values);
  ASSERT_EQ(values->size(), 2u);
  EXPECT_EQ(values->at(0), std::make_pair(std::string(), std::string("/opt/vrel/bin/vessaview")));
  EXPECT_EQ(values->at(1), std::make_pair(std::string("Second"), std::string("two")));
  ASSERT_TRUE(registry.StringValues("HKEY_CLASSES_ROOT\\Empty"));
  EXPECT_TRUE(registry.StringValues("HKEY_CLASSES_ROOT\\Empty")->empty());
  EXPECT_FALSE(registry.StringValues("HKEY_CLASSES_ROOT\\Missing"));
}

TEST(Registry, WritesAndReplacesValues) {
  vrel::test::TempFolder folder;
  vrel::Registry registry(folder.File("sub/registry.reg"));
  ASSERT_TRUE(registry.SetDword(kKey, "AutoRefreshRate", 60));
  ASSERT_TRUE(registry.SetString(kKey, "VrelmontV85", "S1"));
  ASSERT_TRUE(registry.SetDword(kKey, "AutoRefreshRate", 120));
  ASSERT_TRUE(registry.SetString("HKEY_CURRENT_USER\\X", "VrelmontV85", "other"));
  EXPECT_EQ(registry.QueryDword(kKey, "AutoRefreshRate"), 120u);
  EXPECT_EQ(registry.QueryString(kKey, "VrelmontV85"), "S1");
  EXPECT_EQ(registry.QueryString("HKEY_CURRENT_USER\\X", "VrelmontV85"), "other");
}

}  // namespace
