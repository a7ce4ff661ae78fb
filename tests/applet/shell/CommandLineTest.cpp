/*
 * Checks how command lines are parsed into a mode with a host, subsystem or device, and how
 * subsystem names, console captions and connection texts are cut and checked. Each case runs
 * against a fresh ScriptedUi, which answers an expected message box with IDOK and collects every
 * box shown, so a case fails if a box is missing, unexpected or doubled. The parser's fields are
 * checked even after a refusal, since some are kept then.
 */
#include <gtest/gtest.h>

#include <string>

#include "applet/shell/CmdLineParam.h"
#include "tests/support/ScriptedUi.h"
#include "connect/SubsystemNames.h"

namespace vrel::test {
namespace {

// Error text for a line whose operation cannot be told, such as a bare "-x", "-s " or a lone
// "FILES".
constexpr const char* kBothForms = "ERROR - Please enter parameters as follows: -n hostname subsysname or -s devicename";
// Error text for a "-n" line that lacks its subsystem.
constexpr const char* kAgentForm = "ERROR - Please enter parameters as follows: -n hostname subsysname";

// One command line with its expected Parse result, its mode, host, subsystem and device, and the
// error box it must raise.
struct LineCase {
  const char* line;
  int result;
  const char* mode;
  const char* host;
  const char* subsystem;
  const char* device;
  const char* box;  // null: none
};

TEST(CommandLine, ParsesTheAgentAndDeviceFormsAndRefusesTheRest) {
  const LineCase cases[] = {
      {"", 0, "", "", "", "", nullptr},
      {"-Embedding -n srv1 sub1", 0, "", "", "", "", nullptr},
      {"-n srv1 sub1", 0, "n", "srv1", "sub1", "", nullptr},
      {"-N srv1 sub1 x", 0, "n", "srv1", "sub1", "", nullptr},
      {"-n   srv1    sub1", 0, "n", "srv1", "sub1", "", nullptr},
      {"-n srv1 sub1,raid", 0, "n", "srv1", "sub1,raid", "", nullptr},
      {"-s PhysicalDrive1 extra", 0, "d", "", "", "PhysicalDrive1", nullptr},
      {"-S PhysicalDrive10", 0, "d", "", "", "PhysicalDrive10", nullptr},
      {"FILESabc -n srv1 sub1", 0, "n", "srv1", "sub1", "", nullptr},
      {"-n srv1", -1, "n", "", "", "", kAgentForm},
      {"-n srv1 ", -1, "n", "srv1", "", "", kAgentForm},
      {"-x foo", -1, "", "", "", "", "ERROR - Unknown command line operation: -x"},
      {"-x", -1, "", "", "", "", kBothForms},
      {"-s ", -1, "", "", "", "", kBothForms},
      {"FILES", -1, "", "", "", "", kBothForms},
  };
  // "-n srv1" keeps no host, but "-n srv1 " keeps "srv1", so both the fields and the box are
  // checked on failure.
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptedUi ui;
    // The box must carry the text and the "Oriel" caption, and is answered with OK.
    if (c.box) ui.ExpectBox(c.box, IDOK, "Oriel");
    CCmdLineParam params;
    EXPECT_EQ(params.Parse(c.line), c.result);
    EXPECT_EQ(params.GetMode(), c.mode);
    EXPECT_EQ(params.GetHost(), c.host);
    EXPECT_EQ(params.GetSubsystem(), c.subsystem);
    EXPECT_EQ(params.GetDevice(), c.device);
    if (c.box) {
      ASSERT_EQ(ui.Boxes().size(), 1u);
      // Each refusal is an exclamation box with a single OK button.
      EXPECT_EQ(ui.Boxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    } else {
      EXPECT_TRUE(ui.Boxes().empty());
    }
  }
}

// By the table, a comma or colon at the very start stays in the name, and the first later one ends
// it.
TEST(SubsystemNames, CutRuleTakesTheFirstFieldOfAnAgentEntry) {
  const std::pair<const char*, const char*> cases[] = {
      {",a:b", ",a"}, {"abc", "abc"}, {":abc", ":abc"}, {"db1,x", "db1"},
      {"SIM1,VrelmontV85,VREL,V85,ready", "SIM1"}, {",abc", ",abc"}, {"", ""},
  };
  for (const auto& [entry, cut] : cases) EXPECT_EQ(CutSubsystemName(entry), cut) << entry;
}

// The host is what follows "for " up to the comma and the subsystem is the last word, so a caption
// without a comma gives no host.
TEST(SubsystemNames, ConsoleCaptionNamesHostAndSubsystem) {
  const struct {
    const char* caption;
    const char* host;
    const char* subsystem;
  } cases[] = {
      {"Oriel for host7, subsysA", "host7", "subsysA"},
      {"Oriel for 10.1.2.3, sub 1", "10.1.2.3", "1"},
      {"Oriel for host7 subsysA", "", "subsysA"},
  };
  for (const auto& c : cases) {
    const ConsoleCaptionNames names = ParseConsoleCaption(c.caption);
    EXPECT_EQ(names.host, c.host) << c.caption;
    EXPECT_EQ(names.subsystem, c.subsystem) << c.caption;
  }
}

TEST(SubsystemNames, NamesWithABarOrControlCharacterAreRefusedWithABox) {
  const std::pair<const char*, bool> cases[] = {
      {"SIM1", true}, {"srv-1.example", true}, {"SI|M1", false}, {"SIM1\r\n", false}, {"a\tb", false}, {"\x7f", false},
  };
  // A refused name raises a box naming the target passed in, here "host"; a name that passes
  // raises none.
  for (const auto& [name, safe] : cases) {
    ScriptedUi ui;
    // The DEL character counts as a control character, just as CR, LF and tab do.
    if (!safe) ui.ExpectBox("ERROR - The host name may not hold '|' or control characters.  Nothing was sent.", IDOK, "Oriel");
    EXPECT_EQ(CheckConnectionName(name, "host"), safe) << name;
  }
}

TEST(SubsystemNames, ConsoleTextsStopAtTheFirstRefusedOneAndNameItsTarget) {
  EXPECT_STREQ(TargetWord(0), "port");
  EXPECT_STREQ(TargetWord(1), "device");
  EXPECT_STREQ(TargetWord(2), "host");
  ScriptedUi ui;
  EXPECT_TRUE(CheckConnectionTexts({{"127.0.0.1", TargetWord(2)}, {"SIM1", "subsystem"}}));
  ui.ExpectBox("ERROR - The caption name may not hold '|' or control characters.  Nothing was sent.", IDOK, "Oriel");
  // The caption is refused before the baud rate is looked at, so only one box comes even though
  // "9600\n" would also be refused.
  EXPECT_FALSE(CheckConnectionTexts({{"PhysicalDrive1", TargetWord(1)}, {"a|b", "caption"}, {"9600\n", "baud rate"}}));
  EXPECT_EQ(ui.Boxes().size(), 1u);
}

}  // namespace
}  // namespace vrel::test
