// The steps both code load dialogs take before a load: the path from the file edit, the
// halt question, the software file opened and checked, and the controllers shown.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "codeload/LoadStart.h"
#include "platform/win/SystemError.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"

namespace vrel::test {
namespace {

// An empty edit raises one box and leaves the path as it was; otherwise the path is the text up to
// the first line break, cut to 1023 characters (1100 in, 1023 out).
TEST(LoadStart, PathIsTheEditsFirstLineAndAnEmptyEditAsksForAFile) {
  ScriptedUi ui;
  ui.ExpectBox("Please select a firmware file.", IDOK, "Start Update Error");
  CString path = "kept";
  // A null parent window is passed; the scripted UI answers the box either way.
  EXPECT_FALSE(TakeLoadPath(nullptr, "", path));
  EXPECT_EQ(path, "kept");
  EXPECT_EQ(ui.Boxes().size(), 1u);

  EXPECT_TRUE(TakeLoadPath(nullptr, "/tmp/fw.img\r\nsho this", path));
  EXPECT_EQ(path, "/tmp/fw.img");
  EXPECT_TRUE(TakeLoadPath(nullptr, CString(std::string(1100, 'a').c_str()), path));
  EXPECT_EQ(path.GetLength(), 1023);
  // Still one box: the two edits that held a path raised none.
  EXPECT_EQ(ui.Boxes().size(), 1u);
}

// Both answers are scripted in turn; only IDOK lets the load go on.
TEST(LoadStart, HaltQuestionGoesOnOnlyWithOk) {
  ScriptedUi ui;
  for (const int answer : {IDOK, IDCANCEL}) {
    ui.ExpectBox("All I/O to the subsystem must be HALTED during firmware update", answer, "Start Update");
    EXPECT_EQ(ConfirmHaltedIo(nullptr), answer == IDOK);
  }
}

// OpenLoadFile returns the file size, or -1 with an error text and a system code: a missing file
// gives ERROR_FILE_NOT_FOUND, while an empty file or a folder gives the "not a regular file, or
// empty" text and code 0.
TEST(LoadStart, OnlyARegularFileWithSomethingInItOpens) {
  TempFolder folder;
  const std::string image = folder.File("fw.img");
  std::ofstream(image, std::ios::binary) << "12345";
  const std::string empty = folder.File("empty.img");
  std::ofstream(empty, std::ios::binary).flush();
  const std::string missing = folder.File("missing.img");
  const struct Case {
    std::string path;
    std::int64_t size;
    std::string error;
    int code;
  } cases[] = {
      {image, 5, "", 0},
      {missing, -1, "Error opening image file: " + missing, static_cast<int>(vrel::syserr::ERROR_FILE_NOT_FOUND)},
      {empty, -1, "Error opening image file: " + empty + " (not a regular file, or empty)", 0},
      {folder.Path(), -1, "Error opening image file: " + folder.Path() + " (not a regular file, or empty)", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CFile file;
    CString error;
    // Preset to -7 so the test sees the code set to 0 rather than left untouched.
    int code = -7;
    EXPECT_EQ(OpenLoadFile(c.path.c_str(), file, error, code), c.size);
    // On success only the open file is checked; the error text and code are not looked at.
    if (c.size > 0) {
      EXPECT_TRUE(file.IsOpen());
      continue;
    }
    EXPECT_EQ(error.Str(), c.error);
    EXPECT_EQ(code, c.code);
  }
}

// The other controller's name and software are shown only when the redundancy text contains
// "dual", so "dual (mirrored cache)" counts and "none" or an empty text do not.
TEST(LoadStart, OtherControllerIsShownOnlyForADualRedundantPair) {
  using C = CControllerRecord;
  for (const char* redundancy : {"dual (mirrored cache)", "dual", "none", ""}) {
    SCOPED_TRACE(redundancy);
    CSubsystemRecord root;
    // Creates the THIS and OTHER controller records the lookups below dereference.
    root.EnsureControllers();
    C& self = *root.Controller(CSubsystemRecord::kThis);
    C& other = *root.Controller(CSubsystemRecord::kOther);
    self.Value(C::kSerialNumber) = "VS80200291";
    self.Value(C::kFirmware) = "V85S-0";
    self.Value(C::kRedundancy) = redundancy;
    other.Value(C::kSerialNumber) = "VS80200306";
    other.Value(C::kFirmware) = "V86";
    const CLoadControllers shown = LoadControllersOf(root);
    EXPECT_EQ(shown.this_name, "VS80200291");
    EXPECT_EQ(shown.this_software, "V85S-0");
    const bool dual = CString(redundancy).Find("dual") >= 0;
    EXPECT_EQ(shown.other_name, dual ? "VS80200306" : "");
    EXPECT_EQ(shown.other_software, dual ? "V86" : "");
  }
  // A model without controller records yet shows empty names.
  CSubsystemRecord root;
  // A record never given controllers yields an empty name rather than failing.
  EXPECT_EQ(LoadControllersOf(root).this_name, "");
}

}  // namespace
}  // namespace vrel::test
