/*
 * Tests CScsiDevice against the simulated SCSI target that ScsiTestBench installs. Each CLI
 * command goes out as a 0x1D page; the reply is then collected by 0x1C polls paced on the scripted
 * UI's clock. The tests check the bytes sent, how reply parts are joined, and the limits and
 * errors a reply can end in. Parameterised cases map TestUnitReady's status and sense to retries,
 * results and error text. WriteBufferTest checks how an image file is sent as 0x3B writes, and the
 * last test checks which units EnumerateDevices lists and under what names.
 */
#include "link/ScsiDevice.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/link/ScsiTestBench.h"
#include "tests/support/TempFolder.h"
#include "link/MalformedReply.h"
#include "platform/win/SystemError.h"

namespace {

using Bytes = std::vector<BYTE>;
using vrel::sim::ScsiTarget;

// Builds an expected page: the header bytes followed by the characters of text.
Bytes Concat(Bytes head, const std::string& text) {
  head.insert(head.end(), text.begin(), text.end());
  return head;
}

class ScsiDeviceTest : public vrel::test::ScsiTestBench {
 protected:
  void SetUp() override {
    ScsiTestBench::SetUp();
    target_.SetLockPagePresent(false);
  }
};

// A 450-byte reply in parts of 200 takes three polls (200, 200 and 50 bytes). Three 0x1D sends go
// out: the command page and two poll pages.
TEST_F(ScsiDeviceTest, CommandAndPollPagesGoOutByteForByteAndThePartsAreJoined) {
  const std::string reply(450, 'r');
  cli_.SetReply("sho this", reply);
  target_.SetAnswerParts(200, 0);
  OpenController();
  EXPECT_EQ(Cli("sho this\r"), reply);
  EXPECT_EQ(target_.Lines(), std::vector<std::string>{"sho this"});

  const auto sends = target_.CommandsWith(0x1D);
  ASSERT_EQ(sends.size(), 3u);
  // The CDB's length byte, 16, is the data sent: a 6-byte header plus "sho this\r\n" (10 bytes).
  // The header's length field, 12, is those 16 bytes less 4.
  EXPECT_EQ(sends[0].cdb, (Bytes{0x1D, 0x10, 0, 0, 16, 0}));
  EXPECT_EQ(sends[0].data_out, Concat({0x80, 0, 0, 12, 2, 0}, "sho this\r\n"));
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(sends[i].cdb, (Bytes{0x1D, 0x10, 0, 0, 8, 0}));
    EXPECT_EQ(sends[i].data_out, (Bytes{0x80, 0, 0, 2, 1, 0, 0, 0}));
  }
  const auto receives = target_.CommandsWith(0x1C);
  ASSERT_EQ(receives.size(), 3u);
  EXPECT_EQ(receives[0].cdb, (Bytes{0x1C, 0, 0, 0x01, 0x10, 0}));
}

// The expected pages show the padding rule: padded text length is at least 6 and two more than a
// multiple of 4, so the page length field (text plus 2) is a multiple of 4. For example,
// "abcdefg\r" has 8 bytes, gains two line feeds to reach 10, and the page length is 12; "a" grows
// to 6.
TEST_F(ScsiDeviceTest, CommandIsPaddedWithLineFeedsToTheLengthTheControllerReads) {
  struct Case {
    const char* command;
    const char* padded;
  };
  for (const Case& c : {Case{"abcde\r", "abcde\r"}, Case{"abcdefg\r", "abcdefg\r\n\n"},
                        Case{"a", "a\n\n\n\n\n"}, Case{"abcdefghi\r", "abcdefghi\r"}}) {
    // Each case starts from a freshly opened device.
    device_.Close();
    OpenController();
    Cli(c.command);
    const auto page = target_.CommandsWith(0x1D).back().data_out;
    const std::string padded(c.padded);
    EXPECT_EQ(page, Concat({0x80, 0, 0, static_cast<BYTE>(padded.size() + 2), 2, 0}, padded))
        << c.command;
  }
}

// The 16-byte reply in parts of 5 gives four text parts (5, 5, 5 and 1), which follow the two
// empty ones.
TEST_F(ScsiDeviceTest, EmptyPartsAddNoTextAndEachPartIsPacedByItsDelay) {
  cli_.SetReply("sho unit", "Unit D1 ONLINE\r\n");
  target_.SetAnswerParts(5, 3, 2);  // two empty parts, then four of text, 300 ms each
  OpenController();
  EXPECT_EQ(Cli("sho unit\r"), "Unit D1 ONLINE\r\n");
  // Two empty polls and four text polls make six.
  EXPECT_EQ(target_.CommandsWith(0x1C).size(), 6u);
  // Each of the six polls waits 300 ms on the scripted clock, 1800 ms in all.
  EXPECT_EQ(ui_.SleptMs(), 6u * 300);
}

// An answer that never ends gives kUnendingReply. A page length of 269, beyond the 266 accepted in
// LongestAnswerPageIsTakenWhole, gives kMalformedPageReply, and so does 0xFFFF.
TEST_F(ScsiDeviceTest, AnswerThatNeverEndsOrHasAnOversizedLengthEndsWithAnError) {
  struct Case {
    bool endless;
    int page_length;
    const char* error;
    int code;
  };
  for (const Case& c : {Case{true, 0, "SCSI CLI Error: answer did not end", kUnendingReply},
                        Case{false, 269, "SCSI CLI Error: malformed answer page", kMalformedPageReply},
                        Case{false, 0xFFFF, "SCSI CLI Error: malformed answer page", kMalformedPageReply}}) {
    // Both target settings are set in every case, so nothing from the previous case carries over.
    target_.SetEndlessAnswer(c.endless);
    target_.SetAnswerPageLength(c.page_length);
    target_.SetAnswerParts(200, 1);
    device_.Close();
    OpenController();
    EXPECT_EQ(Cli("sho this\r"), "") << c.error;
    EXPECT_EQ(ErrorText(), c.error);
    // A failed command, with the code a pass stops on.
    EXPECT_EQ(device_.GetErrorCode(), c.code);
  }
  // 300 s of pacing at 100 ms a page, each of the three cases.
  EXPECT_LE(target_.CommandsWith(0x1C).size(), 3000u + 3);
}

// Each answer page comes within the request time-out, but the whole answer does not come
// within the time the longest reply kept (1 MiB, 3942 pages) takes at one page a second
// after a 300 s wait.
TEST_F(ScsiDeviceTest, TrickledAnswerEndsAtOneDeadlineForTheWholeReply) {
  // 12000 bytes in parts of 4 need 3000 polls of 4000 ms each, about 12000 s, far past the bound
  // checked below. The single deadline for the whole reply must therefore end it.
  cli_.SetReply("sho this", std::string(12000, 'x'));
  target_.SetAnswerParts(4, 0);
  target_.SetRequestTimeMs(4000);
  OpenController();
  const auto started = ui_.TickCount();
  EXPECT_EQ(Cli("sho this\r"), "");
  EXPECT_EQ(ErrorText(), "SCSI CLI Error: answer did not end");
  EXPECT_EQ(device_.GetErrorCode(), kUnendingReply);
  // The bound is the 300 s wait plus 3943 s (one second for each page of the longest reply), with
  // 8 s to spare.
  EXPECT_LT(ui_.TickCount() - started, (300u + 3943u + 8u) * 1000);
  // A reply at the pace of a page a second still comes whole.
  cli_.SetReply("sho unit", std::string(2660, 'u'));
  // 2660 bytes in parts of 266 are ten pages at 500 ms each, 5 s in all, well inside the deadline.
  target_.SetAnswerParts(266, 0);
  target_.SetRequestTimeMs(500);
  EXPECT_EQ(Cli("sho unit\r"), std::string(2660, 'u'));
}

TEST_F(ScsiDeviceTest, AnswerHoldingANulByteIsNotUsed) {
  // The length argument keeps the embedded NUL; without it the second string would stop at "Con".
  // One NUL is enough for the reply to be rejected, whether it is at the start or in the middle.
  for (const std::string& text : {std::string(1000, '\0') + "Controller:\r\n", std::string("Con\0troller:\r\n", 14)}) {
    cli_.SetReply("sho this", text);
    target_.SetAnswerParts(266, 0);
    OpenController();
    EXPECT_EQ(Cli("sho this\r"), "");
    EXPECT_EQ(ErrorText(), "The reply holds a NUL byte and was not used");
    device_.Close();
  }
}

// A reply of up to 1 MiB comes whole; a longer one is read to its last part and not used,
// and the next command gets its own reply.
TEST_F(ScsiDeviceTest, ReplyUpToTheLimitComesWholeAndALongerOneIsNotUsed) {
  target_.SetAnswerParts(266, 0);
  OpenController();
  const std::string longest(1024 * 1024, 'z');
  cli_.SetReply("sho unit full", longest);
  // Exactly 1048576 bytes is still accepted.
  EXPECT_TRUE(Cli("sho unit full\r") == longest);
  cli_.SetReply("sho unit full", longest + "z");
  const std::size_t polls = target_.CommandsWith(0x1C).size();
  EXPECT_EQ(Cli("sho unit full\r"), "");
  EXPECT_EQ(ErrorText(), "The reply is longer than 1048576 bytes and was not used");
  // -6 is the code for a reply over the limit.
  EXPECT_EQ(device_.GetErrorCode(), -6);
  // Every part was read: 3942 of 266 bytes and the last of 5.
  EXPECT_EQ(target_.CommandsWith(0x1C).size() - polls, 3943u);
  // After the rejected reply, the next command's answer comes back without leftovers from the one
  // before.
  cli_.SetReply("sho this", "Controller:\r\n");
  EXPECT_EQ(Cli("sho this\r"), "Controller:\r\n");
  // One too long to be read to its end within the turns of an answer is too long all the same.
  cli_.SetReply("sho unit full", std::string(5 * 1024 * 1024, 'z'));
  EXPECT_EQ(Cli("sho unit full\r"), "");
  EXPECT_EQ(ErrorText(), "The reply is longer than 1048576 bytes and was not used");
  EXPECT_EQ(device_.GetErrorCode(), -6);
  EXPECT_EQ(Cli("sho this\r"), "Controller:\r\n");
}

// 266 bytes is the largest single answer page that is accepted.
TEST_F(ScsiDeviceTest, LongestAnswerPageIsTakenWhole) {
  cli_.SetReply("sho this", std::string(266, 'x'));
  target_.SetAnswerParts(266, 0);
  OpenController();
  EXPECT_EQ(Cli("sho this\r"), std::string(266, 'x'));
}

// count is how many consecutive times the injected status or failure repeats. result is
// TestUnitReady's return, slept_ms the total pacing wait, and attempts the number of 0x00 commands
// sent.
struct ExecuteCase {
  const char* name;
  bool request_failure;
  BYTE status;
  BYTE key, asc, ascq;
  int count;
  int result;
  const char* error;
  int code;
  std::uint64_t slept_ms;
  std::size_t attempts;
};

class ScsiExecuteTest : public vrel::test::ScsiTestBench,
                        public ::testing::WithParamInterface<ExecuteCase> {};

TEST_P(ScsiExecuteTest, StatusAndSenseDecideRetriesResultAndText) {
  const ExecuteCase& c = GetParam();
  OpenController();
  // A marker error, so cases that set no error text or code show "untouched" and 0.
  device_.SetError("untouched", 0);
  if (c.request_failure) {
    target_.InjectRequestFailure(0x00, c.count, vrel::syserr::ERROR_IO_DEVICE);
  } else {
    target_.InjectStatus(0x00, c.count, c.status, c.key, c.asc, c.ascq);
  }
  EXPECT_EQ(device_.TestUnitReady(), c.result);
  EXPECT_EQ(ErrorText(), c.error);
  EXPECT_EQ(device_.GetErrorCode(), c.code);
  EXPECT_EQ(ui_.SleptMs(), c.slept_ms);
  EXPECT_EQ(target_.CommandsWith(0x00).size(), c.attempts);
}

// Unit attention and busy status are retried after a 1000 ms wait each, up to 49 attempts.
// Forty-eight busies followed by success return 0, while 49 busies fail with -3 after 49000 ms, so
// the wait also follows the last attempt. Other check conditions fail at once with -3. Key 5 with
// ASC 0x91 and ASCQ 0x08 returns -4 and sets no text. A failed request returns -2 with the system
// code.
INSTANTIATE_TEST_SUITE_P(
    Sense, ScsiExecuteTest,
    ::testing::Values(
        ExecuteCase{"UnitAttentionRetried", false, 2, 6, 0x29, 0, 1, 0,
                    "Check Condition: Sense key: 06,   ASC: 29,   ASCQ: 00\n", 0, 1000, 2},
        ExecuteCase{"BusyUpToTheLimit", false, 0x08, 0, 0, 0, 48, 0, "untouched", 0, 48000, 49},
        ExecuteCase{"BusyPastTheLimit", false, 0x08, 0, 0, 0, 49, -3,
                    "DeviceIOControl Error: Retries exhausted", 0, 49000, 49},
        ExecuteCase{"MediumError", false, 2, 3, 0x11, 0, 1, -3,
                    "Check Condition: Sense key: 03,   ASC: 11,   ASCQ: 00\n", 0, 0, 1},
        ExecuteCase{"NotReadyHasTheSystemCode", false, 2, 2, 0x04, 0x01, 1, -3,
                    "Check Condition: Sense key: 02,   ASC: 04,   ASCQ: 01\n",
                    static_cast<int>(vrel::syserr::ERROR_NOT_READY), 0, 1},
        ExecuteCase{"HighSenseBytes", false, 2, 0x0B, 0x80, 0xC1, 1, -3,
                    "Check Condition: Sense key: 0b,   ASC: ffffff80,   ASCQ: ffffffc1\n", 0, 0, 1},
        ExecuteCase{"ManagementAccessDisabled", false, 2, 5, 0x91, 0x08, 1, -4, "untouched", 0, 0,
                    1},
        ExecuteCase{"RequestFailed", true, 0, 0, 0, 0, 1, -2, "DeviceIOControl Error:",
                    static_cast<int>(vrel::syserr::ERROR_IO_DEVICE), 0, 1}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// With no open handle, a command returns -1 and a CLI command returns an empty reply.
TEST_F(ScsiDeviceTest, CommandWithoutAnOpenDeviceFails) {
  EXPECT_EQ(device_.TestUnitReady(), -1);
  EXPECT_EQ(ErrorText(), "Invalid file handle");
  EXPECT_EQ(Cli("sho this\r"), "");
}

// When management access is lost, the user hears one beep and sees one stop box with OK and no
// owner window. The reply is the fixed text "management_access_failure".
TEST_F(ScsiDeviceTest, LostManagementAccessIsShownAndReported) {
  target_.SetManagementAccessDisabled(true);
  ui_.ExpectBox(" The host management access to this connection has been lost."
                " To enable, issue CLI command \"SET ENABLE_MANAGERS=<the present connection name>\", "
                " connecting in serial mode. ",
                IDOK, "Lost Management Access to the Controller");
  OpenController();
  EXPECT_EQ(Cli("sho this\r"), "management_access_failure");
  EXPECT_EQ(ui_.Beeps(), 1);
  ASSERT_EQ(ui_.Boxes().size(), 1u);
  EXPECT_EQ(ui_.Boxes()[0].type, MB_OK | MB_ICONSTOP);
  EXPECT_FALSE(ui_.Boxes()[0].owned);
}

// SendCliLine writes one command page and never polls for an answer.
TEST_F(ScsiDeviceTest, CliLineIsSentOnceWithoutReadingAnAnswer) {
  OpenController();
  device_.SendCliLine("restart other\r");
  ASSERT_EQ(target_.CommandsWith(0x1D).size(), 1u);
  EXPECT_TRUE(target_.CommandsWith(0x1C).empty());
  EXPECT_EQ(target_.Lines(), std::vector<std::string>{"restart other"});
}

// Open accepts only "PhysicalDrive" names of an existing drive; drive 9 does not exist, and
// appended path steps are refused. OpenByAddress accepts only "\\.\Scsi" plus one digit and a
// colon, in either case. Every failure leaves the text "SCSI Open Error:", and Close returns 0
// even when nothing was opened.
TEST_F(ScsiDeviceTest, OnlyTheTwoNameFormsOpenADevice) {
  struct Case {
    const char* name;
    bool by_address;
    int result;
  };
  for (const Case& c : {Case{"PhysicalDrive1", false, 0}, Case{"PhysicalDrive9", false, -1},
                        Case{"PhysicalDrive1/../sda", false, -1}, Case{"/dev/sda", false, -1},
                        Case{"Scsi2:", false, -1}, Case{"\\\\.\\SCSI2:", true, 0},
                        Case{"\\\\.\\Scsi2:", true, 0}, Case{"\\\\.\\Scsi/:", true, -1},
                        Case{"\\\\.\\Scsi2:x", true, -1}, Case{"/dev/sg0", true, -1}}) {
    const int result = c.by_address ? device_.OpenByAddress(c.name, 0, 1, 0) : device_.Open(c.name);
    EXPECT_EQ(result, c.result) << c.name;
    if (result != 0) { EXPECT_EQ(ErrorText(), "SCSI Open Error:") << c.name; }
    EXPECT_EQ(device_.Close(), 0);
  }
}

TEST_F(ScsiDeviceTest, DiskOpenTakesTheReportedAddress) {
  OpenController();
  // These match the bench's unit address {2, 0, 1, 0}: the first number, then the third and the
  // fourth.
  EXPECT_EQ(device_.GetPath(), 2);
  EXPECT_EQ(device_.GetTarget(), 1);
  EXPECT_EQ(device_.GetLun(), 0);
}

class WriteBufferTest : public vrel::test::ScsiTestBench {
 protected:
  // Each byte is i * 7 truncated to a byte, so chunks that are misplaced or repeated would show in
  // the joined bytes.
  void WriteImage(std::size_t size) {
    image_.resize(size);
    for (std::size_t i = 0; i < size; ++i) image_[i] = static_cast<BYTE>(i * 7);
    const std::string path = folder_.File("code.img");
    CFile out;
    ASSERT_TRUE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(out.Write(image_.data(), static_cast<unsigned>(size)));
    out.Close();
    ASSERT_TRUE(file_.Open(path.c_str(), CFile::modeRead));
    file_.Seek(100, CFile::begin);  // the download starts from the beginning anyway
  }

  vrel::test::TempFolder folder_;
  CFile file_;
  Bytes image_;
};

TEST_F(WriteBufferTest, ImageGoesIn512ByteChunksThenTheClosingWrite) {
  struct Case {
    std::size_t size;
    std::vector<int> lengths;
  };
  // 1024 bytes go as two 512-byte chunks; 1300 bytes as 512, 512 and 276. Each ends with a
  // zero-length closing write.
  for (const Case& c : {Case{1024, {512, 512, 0}}, Case{1300, {512, 512, 276, 0}}}) {
    WriteImage(c.size);
    OpenController();
    const std::size_t before = target_.BufferWrites().size();
    EXPECT_EQ(device_.WriteBufferFile(file_, 0), 0);
    const auto writes = Bytes::size_type(target_.BufferWrites().size() - before);
    ASSERT_EQ(writes, c.lengths.size());
    int offset = 0;
    Bytes sent;
    for (std::size_t i = 0; i < writes; ++i) {
      const auto& w = target_.BufferWrites()[before + i];
      EXPECT_EQ(w.mode, 5);
      EXPECT_EQ(w.buffer_id, 0);
      EXPECT_EQ(w.length, c.lengths[i]);
      // The closing write carries offset 0, not the end of the image.
      EXPECT_EQ(w.offset, c.lengths[i] == 0 ? 0 : offset);
      sent.insert(sent.end(), w.data.begin(), w.data.end());
      offset += w.length;
    }
    EXPECT_EQ(sent, image_);
    // The second chunk's CDB holds mode 5, buffer 0, a three-byte offset of 0x000200 (512) and a
    // three-byte length of 0x000200 (512).
    const auto cdb = target_.CommandsWith(0x3B)[before + 1].cdb;
    EXPECT_EQ(cdb, (Bytes{0x3B, 0x05, 0, 0, 0x02, 0x00, 0, 0x02, 0x00, 0}));
    file_.Close();
    device_.Close();
  }
}

// Chunk 1 fails at offset 512, so the download returns -3. Only the two attempted chunks were
// recorded, and no closing write follows.
TEST_F(WriteBufferTest, FailedChunkEndsTheDownloadWithoutTheClosingWrite) {
  WriteImage(2000);
  target_.FailWriteBufferAt(1);
  OpenController();
  EXPECT_EQ(device_.WriteBufferFile(file_, 0), -3);
  ASSERT_EQ(target_.BufferWrites().size(), 2u);
  EXPECT_EQ(target_.BufferWrites()[1].offset, 512);
  EXPECT_EQ(target_.BufferWrites()[1].length, 512);
}

TEST_F(WriteBufferTest, ImageThatCannotBeReadIsNotCommitted) {
  // A folder opens as a file with a length but gives no bytes.
  ASSERT_TRUE(file_.Open(folder_.File("").c_str(), CFile::modeRead));
  ASSERT_GT(file_.GetLength(), 0);
  OpenController();
  // No write at all was recorded, so the image is read in full before the first chunk is sent.
  EXPECT_EQ(device_.WriteBufferFile(file_, 0), CScsiDevice::kMalformedData);
  EXPECT_TRUE(target_.BufferWrites().empty());
  CString text;
  device_.GetError(text);
  EXPECT_EQ(text, "Write Buffer Error: image could not be read");
}

// Controller units on a disk are listed by drive name, followed by controller units found on the
// SCSI2 port as "SCSI2: PTL" plus path, target and LUN digits. The Seagate disk is not a
// controller and is left out. PhysicalDrive5 shares {2, 0, 1, 0} with PhysicalDrive1, and only
// PhysicalDrive1 is listed. Target 12 and the unit on port 12 get no entry.
TEST_F(ScsiDeviceTest, EnumerationListsControllersByDiskAndByPortUnit) {
  target_.AddUnit(12, {3, 0, 2, 0}, ScsiTarget::ControllerInquiry());
  target_.AddUnit(0, {2, 0, 0, 0}, "SEAGATE ST39102LC       0005");
  target_.AddUnit(5, {2, 0, 1, 0}, ScsiTarget::ControllerInquiry());  // the same unit again
  target_.AddUnit(-1, {2, 0, 3, 0}, ScsiTarget::ControllerInquiry());
  target_.AddUnit(-1, {2, 0, 12, 0}, ScsiTarget::ControllerInquiry());  // cannot be named
  target_.AddPort(12);
  target_.AddUnit(-1, {12, 0, 1, 0}, ScsiTarget::ControllerInquiry());

  CScsiDeviceList list;
  device_.EnumerateDevices(list);
  std::vector<std::string> names;
  for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i)->name.Str());
  EXPECT_EQ(names, (std::vector<std::string>{"PhysicalDrive1", "PhysicalDrive12", "SCSI2: PTL010",
                                             "SCSI2: PTL030"}));
  const ScsiDeviceInfo* disk = list.GetAt(1);
  EXPECT_EQ(disk->type, 2);
  EXPECT_EQ(disk->path, 3);
  EXPECT_EQ(disk->target, 2);
  EXPECT_EQ(disk->vendor, "VRELCORP");
  EXPECT_EQ(disk->product, "Vrelmont Vrs    ");
  EXPECT_EQ(disk->revision, "V85 ");
  EXPECT_EQ(disk->field1, "VS80412345");
  EXPECT_EQ(disk->field2, "CX00000001");
  EXPECT_EQ(list.GetAt(2)->type, 0);
  // The port entry for the unit already listed as PhysicalDrive1 is marked claimed; PTL030 has no
  // disk and is not.
  EXPECT_EQ(list.GetAt(2)->claimed, 1);
  EXPECT_EQ(list.GetAt(3)->claimed, 0);
  // An index past the last entry gives null.
  EXPECT_EQ(list.GetAt(4), nullptr);
}

}  // namespace
