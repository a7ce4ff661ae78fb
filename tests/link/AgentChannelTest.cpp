/*
 * Drives an agent-kind CCommChannel against the simulated agent from AgentFixture. The tests check
 * the exact messages it sends, the pauses it takes through the scripted UI, and how it joins,
 * bounds, trims and refuses replies. A fault queued on the agent before a call reshapes a reply:
 * split into pieces, trailed by extra bytes, replaced, oversized, reset, closed or left silent.
 * Tests then read back what the agent received, the code and text from GetError, and whether
 * GetSocket still reports a socket. The last two tests exercise CSocketHelper on its own, over a
 * socketpair with virtual time.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "tests/link/AgentFixture.h"
#include "link/CommChannel.h"
#include "link/SocketHelper.h"
#include "platform/win/Sockets.h"
#include "platform/win/WinsockErrors.h"

namespace vrel::test {
namespace {

using Fault = sim::AgentFault;

// Takes ownership of a CString the channel returned, so the test deletes it. A null reply passes
// through as an empty pointer.
std::unique_ptr<CString> Take(CString* reply) { return std::unique_ptr<CString>(reply); }

// Copies a subsystem list into strings and keeps its terminating empty entry, so a list of two
// subsystems yields three strings with "" last. A null list gives an empty vector. The list is
// handed to CCommChannel::FreeSubsystemList once read, so the caller must not free it again.
std::vector<std::string> ListOf(CString** list) {
  std::vector<std::string> entries;
  if (!list) return entries;
  for (CString** entry = list;; ++entry) {
    entries.push_back((*entry)->Str());
    // The empty entry is pushed before the loop stops, which is why every expected list below ends
    // in "".
    if ((*entry)->IsEmpty()) break;
  }
  CCommChannel::FreeSubsystemList(list);
  return entries;
}

// Adds nothing to AgentFixture. It only names the suite, whose tests get the running agent, the
// scripted UI and the fake CLI endpoint.
class AgentChannel : public AgentFixture {};

// Logs in at level 1, then sends one message of each kind and checks the wire text, the order of
// the messages and the accumulated pauses.
TEST_F(AgentChannel, EachMessageGoesOutExactlyAndPausesAsTheAgentNeeds) {
  auto channel = Connected(1);
  ASSERT_TRUE(channel);
  // Pauses are measured from after the login. The host query adds 500 ms, the list query nothing,
  // and the status, execute and two lock messages together 2000 ms more.
  const auto slept = ui_.SleptMs();

  EXPECT_EQ(Take(channel->AgentGetHostInfo())->Str(), "vrelsim host agent on Linux");
  EXPECT_EQ(ui_.SleptMs() - slept, 500u);
  EXPECT_EQ(ListOf(channel->AgentListSubsystems()),
            (std::vector<std::string>{"SIM1,VrelmontV85,VREL,V85,ready", "SIM2,VrelmontV85,VREL,V85,ready", ""}));
  // The total is still 500 here, so listing subsystems adds no pause.
  EXPECT_EQ(ui_.SleptMs() - slept, 500u);
  EXPECT_EQ(Take(channel->AgentGetStatus("SIM1"))->Str(), "00000000000<EoM>\n");
  EXPECT_EQ(Take(channel->AgentExecute("SIM2", "sho this"))->Str(), "reply to sho this<EoM>\n");
  Take(channel->AgentObtainLock("SIM1"));
  Take(channel->AgentReleaseLock("SIM1"));
  EXPECT_EQ(ui_.SleptMs() - slept, 2500u);

  // The login goes out as the level padded to six characters. The other messages are
  // "code|subsystem|payload", and the host and list queries leave both fields empty.
  EXPECT_EQ(Received(), (std::vector<std::string>{"1     ", "101||", "102||", "103|SIM1|",
                                                  "200|SIM2|sho this", "201|SIM1|", "202|SIM1|"}));
  // Only the execute message reaches the CLI endpoint, addressed as "subsystem:command"; the
  // status and lock messages do not.
  EXPECT_EQ(endpoint_.Asked(), std::vector<std::string>{"SIM2:sho this"});
}

TEST_F(AgentChannel, IdleConnectionStaysOpenUnlessAnIdleLimitIsInjected) {
  // An agent keeps idle connections open by default; the limit is a fault to inject.
  EXPECT_EQ(sim::AgentOptions{}.idle_limit.count(), 0);
  // Virtual time: each look at the agent's clock moves it on by a minute.
  struct Case {
    std::chrono::minutes limit;
    bool answered;
  };
  // With a 30-minute limit the connection outlives the eleven virtual minutes and is answered.
  // With 5 minutes the agent drops it, and the execute returns null.
  for (const Case& c : {Case{std::chrono::minutes(30), true}, Case{std::chrono::minutes(5), false}}) {
    // The shared_ptr keeps the counter alive inside the clock the agent holds. It is atomic
    // because the test thread reads it while the agent's clock advances it.
    auto virtual_now = std::make_shared<std::atomic<std::int64_t>>(0);
    sim::AgentOptions options;
    options.idle_limit = c.limit;
    options.clock = [virtual_now] {
      // fetch_add returns the old value, so the first look reads minute 0, the second minute 1,
      // and so on.
      return std::chrono::steady_clock::time_point(std::chrono::minutes(virtual_now->fetch_add(1)));
    };
    // StartAgent replaces the previous case's agent, so each case starts with no clients.
    StartAgent(options);
    auto channel = Connected(1);
    ASSERT_TRUE(channel);
    // Eleven minutes pass without a message, or the agent drops the connection first.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Stops once virtual minute 12 is reached or the agent drops the client. The 30-second real
    // deadline guards against an agent that stops looking at its clock.
    while (virtual_now->load() < 12 && agent_->ClientCount() == 1 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(agent_->ClientCount(), c.answered ? 1 : 0);
    // A null reply must match the dropped case exactly; the message prints the limit on a
    // mismatch.
    const std::unique_ptr<CString> reply(channel->AgentExecute("SIM1", "sho this"));
    EXPECT_EQ(reply != nullptr, c.answered) << c.limit.count() << " minutes";
  }
}

TEST_F(AgentChannel, ReplyInPiecesIsJoinedAlsoWhenTheEndMarkerIsSplit) {
  const std::string whole = "reply to sho unit full<EoM>\n";
  const std::size_t marker = whole.find("<EoM>");
  // Each cut is a byte offset into the reply. The first five split the reply at every position
  // from just before "<EoM>" to inside it. The last also chops the reply's first bytes into
  // one-byte pieces.
  const std::vector<std::vector<std::size_t>> cuts = {
      {marker}, {marker + 1}, {marker + 2}, {marker + 3}, {marker + 4},
      {1, 2, 3, 4, 5, 6, 7, 8, marker, marker + 1, marker + 2, marker + 3, marker + 4},
  };
  auto channel = Connected();
  ASSERT_TRUE(channel);
  // All rounds share one connection, so a byte left over from a badly joined reply would show up
  // in the next round's comparison.
  for (const auto& cut : cuts) {
    agent_->QueueFault({Fault::Kind::kSplit, cut, "", 0});
    auto reply = Take(channel->AgentExecute("SIM1", "sho unit full"));
    // ASSERT rather than EXPECT, so a null reply is not dereferenced on the next line.
    ASSERT_TRUE(reply) << "cut at " << cut.front();
    EXPECT_EQ(reply->Str(), whole);
  }
}

TEST_F(AgentChannel, BytesAfterTheEndMarkerStayInRepliesButNotInTheHostDescription) {
  auto channel = Connected();
  ASSERT_TRUE(channel);
  agent_->QueueFault({Fault::Kind::kTrailing, {}, "tail", 0});
  // An execute reply keeps whatever follows "<EoM>\n" on the same read, here "tail".
  EXPECT_EQ(Take(channel->AgentExecute("SIM1", "sho this"))->Str(), "reply to sho this<EoM>\ntail");
  agent_->QueueFault({Fault::Kind::kTrailing, {}, "tail", 0});
  // The host description is cut before its marker, so both the marker and the trailing bytes are
  // dropped.
  EXPECT_EQ(Take(channel->AgentGetHostInfo())->Str(), "vrelsim host agent on Linux");
}

TEST_F(AgentChannel, SubsystemListIsParsedAndBounded) {
  struct Case {
    std::string reply;
    std::vector<std::string> entries;
  };
  // A reply is a count followed by space-separated entries. Fifty entries show that lists of that
  // length are returned whole.
  std::string long_list = "50 ";
  std::vector<std::string> long_entries;
  for (int i = 0; i < 50; ++i) {
    const std::string name = "SUBSYSTEM" + std::to_string(i);
    long_list += name + ",VrelmontV85,controller-pair,firmware-V85,ready ";
    long_entries.push_back(name + ",VrelmontV85,controller-pair,firmware-V85,ready");
  }
  long_entries.push_back("");
  // The cases show that empty fields are squeezed out, that a count larger than the entries
  // present yields only those entries, and that a token not in entry form ends the list. A
  // negative count or a bare marker yields just the terminator.
  const std::vector<Case> cases = {
      {"2 SIM1,VrelmontV85,,VCS,ready SIM2,VrelmontV85,VRC,VCS,ready <EoM>\n",
       {"SIM1,VrelmontV85,VCS,ready", "SIM2,VrelmontV85,VRC,VCS,ready", ""}},
      {"1  SIM1,,,,  <EoM>", {"SIM1,", ""}},
      {"99999999 ONE,a,b,c,d<EoM>", {"ONE,a,b,c,d", ""}},
      {"3 ONE,a,b,c,d broken<EoM>", {"ONE,a,b,c,d", ""}},
      {"-4 ONE,a,b,c,d <EoM>", {""}},
      {"<EoM>", {""}},
      {long_list + "<EoM>\n", long_entries},
  };
  auto channel = Connected();
  ASSERT_TRUE(channel);
  for (const auto& item : cases) {
    // kReplace makes the agent send item.reply verbatim in place of its own answer to the list
    // query.
    agent_->QueueFault({Fault::Kind::kReplace, {}, item.reply, 0});
    EXPECT_EQ(ListOf(channel->AgentListSubsystems()), item.entries) << item.reply;
  }
}

TEST_F(AgentChannel, FieldsWithBarsOrControlCharactersAreRefusedAndNothingIsSent) {
  auto channel = Connected();
  ASSERT_TRUE(channel);
  const auto before = Received().size();
  CString text;
  // Messages separate their fields with '|', so a bar in the subsystem is refused locally.
  // GetError then gives code 0 with a text.
  EXPECT_EQ(channel->AgentExecute("SIM1|x", "sho this"), nullptr);
  EXPECT_EQ(channel->GetError(text), 0);
  EXPECT_EQ(text, "The subsystem name holds a '|'; nothing was sent");
  // CR and LF count as control characters, so one execute cannot carry a second command line.
  EXPECT_EQ(channel->AgentExecute("SIM1", "sho this\r\nrestart this"), nullptr);
  EXPECT_EQ(channel->GetError(text), 0);
  EXPECT_EQ(text, "The command holds a control character; nothing was sent");
  EXPECT_EQ(channel->AgentObtainLock("SIM\n1"), nullptr);
  EXPECT_EQ(channel->AgentReleaseLock("SIM\t1"), nullptr);
  EXPECT_EQ(channel->AgentGetStatus("a|b"), nullptr);
  // None of the refused calls put anything on the wire.
  EXPECT_EQ(Received().size(), before);

  // The host name is checked before any connect, and OpenSocket returns -2 for a refused name.
  CCommChannel other(CCommChannel::kAgent);
  EXPECT_EQ(other.OpenSocket("local|host", "client"), -2);
  EXPECT_EQ(other.GetError(text), 0);
  EXPECT_EQ(text, "The host name holds a '|'; nothing was sent");
  EXPECT_EQ(other.OpenSocket("local\nhost", "client"), -2);
  // A command may hold a bar: it is the last field.
  EXPECT_EQ(Take(channel->AgentExecute("SIM1", "a|b"))->Str(), "reply to a|b<EoM>\n");
}

TEST_F(AgentChannel, LostConnectionsGiveSocketCodesAndGracefulCloseAPlainReceiveError) {
  struct Case {
    const char* name;
    Fault fault;
    int code;
    bool socket_closed;
  };
  // Reset gives the reset code and graceful close gives code 0, both with the same receive text.
  // Silence gives the timeout code, and only that case leaves GetSocket at 0.
  const std::vector<Case> cases = {
      {"reset", {Fault::Kind::kReset, {}, "", 0}, winsock::WSAECONNRESET, false},
      {"graceful close", {Fault::Kind::kClose, {}, "", 0}, 0, false},
      {"silence", {Fault::Kind::kSilence, {}, "", 0}, winsock::WSAETIMEDOUT, true},
  };
  // Shortens the receive wait so the silence case ends after 100 ms. It is set through a static
  // call before the channels in the loop are made.
  CSocketHelper::SetReceiveTimeoutMs(100);
  for (const auto& item : cases) {
    // Each case gets a new connection, so one case's failure does not carry into the next.
    auto channel = Connected();
    ASSERT_TRUE(channel) << item.name;
    agent_->QueueFault(item.fault);
    EXPECT_EQ(channel->AgentExecute("SIM1", "sho this"), nullptr) << item.name;
    CString text;
    EXPECT_EQ(channel->GetError(text), item.code) << item.name;
    EXPECT_EQ(text, "Socket receive error") << item.name;
    EXPECT_EQ(channel->GetSocket() == 0, item.socket_closed) << item.name;
  }
}

// Every byte of the reply comes well within the receive wait, but the whole reply does not.
TEST_F(AgentChannel, TrickledReplyEndsAtOneDeadlineForTheWholeReply) {
  endpoint_.SetReply("sho unit full", std::string(4000, 'u'));
  std::vector<std::size_t> every_byte(4000);
  // Cuts after every byte, so the agent sends the 4000-byte reply one byte at a time.
  for (std::size_t i = 0; i < every_byte.size(); ++i) every_byte[i] = i + 1;
  auto channel = Connected();
  ASSERT_TRUE(channel);
  // Each single byte arrives well within 1000 ms, but 4000 of them do not fit in one 1000 ms
  // deadline for the whole reply.
  CSocketHelper::SetReceiveTimeoutMs(1000);
  agent_->QueueFault({Fault::Kind::kSplit, every_byte, "", 0});
  EXPECT_EQ(channel->AgentExecute("SIM1", "sho unit full"), nullptr);
  CString text;
  EXPECT_EQ(channel->GetError(text), winsock::WSAETIMEDOUT);
  // The timeout closes the socket, as in the silence case above.
  EXPECT_EQ(channel->GetSocket(), 0);
}

// The reply is whole (its end marker came), but its text is not text: the socket stays.
TEST_F(AgentChannel, ReplyTextHoldingANulByteIsNotUsed) {
  auto channel = Connected(2);
  ASSERT_TRUE(channel);
  // A thousand NUL bytes, placed before the visible text in two of the cases.
  const std::string nuls(1000, '\0');
  // The cases are leading and embedded NULs in an execute reply, a NUL inside a status reply, and
  // leading NULs before a lock reply. Each carries its end marker, so only the content is at
  // fault.
  const struct {
    const char* what;
    std::string reply;
    std::function<CString*(CCommChannel&)> send;
  } cases[] = {
      {"execute, leading", nuls + "Controller:\r\n<EoM>\n", [](CCommChannel& c) { return c.AgentExecute("SIM1", "sho this"); }},
      {"execute, inside", std::string("Contr\0oller:<EoM>\n", 18), [](CCommChannel& c) { return c.AgentExecute("SIM1", "sho this"); }},
      {"status", std::string("0000") + '\0' + "000000<EoM>\n", [](CCommChannel& c) { return c.AgentGetStatus("SIM1"); }},
      {"lock", nuls + "Locks Not Needed<EoM>\n", [](CCommChannel& c) { return c.AgentObtainLock("SIM1"); }},
  };
  for (const auto& c : cases) {
    agent_->QueueFault({Fault::Kind::kReplace, {}, c.reply, 0});
    EXPECT_EQ(Take(c.send(*channel)), nullptr) << c.what;
    CString text;
    // -5 marks a reply refused for a NUL. The socket stays open because the reply was read up to
    // its marker.
    EXPECT_EQ(channel->GetError(text), -5) << c.what;
    EXPECT_EQ(text, "The reply holds a NUL byte and was not used");
    EXPECT_NE(channel->GetSocket(), 0) << c.what;
  }
  // The host query does not report NULs as an error. It returns an empty description and keeps the
  // socket.
  agent_->QueueFault({Fault::Kind::kReplace, {}, nuls + "host<EoM>\n", 0});
  EXPECT_EQ(Take(channel->AgentGetHostInfo())->Str(), "");
  EXPECT_NE(channel->GetSocket(), 0);
  // The next execute gets its own reply, so none of the refused replies' bytes were left unread.
  EXPECT_EQ(Take(channel->AgentExecute("SIM1", "sho this"))->Str(), "reply to sho this<EoM>\n");
}

TEST_F(AgentChannel, OversizedStatusAndLockRepliesFailAtTheirBufferSizeAndTheSocketStaysInStep) {
  auto channel = Connected(2);
  ASSERT_TRUE(channel);
  agent_->QueueFault({Fault::Kind::kOversize, {}, "", 29994});  // fills the room with "<EoM>"
  // 29994 bytes of filler plus the 5-byte marker make 29999, which the status call still returns
  // whole.
  EXPECT_EQ(Take(channel->AgentGetStatus("SIM1"))->GetLength(), 29999);
  agent_->QueueFault({Fault::Kind::kOversize, {}, "", 29995});
  // One byte more goes past 29999, so the lock reply is refused with -6 and a text naming that
  // size.
  EXPECT_EQ(channel->AgentObtainLock("SIM1"), nullptr);
  CString text;
  EXPECT_EQ(channel->GetError(text), -6);
  EXPECT_EQ(text, "The reply is longer than 29999 bytes and was not used");
  // The socket is still in step: the following execute receives its own reply.
  EXPECT_EQ(Take(channel->AgentExecute("SIM1", "sho this"))->Str(), "reply to sho this<EoM>\n");
}

// A reply to a CLI line holds up to 1 MiB with its end marker. A longer one is read to its
// end marker, wherever the receives cut it, and not used; the next reply is the next
// command's.
TEST_F(AgentChannel, ReplyLongerThanTheLimitIsReadToItsEndAndNotUsed) {
  // The 1 MiB room for an execute reply, marker and newline included.
  constexpr std::size_t kLimit = 1024 * 1024;
  auto channel = Connected(2);
  ASSERT_TRUE(channel);
  endpoint_.SetReply("sho unit full", std::string(kLimit - 6, 'u'));  // with "<EoM>\n": the limit
  std::unique_ptr<CString> reply(channel->AgentExecute("SIM1", "sho unit full"));
  ASSERT_TRUE(reply);
  // A reply exactly at the limit is accepted whole.
  EXPECT_EQ(static_cast<std::size_t>(reply->GetLength()), kLimit);
  const struct {
    const char* what;
    std::vector<std::size_t> cuts;
  } cases[] = {
      {"in one piece", {}},
      {"marker split", {kLimit + 3}},
      {"cut where the room ends and inside the marker", {kLimit, kLimit + 2}},
  };
  // kLimit bytes plus "<EoM>\n" is six bytes over, so the marker falls beyond the room. The cuts
  // place receive boundaries inside the marker and right where the room ends.
  endpoint_.SetReply("sho unit full", std::string(kLimit, 'u'));
  for (const auto& c : cases) {
    agent_->QueueFault({Fault::Kind::kSplit, c.cuts, "", 0});
    EXPECT_EQ(channel->AgentExecute("SIM1", "sho unit full"), nullptr) << c.what;
    CString text;
    EXPECT_EQ(channel->GetError(text), -6) << c.what;
    EXPECT_EQ(text, "The reply is longer than 1048576 bytes and was not used") << c.what;
    EXPECT_NE(channel->GetSocket(), 0) << c.what;
    // A short command after each refused reply gets its own answer, which shows the long reply was
    // drained up to its marker.
    EXPECT_EQ(Take(channel->AgentExecute("SIM1", "sho this"))->Str(), "reply to sho this<EoM>\n") << c.what;
  }
}

// Later messages fail with the failure that closed the socket, not with a socket that is
// gone; a socket opened again carries them.
TEST_F(AgentChannel, FailedHostDescriptionClosesTheSocketSoLaterMessagesFailWithItsCause) {
  // A graceful close is expected to report code 0 and a reset the reset code, both with the
  // receive text.
  const struct {
    const char* what;
    Fault fault;
    int code;
  } cases[] = {
      {"closed", {Fault::Kind::kClose, {}, "", 0}, 0},
      {"reset", {Fault::Kind::kReset, {}, "", 0}, winsock::WSAECONNRESET},
  };
  for (const auto& c : cases) {
    auto channel = Connected();
    ASSERT_TRUE(channel);
    agent_->QueueFault(c.fault);
    // A failed host query returns an empty description rather than null, and it closes the socket.
    EXPECT_EQ(Take(channel->AgentGetHostInfo())->Str(), "") << c.what;
    EXPECT_EQ(channel->GetSocket(), 0) << c.what;
    const auto before = Received().size();
    // With the socket gone, the execute sends nothing and reports the failure that closed the
    // socket.
    EXPECT_EQ(channel->AgentExecute("SIM1", "sho this"), nullptr) << c.what;
    CString text;
    EXPECT_EQ(channel->GetError(text), c.code) << c.what;
    EXPECT_EQ(text, "Socket receive error") << c.what;
    EXPECT_EQ(Received().size(), before) << c.what;
    // Opening and logging in again on the same object restores service.
    ASSERT_GT(channel->OpenSocket(kHost, "client"), 0);
    ASSERT_EQ(channel->AgentLogin("", 1), 0);
    EXPECT_EQ(Take(channel->AgentExecute("SIM1", "sho this"))->Str(), "reply to sho this<EoM>\n") << c.what;
  }
}

TEST_F(AgentChannel, ClosedChannelSendsNothing) {
  auto channel = Connected();
  ASSERT_TRUE(channel);
  channel->Close();
  const auto before = Received().size();
  EXPECT_EQ(channel->AgentExecute("SIM1", "sho this"), nullptr);
  CString text;
  // On a closed channel the send fails with the not-a-socket code and the send text, before any
  // byte goes out.
  EXPECT_EQ(channel->GetError(text), winsock::WSAENOTSOCK);
  EXPECT_EQ(text, "Socket send error");
  EXPECT_EQ(Received().size(), before);
}

TEST_F(AgentChannel, OtherKindsRefuseAgentWorkAndAgentChannelsRefuseOtherOpens) {
  CCommChannel serial(CCommChannel::kSerial);
  const auto slept = ui_.SleptMs();
  EXPECT_EQ(serial.AgentExecute("SIM1", "sho this"), nullptr);
  EXPECT_EQ(serial.AgentGetStatus("SIM1"), nullptr);
  EXPECT_EQ(serial.AgentObtainLock("SIM1"), nullptr);
  EXPECT_EQ(serial.AgentReleaseLock("SIM1"), nullptr);
  // Although they are refused on a serial channel, the four subsystem calls still pause 2000 ms in
  // total.
  EXPECT_EQ(ui_.SleptMs() - slept, 2000u);
  // Host info on a serial channel returns an empty string rather than null, and it shows a "No Net
  // Connection" box.
  EXPECT_EQ(Take(serial.AgentGetHostInfo())->Str(), "");
  ui_.ExpectBox("No Net Connection");
  EXPECT_EQ(serial.AgentListSubsystems(), nullptr);
  // -10 marks an open that does not fit the channel's kind.
  EXPECT_EQ(serial.OpenSocket(kHost, "client"), -10);
  EXPECT_EQ(serial.OpenScsi("PhysicalDrive0"), -10);

  CCommChannel agent(CCommChannel::kAgent);
  EXPECT_EQ(agent.OpenSerial("COM1", 9600, 0, 8, 0, 10), -10);
  EXPECT_EQ(agent.OpenScsi("PhysicalDrive0"), -10);
  // SendCommand is refused on an agent channel and returns null.
  EXPECT_EQ(agent.SendCommand("sho this"), nullptr);
}

TEST_F(AgentChannel, PortComesFromTheEnvironmentElseTheServiceElsePort4999) {
  CCommChannel channel(CCommChannel::kAgent);
  CString text;
  setenv("KETAGENT_PORT", "1", 1);  // nothing listens on port 1
  // -3 is the connect failure, carrying the refused-connection code and the connect text.
  EXPECT_EQ(channel.OpenSocket(kHost, "client"), -3);
  EXPECT_EQ(channel.GetError(text), winsock::WSAECONNREFUSED);
  EXPECT_EQ(text, "connect(): Cannot connect to host");

  // Without the variable (and without "ketagent" in the services database) port 4999.
  unsetenv("KETAGENT_PORT");
  // A second agent on the fixed default port. If something else already holds that port, the test
  // is skipped rather than failed.
  sim::AgentServer fallback(endpoint_, {});
  if (!fallback.Start(CCommChannel::kAgentDefaultPort)) GTEST_SKIP() << "port 4999 is in use";
  EXPECT_GT(channel.OpenSocket(kHost, "client"), 0);
  EXPECT_EQ(channel.AgentLogin("", 1), 0);
}

TEST(SocketHelper, SendOfNothingSendsNothing) {
  CSocketHelper helper;
  // A length of zero or less sends nothing and returns 0, so the socket number 12345 need not be a
  // real socket.
  EXPECT_EQ(helper.Send(12345, "x", 0), 0);
  EXPECT_EQ(helper.Send(12345, "x", -3), 0);
}

// A receive that waits long keeps the windows painting every 50 ms of its wait, and ends as
// soon as the data come, not at the next paint.
TEST(SocketHelper, LongReceivesPaintAtTheIntervalAndEndWhenTheDataCome) {
  const struct {
    const char* what;
    // The paint count at which the peer writes its five bytes.
    std::size_t data_at_paint;  // 0: the peer stays silent
    int received;
    std::size_t paints;
    std::uint64_t waited_ms;
  } cases[] = {
      {"data after a minute", 1201, 5, 1201, 60 * 1000},
      {"data at the first paint", 1, 5, 1, 0},
      {"silence to the end of the wait", 0, -1, 6000, 300 * 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedUi ui;
    // Tick counts then advance with the receive's waits instead of real time, which the exact tick
    // checks below rely on.
    ui.MakeLinkWaitsVirtual();
    int ends[2];
    // ends[0] is the side the helper receives on; ends[1] is the peer that writes.
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    ui.OnPaint([&] {
      if (ui.PaintTicks().size() == c.data_at_paint) {
        // MSG_NOSIGNAL keeps a send on a closed peer from raising SIGPIPE.
        EXPECT_EQ(send(ends[1], "reply", 5, MSG_NOSIGNAL), 5);
      }
    });
    const std::uint64_t start = ui.TickCount();
    CSocketHelper helper;
    char buffer[16] = {};
    // Waits up to 300000 ms. It returns the 5 bytes received, or -1 on timeout with the last error
    // set.
    EXPECT_EQ(helper.ReceiveWithin(ends[0], buffer, sizeof buffer, 300 * 1000), c.received);
    if (c.received < 0) {
      EXPECT_EQ(WSAGetLastError(), winsock::WSAETIMEDOUT);
    }
    EXPECT_EQ(ui.TickCount() - start, c.waited_ms);
    ASSERT_EQ(ui.PaintTicks().size(), c.paints);
    // Paint i must fall at exactly start + 50·i ms, the first at the start itself.
    for (std::size_t i = 0; i < c.paints; ++i) ASSERT_EQ(ui.PaintTicks()[i], start + 50 * i) << "paint " << i;
    close(ends[0]);
    close(ends[1]);
  }
}

}  // namespace
}  // namespace vrel::test
