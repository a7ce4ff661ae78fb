/*
 * Tests vrel::Registry, which keeps registry values in a text file in the Windows .reg export
 * format. It covers lookups of keys and value names without case, and typed values decoded into
 * their binary data. It also covers writes that replace values in place, leave the file alone when
 * nothing changes, go through a symbolic link and keep the file's encoding. Each test writes its
 * store in a TempFolder and opens a Registry on its path. The file's bytes are then checked
 * directly with FileBytes. A store that cannot be read, is badly encoded, or is not a regular file
 * is refused. Problem() then names the reason, and every query and write fails.
 */
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <iterator>
#include <optional>

#include "platform/win/Utf16.h"
#include "tests/support/HeldToFileModes.h"
#include "tests/support/TempFolder.h"

namespace {

// The key that most tests read and write.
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
  // Value names match without case.
  EXPECT_EQ(registry.QueryDword(kKey, "autorefreshrate"), 300u);
  EXPECT_EQ(registry.QueryString(kKey, "VrelmontV85"), "SUB \"A\" \\1");
  EXPECT_FALSE(registry.QueryString(kKey, "Missing"));
  // A string value is not returned as a DWORD, because the value's type must match too.
  EXPECT_FALSE(registry.QueryDword(kKey, "VrelmontV85"));
  // A store file that does not exist reads as empty instead of failing.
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
  // The key name matches without case. Only the text values come back, in file order, and the @
  // default value has an empty name. The dword value is left out.
  auto values = registry.StringValues("hkey_classes_root\\server");
  ASSERT_TRUE(values);
  ASSERT_EQ(values->size(), 2u);
  EXPECT_EQ(values->at(0), std::make_pair(std::string(), std::string("/opt/vrel/bin/vessaview")));
  EXPECT_EQ(values->at(1), std::make_pair(std::string("Second"), std::string("two")));
  // A key listed with no values gives an empty list, while an absent key gives no list.
  ASSERT_TRUE(registry.StringValues("HKEY_CLASSES_ROOT\\Empty"));
  EXPECT_TRUE(registry.StringValues("HKEY_CLASSES_ROOT\\Empty")->empty());
  EXPECT_FALSE(registry.StringValues("HKEY_CLASSES_ROOT\\Missing"));
}

TEST(Registry, WritesAndReplacesValues) {
  vrel::test::TempFolder folder;
  // The store's folder does not exist yet, so the first write has to create both the folder and
  // the file.
  vrel::Registry registry(folder.File("sub/registry.reg"));
  ASSERT_TRUE(registry.SetDword(kKey, "AutoRefreshRate", 60));
  ASSERT_TRUE(registry.SetString(kKey, "VrelmontV85", "S1"));
  // A second write to the same name replaces the value instead of adding a duplicate line.
  ASSERT_TRUE(registry.SetDword(kKey, "AutoRefreshRate", 120));
  // The same value name under another key is a separate value.
  ASSERT_TRUE(registry.SetString("HKEY_CURRENT_USER\\X", "VrelmontV85", "other"));
  EXPECT_EQ(registry.QueryDword(kKey, "AutoRefreshRate"), 120u);
  EXPECT_EQ(registry.QueryString(kKey, "VrelmontV85"), "S1");
  EXPECT_EQ(registry.QueryString("HKEY_CURRENT_USER\\X", "VrelmontV85"), "other");
}

TEST(Registry, WritesDefaultValuesInPlaceAndOnlyWhatDiffers) {
  vrel::test::TempFolder folder;
  const std::string path = folder.File("registry.reg");
  std::ofstream(path) << "Windows Registry Editor Version 5.00\r\n\r\n"
                      << "[HKEY_CLASSES_ROOT\\Server]\r\n@=\"/old/vessaview\"\r\n";
  vrel::Registry registry(path);
  // An empty value name means the default value (@). The existing @ line must be replaced in
  // place, and the new key added as a section of its own.
  ASSERT_TRUE(registry.SetStrings({{"HKEY_CLASSES_ROOT\\Server", "", "/new/vessaview"},
                                   {"HKEY_CLASSES_ROOT\\Name", "", "Window"}}));
  auto values = registry.StringValues("HKEY_CLASSES_ROOT\\Server");
  ASSERT_TRUE(values);
  EXPECT_EQ(*values, (std::vector<std::pair<std::string, std::string>>{{"", "/new/vessaview"}}));
  EXPECT_EQ(registry.QueryString("HKEY_CLASSES_ROOT\\Name", ""), "Window");
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The added section must use CRLF line ends and the @ form for the default value.
  EXPECT_NE(text.find("[HKEY_CLASSES_ROOT\\Name]\r\n@=\"Window\"\r\n"), std::string::npos) << text;

  // Values already there leave the store untouched (a replace would give it a new inode).
  struct stat before {}, after {};
  // Comparing inode numbers shows whether the file was rewritten. A write of values that are
  // already there must leave the file as it is.
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  ASSERT_TRUE(registry.SetStrings({{"HKEY_CLASSES_ROOT\\Server", "", "/new/vessaview"}}));
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST(Registry, ReadsEveryValueKindOfAWindowsExport) {
  vrel::test::TempFolder folder;
  const std::string path = folder.File("system.reg");
  // The store is UTF-16LE text with a byte-order mark. It holds a string, a dword, a multi-string
  // split by a continuation backslash, an expandable string, a binary value and a malformed hex
  // value.
  const std::u16string text =
      u"Windows Registry Editor Version 5.00\r\n\r\n"
      u"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\yarp2300\\Parameters\\Device]\r\n"
      u"\"DriverParameters\"=\"UseSameNN=1;Ünïcode\"\r\n"
      u"\"Start\"=dword:00000102\r\n"
      u"\"Items\"=hex(7):41,00,00,00,42,00,\\\r\n"
      u"  00,00,00,00\r\n"
      u"\"Path\"=hex(2):25,00,00,00\r\n"
      u"\"Blob\"=hex:01,ff\r\n"
      u"\"Broken\"=hex(7):4x,00\r\n";
  std::ofstream(path, std::ios::binary) << "\xFF\xFE" << vrel::EncodeUtf16Le(text);
  vrel::Registry registry(path);
  const std::string key = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\yarp2300\\Parameters\\Device";
  auto value = registry.QueryValue(key, "driverparameters");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, vrel::REG_SZ);
  // The data is the UTF-16LE string with its two-byte terminator.
  EXPECT_EQ(value->data, vrel::EncodeUtf16Le(u"UseSameNN=1;Ünïcode") + std::string(2, '\0'));
  value = registry.QueryValue(key, "Start");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, vrel::REG_DWORD);
  // 0x102 is stored little-endian, as four bytes.
  EXPECT_EQ(value->data, std::string("\x02\x01\0\0", 4));
  value = registry.QueryValue(key, "Items");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, vrel::REG_MULTI_SZ);
  // The continuation line is joined, giving the multi-string's ten bytes.
  EXPECT_EQ(value->data, std::string("A\0\0\0B\0\0\0\0\0", 10));
  EXPECT_EQ(registry.QueryValue(key, "Path")->type, vrel::REG_EXPAND_SZ);
  EXPECT_EQ(registry.QueryValue(key, "Blob")->data, "\x01\xff");
  // A bad hex digit makes the whole value missing rather than partly decoded.
  EXPECT_FALSE(registry.QueryValue(key, "Broken"));
  EXPECT_FALSE(registry.QueryValue(key, "Missing"));
}

TEST(Registry, AKeyExistsWhenItOrAKeyBelowItIsListed) {
  vrel::test::TempFolder folder;
  const std::string path = folder.File("registry.reg");
  std::ofstream(path) << "Windows Registry Editor Version 5.00\r\n\r\n"
                      << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Classes]\r\n\r\n"
                      << "[HKEY_LOCAL_MACHINE\\SYSTEM\\Services\\Vrs_Service]\r\n";
  vrel::Registry registry(path);
  // A key exists when it or any key below it is listed as a section. Here SOFTWARE\WOW6432Node
  // exists only through its Classes subkey.
  EXPECT_TRUE(registry.KeyExists("HKEY_LOCAL_MACHINE\\software\\wow6432node"));
  EXPECT_TRUE(registry.KeyExists("HKEY_LOCAL_MACHINE\\SYSTEM\\Services\\vrs_service"));
  // A bare prefix of a key name does not count, so keys are matched by whole path elements.
  EXPECT_FALSE(registry.KeyExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW64"));
  EXPECT_FALSE(registry.KeyExists("HKEY_LOCAL_MACHINE\\SYSTEM\\Services\\Vrs"));
}

// A store named through a symbolic link is written where the link points, and the link
// stays; a link to a store not made yet makes it there, with its folders.
TEST(Registry, WritesThroughASymbolicLinkToTheStoreItNames) {
  struct Case {
    const char* name;
    std::string target;  // relative to the link's folder
    bool made;
  };
  const Case cases[] = {
      {"a link to a store", "../settings/store.reg", true},
      {"a link to a store not made yet", "../settings/new/store.reg", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vrel::test::TempFolder folder;
    std::filesystem::create_directories(folder.File("links"));
    std::filesystem::create_directories(folder.File("settings"));
    const std::string link = folder.File("links/registry.reg");
    const std::string store = folder.File("links/" + c.target);
    // The link's target is relative, so it resolves from the links folder into settings. made says
    // whether the store exists before the write.
    std::filesystem::create_symlink(c.target, link);
    if (c.made) {
      std::ofstream(store) << "Windows Registry Editor Version 5.00\r\n\r\n[" << kKey
                           << "]\r\n\"AutoRefreshRate\"=dword:0000012c\r\n";
    }
    vrel::Registry registry(link);
    // The write must land in the target file and leave the link in place.
    ASSERT_TRUE(registry.SetString(kKey, "VrelmontV85", "SUB1"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    vrel::Registry target(store);
    EXPECT_EQ(target.QueryString(kKey, "VrelmontV85"), "SUB1");
    // A store that existed keeps its old values next to the new one. A new store holds only the
    // new value.
    EXPECT_EQ(target.QueryDword(kKey, "AutoRefreshRate"), c.made ? std::optional<DWORD>(300) : std::nullopt);
    EXPECT_EQ(registry.QueryString(kKey, "VrelmontV85"), "SUB1");
  }
}

std::string FileBytes(const std::string& path) {
  // Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// True when the store at a FIFO's path is read without waiting for a writer. A read still
// blocked after a few seconds is released by opening the FIFO's other end.
bool ReadsTheFifoWithoutBlocking(const std::string& path) {
  // The Registry is built on another thread, so a read that blocks holds only that thread.
  auto read = std::async(std::launch::async, [&path] { return vrel::Registry(path).Problem(); });
  if (read.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
  int writer = -1;
  while (writer < 0) writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  close(writer);
  // Waits for the thread to finish, so the path it references stays alive.
  read.get();
  return false;
}

TEST(Registry, WritesAStoreBackInTheEncodingItWasReadIn) {
  const std::string lines = std::string("Windows Registry Editor Version 5.00\r\n\r\n[") + kKey +
                            "]\r\n\"VrelmontV85\"=\"Ünïcode\"\r\n";
  struct Case {
    const char* name;
    std::string mark;
    std::string (*encode)(const std::string&);
  };
  // Each case gives a byte-order mark and a way to turn UTF-8 text into the file's encoding. That
  // same function encodes the expected file for comparison.
  const Case cases[] = {
      {"UTF-16", "\xFF\xFE", [](const std::string& text) { return vrel::EncodeUtf16Le(vrel::ToUtf16(text)); }},
      {"UTF-8 with its mark", "\xEF\xBB\xBF", [](const std::string& text) { return text; }},
      {"UTF-8", "", [](const std::string& text) { return text; }},
  };
  for (const Case& c : cases) {
    vrel::test::TempFolder folder;
    const std::string path = folder.File("registry.reg");
    std::ofstream(path, std::ios::binary) << c.mark << c.encode(lines);
    vrel::Registry registry(path);
    ASSERT_TRUE(registry.SetDword(kKey, "AutoRefreshRate", 300)) << c.name;
    const std::string expected = lines + "\"AutoRefreshRate\"=dword:0000012c\r\n";
    // The file must be its old bytes plus the new line, with the same mark and the same encoding
    // throughout.
    EXPECT_EQ(FileBytes(path), c.mark + c.encode(expected)) << c.name;
    EXPECT_EQ(registry.QueryString(kKey, "VrelmontV85"), "Ünïcode") << c.name;
    EXPECT_EQ(registry.Problem(), "") << c.name;
  }
}

// A store that cannot be read whole, or whose bytes are not the text its mark (or the lack of
// one) says, holds no values and is never written over: a write would keep only the new value,
// or mix UTF-8 lines into UTF-16 text. A store that is not a regular file is refused before
// it is read: a FIFO would hold the reader until something writes to it.
TEST(Registry, RefusesAStoreThatCannotBeReadWholeOrWhoseBytesDoNotMatchItsMarkAndLeavesItWhole) {
  const std::string lines = std::string("Windows Registry Editor Version 5.00\r\n\r\n[") + kKey +
                            "]\r\n\"AutoRefreshRate\"=dword:00000001\r\n";
  // The UTF-16LE form has no mark. The big-endian form swaps each byte pair.
  const std::string utf16 = vrel::EncodeUtf16Le(vrel::ToUtf16(lines));
  std::string utf16_big_endian = utf16;
  for (std::size_t i = 0; i + 1 < utf16_big_endian.size(); i += 2) {
    std::swap(utf16_big_endian[i], utf16_big_endian[i + 1]);
  }
  const std::string no_utf16_mark =
      ", as UTF-16 text does, but does not begin with the byte-order mark of UTF-16 little-endian text";
  enum class Store { kFile, kUnreadableFile, kFolder, kFifo };
  struct Case {
    std::string bytes;
    std::string reason;
    Store store = Store::kFile;
    bool through_link = false;  // the store's path is a symbolic link to it
  };
  // The first case holds UTF-8 bytes under a UTF-16 mark. It is padded to an even length, so the
  // header check fails rather than the odd-length check.
  const Case cases[] = {
      {"\xFF\xFE" + lines + (lines.size() % 2 ? " " : ""), "it is marked as UTF-16 text, but it does not begin with \"Windows Registry Editor Version 5.00\""},
      {"\xFF\xFE" + utf16 + "\n", "it is marked as UTF-16 text, but it holds an odd number of bytes"},
      {"\xFF\xFE" + utf16 + std::string("\0\xD8\r\0", 4), "it is marked as UTF-16 text, but it holds an unpaired surrogate at byte " + std::to_string(2 + utf16.size())},
      {"\xFF\xFE" + utf16 + std::string("\x01\xDC", 2), "it is marked as UTF-16 text, but it holds an unpaired surrogate at byte " + std::to_string(2 + utf16.size())},
      {"\xFF\xFE" + utf16.substr(0, 8) + std::string(2, '\0') + utf16.substr(8), "it is marked as UTF-16 text, but it holds a zero character at byte 10"},
      {"\xEF\xBB\xBF" + lines + "\"Name\"=\"\xC3\"\r\n", "it is marked as UTF-8 text, but its bytes are not UTF-8 text"},
      {"\xEF\xBB\xBF" + utf16, "it is marked as UTF-8 text, but its bytes are not UTF-8 text"},
      {utf16, "it holds a zero byte at byte 1" + no_utf16_mark},
      {utf16_big_endian, "it holds a zero byte at byte 0" + no_utf16_mark},
      {"\xFE\xFF" + utf16_big_endian, "it holds a zero byte at byte 2" + no_utf16_mark},
      {lines, "it cannot be read (Permission denied)", Store::kUnreadableFile},
      {"", "it is a directory, not a regular file", Store::kFolder},
      {"", "it is a FIFO, not a regular file", Store::kFifo},
      {"", "it is a directory, not a regular file", Store::kFolder, true},
      {"", "it is a FIFO, not a regular file", Store::kFifo, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason + (c.through_link ? ", through a link" : ""));
    vrel::test::TempFolder folder;
    const std::string link = folder.File("registry.reg");
    const std::string path = c.through_link ? folder.File("store") : link;
    // In the through-link cases, the store is reached by a relative link, and Problem must name
    // the link.
    if (c.through_link) std::filesystem::create_symlink("store", link);
    if (c.store == Store::kFolder) {
      ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    } else if (c.store == Store::kFifo) {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      // A FIFO store must be refused without waiting for a writer. If the read did wait, the other
      // checks would prove nothing, so the case is skipped.
      if (!ReadsTheFifoWithoutBlocking(link)) {
        ADD_FAILURE() << "the read waited for a writer";
        continue;
      }
    } else {
      std::ofstream(path, std::ios::binary) << c.bytes;
    }
    if (c.store == Store::kUnreadableFile) {
      // Mode 0000 makes the file unreadable to most users.
      ASSERT_EQ(chmod(path.c_str(), 0), 0);
    }
    {
      const vrel::test::HeldToFileModes held;
      // A process that can still open a mode-0000 file cannot test this case, so the case is
      // skipped with a note.
      if (c.store == Store::kUnreadableFile && std::ifstream(path).is_open()) {
        std::cerr << "A file of mode 0000 can be read here: the unreadable store is not tried.\n";
        continue;
      }
      vrel::Registry registry(link);
      // The reason names the path as it was given, which is the link when there is one.
      EXPECT_EQ(registry.Problem(), "The registry file " + link + " cannot be used: " + c.reason + ".");
      EXPECT_FALSE(registry.QueryDword(kKey, "AutoRefreshRate"));
      EXPECT_FALSE(registry.KeyExists(kKey));
      EXPECT_FALSE(registry.SetDword(kKey, "AutoRefreshRate", 300));
      EXPECT_FALSE(registry.SetString(kKey, "VrelmontV85", "SUB1"));
    }
    // Afterwards the store is exactly as it was made: the link is still a link, the folder is
    // still empty, the FIFO is still a FIFO, and the file holds the same bytes.
    EXPECT_EQ(std::filesystem::is_symlink(link), c.through_link);
    if (c.store == Store::kFolder) {
      EXPECT_TRUE(std::filesystem::is_directory(path) && std::filesystem::is_empty(path));
    } else if (c.store == Store::kFifo) {
      EXPECT_TRUE(std::filesystem::is_fifo(path));
    } else {
      EXPECT_EQ(FileBytes(path), c.bytes);
    }
  }
}

}  // namespace
