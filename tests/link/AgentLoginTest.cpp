/*
 * Tests the agent login. It checks the password scramble against known values and registry
 * settings, the login messages sent at each level, and the texts and codes of refused or broken
 * logins. The AgentLogin fixture opens a new channel per Login call and returns AgentLogin's
 * result together with the text and code from GetError. Faults queued on the simulated agent alter
 * the greeting or verdict it sends, in the order they were queued.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/link/AgentFixture.h"
#include "link/AgentLogin.h"
#include "link/CommChannel.h"
#include "link/SocketHelper.h"
#include "platform/win/Registry.h"

namespace vrel::test {
namespace {

using Fault = sim::AgentFault;

class AgentLogin : public AgentFixture {
 protected:
  // Opens a socket and logs in; the result, with the error text and code.
  int Login(const char* password, int level, CString& text, int& code) {
    // Replaces any previous channel, so each call starts a new connection.
    channel_ = std::make_unique<CCommChannel>(CCommChannel::kAgent);
    EXPECT_GT(channel_->OpenSocket(kHost, "client"), 0);
    const int result = channel_->AgentLogin(password, level);
    // The error is read right after the login, before a later call can change it.
    code = channel_->GetError(text);
    return result;
  }
  std::unique_ptr<CCommChannel> channel_;
};

TEST(PasswordScramble, MatchesTheKnownValuesOfTheDefaultSettings) {
  const TempFolder folder;
  // Points the registry at a file in a temporary folder, so scramble settings stored by other
  // tests do not change the defaults used here.
  setenv("VREL_REGISTRY", folder.File("registry.reg").c_str(), 1);
  struct Case {
    const char* password;
    unsigned divisor;
    const char* scrambled;
  };
  // A 16-character password needs no fill and an empty one is all fill. A 17-character password or
  // a divisor of 0 gives an empty text, and a divisor of 1 gives all zeros.
  const std::vector<Case> cases = {
      {"abc", 7919, "6b8cf1ab36abaa21a5c5144db08adbb1"},
      {"Secret16Password", 7919, "d280bca47981334e62f51b5e3177ec65"},  // no fill at all
      {"", 7919, "b9b9b5f4b9b9b5f4b9b9b5f4b9b9b5f4"},                  // all fill
      {"abc", 1, "00000000000000000000000000000000"},
      {"Secret16Password!", 7919, ""},  // too long
      {"abc", 0, ""},                   // no divisor
  };
  for (const auto& item : cases) {
    EXPECT_EQ(CCommChannel::ScramblePassword(item.password, item.divisor).Text(), item.scrambled)
        << item.password << " / " << item.divisor;
  }
  unsetenv("VREL_REGISTRY");
}

TEST(PasswordScramble, ReverseByteGroupsTurnsEachGroupAround) {
  unsigned char bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Two groups of four bytes are each reversed in place; the ninth byte lies outside the groups
  // and is left.
  ReverseByteGroups(bytes, 4, 2);
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 9),
            (std::vector<unsigned char>{4, 3, 2, 1, 8, 7, 6, 5, 9}));
}

TEST_F(AgentLogin, AnswersCarryTheLevelAndAtLevel2TheScrambledPassword) {
  ASSERT_TRUE(Connected(1, "ignored at level 1"));
  ASSERT_TRUE(Connected(0, "placeholder"));
  ASSERT_TRUE(Connected(2, kPassword));
  // Levels 0 and 1 send the level padded to six characters, without the password. Level 2 sends
  // the scrambled password followed by a space and a newline.
  EXPECT_EQ(Received(), (std::vector<std::string>{"1     ", "0     ",
                                                  "2 6b8cf1ab36abaa21a5c5144db08adbb1 \n"}));
}

TEST_F(AgentLogin, ScrambleSettingsComeFromTheRegistryOnBothSides) {
  Registry registry;
  ASSERT_TRUE(registry.SetString(kScrambleSettingsKey, "ScrambleKey", "Other"));
  ASSERT_TRUE(registry.SetString(kScrambleSettingsKey, "ScrambleFill", "*"));
  ASSERT_TRUE(registry.SetDword(kScrambleSettingsKey, "ScrambleModulus", 12345));
  ASSERT_TRUE(registry.SetDword(kScrambleSettingsKey, "PrintableOffset", 40));
  ASSERT_TRUE(registry.SetDword(kScrambleSettingsKey, "PrintableModulus", 90));
  // With the stored settings, the same password and divisor scramble to a different value.
  EXPECT_EQ(CCommChannel::ScramblePassword("abc", 7919).Text(), "cc7d932ffd22a2bacb3f08d34b6a191f");
  // The agent reads the same registry, so it accepts a login scrambled this way.
  ASSERT_TRUE(Connected(2, kPassword));

  // Unusable values fall back to the defaults one by one.
  ASSERT_TRUE(registry.SetString(kScrambleSettingsKey, "ScrambleKey", "a key that is far too long"));
  ASSERT_TRUE(registry.SetString(kScrambleSettingsKey, "ScrambleFill", " "));
  ASSERT_TRUE(registry.SetDword(kScrambleSettingsKey, "ScrambleModulus", 0));
  ASSERT_TRUE(registry.SetDword(kScrambleSettingsKey, "PrintableOffset", 200));
  ASSERT_TRUE(registry.SetDword(kScrambleSettingsKey, "PrintableModulus", 0));
  // Every unusable value falls back to its default, so the result equals the default scramble of
  // "abc" above.
  EXPECT_EQ(CCommChannel::ScramblePassword("abc", 7919).Text(), "6b8cf1ab36abaa21a5c5144db08adbb1");
}

TEST_F(AgentLogin, RefusalsGiveTheirTextsWithCode0) {
  struct Case {
    const char* name;
    std::vector<Fault> faults;
    int level;
    const char* password;
    const char* text;
  };
  const Fault::Kind replace = Fault::Kind::kReplace;
  const std::vector<Case> cases = {
      {"greeting that does not scan", {{replace, {}, "HELLO<EoM>\n", 0}}, 1, "", "Socket message is incorrect type"},
      {"greeting with Unauthorized", {{replace, {}, "Unauthorized host<EoM>\n", 0}}, 1, "",
       "Unauthorized client, connection refused"},
      {"one number only", {{replace, {}, "GENERAL: 2<EoM>\n", 0}}, 1, "", "Socket message is incorrect type"},
      {"number out of range", {{replace, {}, "GENERAL: 99999999999 5<EoM>\n", 0}}, 1, "",
       "Socket message is incorrect type"},
      {"divisor 0", {{replace, {}, "GENERAL: 2 0<EoM>\n", 0}}, 2, kPassword, "Socket message is incorrect type"},
      {"level too low", {{replace, {}, "GENERAL: 1 7919<EoM>\n", 0}}, 2, kPassword, "Incorrect access level"},
      {"wrong password", {}, 2, "wrong", "Unauthorized client, connection refused"},
      // The greeting goes as it is (nothing trailing), the verdict is replaced.
      {"failed at the first character", {{Fault::Kind::kTrailing, {}, "", 0}, {replace, {}, "failed<EoM>\n", 0}}, 1, "",
       "Unauthorized client, connection refused"},
  };
  for (const auto& item : cases) {
    // Faults are queued in order: the first applies to the greeting and the second to the verdict.
    for (const auto& fault : item.faults) agent_->QueueFault(fault);
    CString text;
    int code = -1;
    EXPECT_EQ(Login(item.password, item.level, text, code), -1) << item.name;
    EXPECT_EQ(text, item.text) << item.name;
    // Refusals are not socket failures, so the code is 0 in every case.
    EXPECT_EQ(code, 0) << item.name;
  }
}

TEST_F(AgentLogin, PasswordLongerThan16IsRefusedBeforeAnythingIsSent) {
  CString text;
  int code = -1;
  // Seventeen characters are refused locally, and the agent receives nothing.
  EXPECT_EQ(Login("seventeen chars!!", 2, text, code), -1);
  EXPECT_EQ(text, "The password is longer than 16 characters");
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Received().empty());
  // Sixteen characters pass the local check and are sent. The agent refuses them because they are
  // not the fixture password.
  EXPECT_EQ(Login("sixteen chars!!!", 2, text, code), -1);  // sent, and refused by the agent
  EXPECT_EQ(Received().size(), 1u);
}

TEST_F(AgentLogin, GreetingAndVerdictSplitInsideTheEndMarkerAreRead) {
  const std::string greeting = "GENERAL: 2 7919<EoM>\n";
  const std::size_t marker = greeting.find("<EoM>");
  // The greeting is split two bytes into its end marker; the next fault splits the verdict.
  agent_->QueueFault({Fault::Kind::kSplit, {marker + 2}, "", 0});
  agent_->QueueFault({Fault::Kind::kSplit, {3, 24, 25}, "", 0});
  CString text;
  int code = -1;
  EXPECT_EQ(Login(kPassword, 2, text, code), 0);
}

TEST_F(AgentLogin, VerdictThatIsOnlyTheEndMarkerEndsTheWait) {
  // The greeting goes out untouched. The verdict is then replaced by the bare marker, which the
  // login accepts as success.
  agent_->QueueFault({Fault::Kind::kTrailing, {}, "", 0});
  agent_->QueueFault({Fault::Kind::kReplace, {}, "<EoM>\n", 0});
  CString text;
  int code = -1;
  EXPECT_EQ(Login(kPassword, 2, text, code), 0);
}

// A greeting too long for its 1024-byte buffer is no socket failure: it is not used.
TEST_F(AgentLogin, GreetingThatIsLostSilentOrTooLongFails) {
  struct Case {
    const char* name;
    Fault fault;
    int code;
    const char* text = "Socket receive error";
  };
  // Reset and silence give their socket codes with the receive text. A 2000-byte greeting gives -6
  // and a length text, and a graceful close gives code 0.
  const std::vector<Case> cases = {
      {"reset", {Fault::Kind::kReset, {}, "", 0}, 10054},
      {"silence", {Fault::Kind::kSilence, {}, "", 0}, 10060},
      {"too long", {Fault::Kind::kOversize, {}, "", 2000}, -6, "The reply is longer than 1023 bytes and was not used"},
      {"closed", {Fault::Kind::kClose, {}, "", 0}, 0},
  };
  // Shortens the receive wait so the silence case ends after 100 ms.
  CSocketHelper::SetReceiveTimeoutMs(100);
  for (const auto& item : cases) {
    agent_->QueueFault(item.fault);
    CString text;
    int code = -1;
    EXPECT_EQ(Login(kPassword, 2, text, code), -1) << item.name;
    EXPECT_EQ(text, item.text) << item.name;
    EXPECT_EQ(code, item.code) << item.name;
  }
}

}  // namespace
}  // namespace vrel::test
