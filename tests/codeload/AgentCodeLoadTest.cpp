// The agent load against the simulated agent: the messages and blocks that go out, the
// answers it waits for (also when they come a byte at a time), and each way it fails.
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "codeload/AgentCodeLoad.h"
#include "link/SocketHelper.h"
#include "sim/agent/AgentServer.h"
#include "sim/controller/SimController.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"
#include "tests/support/agent/AgentEnvironment.h"

namespace vrel::test {
namespace {

// The password the fixture always gives the simulated agent, and the one Load passes unless a test
// gives another; the wrong-password test relies on the two differing.
constexpr const char* kPassword = "secret";

// Byte i holds i * 7 + 1 cut to eight bits, so the first bytes are 1, 8, 15 and byte 37 wraps to 4
// (260 - 256); a block sent out of place or cut short will not compare equal to the file.
std::vector<unsigned char> Pattern(std::size_t size) {
  std::vector<unsigned char> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  return bytes;
}

// Each test gets a fresh simulated controller whose subsystem is named SIM1 and an agent
// environment around it; Load runs one CAgentCodeLoad against that agent, and the checks read what
// the agent received and what the log holds.
class AgentCodeLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { Start({}); }

  void Start(sim::AgentOptions options) {
    // The running environment is destroyed before its replacement is built, so a test that calls
    // Start again never has two agents up at once.
    environment_.reset();
    // Whatever options the caller passes, the agent's password is set here, so every environment
    // accepts kPassword.
    options.password = kPassword;
    environment_ = std::make_unique<AgentEnvironment>(controller_, options);
    // A failed start ends Start and fails the test; the test body would otherwise run against an
    // agent that is not there.
    ASSERT_TRUE(environment_->Started());
  }
  sim::AgentServer& Agent() { return environment_->Agent(); }

  // The file is written under the name given, even one holding '|' or a tab, so a test can open it
  // and check that only its name is refused.
  std::string WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = folder_.File(name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // Opens the file, runs one load against the agent on the loopback address and returns Run's
  // result; subsystem and password default to the values the agent expects.
  bool Load(const std::string& path, bool patch, const char* password = kPassword, const char* subsystem = "SIM1",
            AgentLoadOptions options = {}) {
    CFile file;
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    CCommChannel channel(CCommChannel::kAgent);
    CAgentCodeLoad load(channel, log_, options);
    const bool loaded = load.Run("127.0.0.1", subsystem, path.c_str(), file, patch, password);
    // Read after Run whatever its result, so shut_down_ always describes this load.
    shut_down_ = load.ShutDownController();
    return loaded;
  }
  // The messages the agent received after the login answer.
  std::vector<std::string> Messages() {
    std::vector<std::string> received = Agent().Received();
    // The guard matters when nothing arrived: erase on the begin of an empty vector would be
    // undefined.
    if (!received.empty()) received.erase(received.begin());
    return received;
  }
  std::string Log() const { return log_.Text().Str(); }

  ScriptedUi ui_;
  TempFolder folder_;
  // The default subsystem is renamed SIM1 so that it matches the subsystem Load sends by default.
  sim::SimController controller_{[] {
    sim::SimSubsystem subsystem = sim::DefaultSubsystem();
    subsystem.name = "SIM1";
    return subsystem;
  }()};
  std::unique_ptr<AgentEnvironment> environment_;
  // Shared by every load in a test; the refusal test clears it between cases so each checks only
  // its own text.
  CCodeLoadLog log_;
  bool shut_down_ = false;
};

// 10000 bytes go as three 4096-byte blocks: the last carries 10000 - 8192 = 1808 image bytes and
// 2288 zeros, 12288 bytes in all.
TEST_F(AgentCodeLoadTest, ImageGoesInWholeBlocksWithTheLastZeroFilled) {
  const std::vector<unsigned char> image = Pattern(10000);
  const std::string path = WriteFile("fw.img", image);
  ASSERT_TRUE(Load(path, false)) << Log();

  // The start message carries the subsystem, the path as given and the block size; the second
  // message carries only the subsystem.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"211|SIM1|" + path + ":4096\n", "212|SIM1|\n"}));
  const std::vector<sim::AgentCodeLoadRecord> loads = Agent().CodeLoads();
  ASSERT_EQ(loads.size(), 1u);
  std::vector<unsigned char> expected = image;
  // Pads the copy to 12288 bytes with zeros, what the agent should have stored.
  expected.resize(3 * 4096, 0);
  EXPECT_EQ(loads[0].data, expected);
  EXPECT_TRUE(loads[0].installed);
  // The dual pair: the agent shut one controller down, which the log marks.
  EXPECT_TRUE(shut_down_);
  // Each agent answer is logged with its <EoM> marker and followed by "\r\n"; the 12288 in the
  // text confirms the agent counted the padding.
  EXPECT_EQ(Log(), "Begin file transfer<EoM>\n\r\n"
                   "Received 12288 bytes\nSuccess<EoM>\n\r\n"
                   "Installing software\nShutting down first dual redundant controller\nSuccess<EoM>\n"
                   " (The emu alarm may sound)\r\n");
  // The simulated install moves the first controller from its old firmware to V85S-1.
  EXPECT_EQ(controller_.Config().controllers[0].firmware, "V85S-1");
}

// A patch of 9999 bytes reaches the agent unpadded, and with dual set to false neither the
// shut-down flag nor the alarm line appears.
TEST_F(AgentCodeLoadTest, PatchGoesAsTheBytesReadAndASingleControllerIsNotShutDown) {
  controller_.Config().dual = false;
  const std::vector<unsigned char> patch = Pattern(9999);
  ASSERT_TRUE(Load(WriteFile("fix.pat", patch), true)) << Log();
  EXPECT_EQ(Agent().CodeLoads().at(0).data, patch);
  EXPECT_FALSE(shut_down_);
  EXPECT_EQ(Log().find("emu alarm"), std::string::npos);
}

// The terminal options swap 211/212 for 304/305, send the path whole even with a drive prefix in
// the name, and pad a patch as well: 5000 bytes become 2 * 4096 = 8192.
TEST_F(AgentCodeLoadTest, TerminalLoadSendsItsOwnMessagesTheWholePathAndAPatchInWholeBlocks) {
  const std::vector<unsigned char> patch = Pattern(5000);
  const std::string path = WriteFile("C:fw.pat", patch);
  ASSERT_TRUE(Load(path, true, kPassword, "SIM1", kTerminalAgentLoad)) << Log();

  EXPECT_EQ(Messages(), (std::vector<std::string>{"304|SIM1|" + path + ":4096\n", "305|SIM1|\n"}));
  std::vector<unsigned char> blocks = patch;
  blocks.resize(2 * CAgentCodeLoad::kBlockSize, 0);
  EXPECT_EQ(Agent().CodeLoads().at(0).data, blocks);
}

TEST_F(AgentCodeLoadTest, AnswersSplitAtEveryByteAreJoined) {
  // Greeting, verdict and the three answers of the load, each sent a byte at a time.
  for (int message = 0; message < 5; ++message) {
    // Cuts at offsets 1 to 120 split each queued answer into single bytes, enough for answers up
    // to 120 bytes long.
    std::vector<std::size_t> cuts(120);
    std::iota(cuts.begin(), cuts.end(), 1);
    Agent().QueueFault({sim::AgentFault::Kind::kSplit, cuts, "", 0});
  }
  ASSERT_TRUE(Load(WriteFile("fw.img", Pattern(5000)), false)) << Log();
  EXPECT_TRUE(shut_down_);
  // 5000 bytes pad to two blocks, 8192, so the split answers did not cost any data.
  EXPECT_EQ(Agent().CodeLoads().at(0).data.size(), 8192u);
}

// With a refused password, the only message the agent sees is the login, which Messages drops, and
// the log holds exactly the refusal.
TEST_F(AgentCodeLoadTest, WrongPasswordSendsNoStartMessage) {
  EXPECT_FALSE(Load(WriteFile("fw.img", Pattern(5000)), false, "wrong"));
  EXPECT_EQ(Log(), "Password validation error");
  EXPECT_TRUE(Messages().empty());
}

// One way the agent can end a load: which of its messages is faulted, how, with what text, and
// what the log must then show.
struct FailureCase {
  const char* name;
  int message;  // the agent's message the fault replaces: 2 start, 3 data, 4 install answer
  sim::AgentFault::Kind kind;
  const char* text;
  // A substring the log must contain, not the whole log.
  const char* logged;
  // Whether the log must carry the sentence saying the agent cannot take code updates.
  bool upgrade_text;
};

class AgentLoadFailure : public AgentCodeLoadTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AgentLoadFailure, EndsTheLoadWithTheStepsText) {
  const FailureCase& c = GetParam();
  // A split with no cuts is queued for each message before the faulted one, so the real fault
  // lands on message c.message (0 greeting, 1 verdict, 2 start, 3 data, 4 install answer).
  for (int message = 0; message < c.message; ++message) Agent().QueueFault({sim::AgentFault::Kind::kSplit, {}, "", 0});
  Agent().QueueFault({c.kind, {}, c.text, 0});
  EXPECT_FALSE(Load(WriteFile("fw.img", Pattern(5000)), false));
  EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Agent on target system cannot execute code updates") != std::string::npos, c.upgrade_text);
  // When the fault comes before the install answer, no message may begin with "212|"; rfind at
  // position 0 is a prefix test.
  if (c.message < 4) {
    for (const std::string& message : Messages()) EXPECT_NE(message.rfind("212|", 0), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AgentLoadFailure,
    ::testing::Values(
        FailureCase{"StartRefused", 2, sim::AgentFault::Kind::kReplace, "Error: subsystem busy<EoM>\n",
                    "Error: subsystem busy", false},
        FailureCase{"OldAgent", 2, sim::AgentFault::Kind::kReplace, "ERROR: unknown message<EoM>\n",
                    "Please upgrade target system Agent to version 2.0 or greater.\r\n", true},
        FailureCase{"DataRefused", 3, sim::AgentFault::Kind::kReplace, "Error: disk full<EoM>\n", "Error: disk full",
                    false},
        FailureCase{"InstallWarning", 4, sim::AgentFault::Kind::kReplace, "WARNING: controller busy<EoM>\n",
                    "WARNING: controller busy", false},
        FailureCase{"ClosedBeforeTheStartAnswer", 2, sim::AgentFault::Kind::kClose, "", "Socket Recv Error: ", false},
        FailureCase{"ClosedAfterTheData", 3, sim::AgentFault::Kind::kClose, "", "Socket Recv Error: ", false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// An agent that does not answer is said to be late, not to have failed a receive.
TEST_F(AgentCodeLoadTest, AnswerThatDoesNotComeInTimeIsLoggedAsLate) {
  // The receive timeout is process-wide; it is cut to 100 ms so the silent agent fails fast, and
  // restored before the checks so later tests get the usual value.
  const int timeout_ms = CSocketHelper::GetReceiveTimeoutMs();
  CSocketHelper::SetReceiveTimeoutMs(100);
  // Two empty splits pass the greeting and the verdict through; the silence then falls on the
  // answer to the start message.
  Agent().QueueFault({sim::AgentFault::Kind::kSplit, {}, "", 0});
  Agent().QueueFault({sim::AgentFault::Kind::kSplit, {}, "", 0});
  Agent().QueueFault({sim::AgentFault::Kind::kSilence, {}, "", 0});
  EXPECT_FALSE(Load(WriteFile("fw.img", Pattern(5000)), false));
  CSocketHelper::SetReceiveTimeoutMs(timeout_ms);
  EXPECT_NE(Log().find("Socket Recv Error: Socket receive error: no answer came from the agent in time"),
            std::string::npos)
      << Log();
}

// The old agent echoes the unknown 211, and the load adds the sentence that this agent cannot take
// network updates.
TEST_F(AgentCodeLoadTest, OldAgentAnswersTheStartWithERROR) {
  sim::AgentOptions options;
  options.old_agent = true;
  // Replaces the environment SetUp started with one whose agent is old.
  Start(options);
  EXPECT_FALSE(Load(WriteFile("fw.img", Pattern(5000)), false));
  EXPECT_NE(Log().find("ERROR: unknown message 211<EoM>\n\r\n"
                       "Agent on target system cannot execute code updates over the network.\r\n"),
            std::string::npos)
      << Log();
}

// Five refusals, each checked before any connection: a '|' or control character in the file name,
// a '|' in the subsystem, an empty file and an overlong name; at the end the agent must have
// received nothing at all.
TEST_F(AgentCodeLoadTest, NamesThatCannotGoIntoTheStartMessageAreRefusedBeforeConnecting) {
  const std::string good = WriteFile("fw.img", Pattern(5000));
  struct Refusal {
    std::string opened;
    std::string sent;
    const char* subsystem;
    const char* logged;
  };
  // Both files exist under these names, so opening them works and only the name can be refused.
  const std::string bar = WriteFile("a|b.img", Pattern(5000));
  const std::string control = WriteFile("a\tb.img", Pattern(5000));
  for (const Refusal& r : {Refusal{bar, bar, "SIM1", "software file name holds a '|'"},
                           Refusal{control, control, "SIM1", "software file name holds a control character"},
                           Refusal{good, good, "SIM|1", "subsystem name holds a '|'"},
                           Refusal{WriteFile("empty.img", {}), "empty.img", "SIM1", "the software file is empty"},
                           Refusal{good, std::string(1020, 'n'), "SIM1", "too long"}}) {
    log_.Set("");
    CFile file;
    ASSERT_TRUE(file.Open(r.opened.c_str(), CFile::modeRead | CFile::typeBinary));
    CCommChannel channel(CCommChannel::kAgent);
    CAgentCodeLoad load(channel, log_);
    EXPECT_FALSE(load.Run("127.0.0.1", r.subsystem, r.sent.c_str(), file, false, kPassword));
    EXPECT_NE(Log().find(r.logged), std::string::npos) << r.sent << ": " << Log();
  }
  EXPECT_TRUE(Agent().Received().empty());
}

}  // namespace
}  // namespace vrel::test
