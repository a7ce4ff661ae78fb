// The SCSI pass-through carried to a target served by another process: the link's requests
// reach the simulated controller over a local socket as they would reach it directly.
#include "platform/win/SocketScsiPassThrough.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "link/ScsiDeviceList.h"
#include "platform/win/ScsiWire.h"
#include "platform/win/SystemError.h"
#include "platform/win/UserSocket.h"
#include "sim/scsi/ScsiSocketServer.h"
#include "tests/link/ScsiTestBench.h"
#include "tests/support/TempFolder.h"

namespace vrel::test {
namespace {

using Bytes = std::vector<BYTE>;

class ScsiSocketTest : public ScsiTestBench {
 protected:
  void SetUp() override {
    ScsiTestBench::SetUp();
    target_.SetLockPagePresent(false);
    ASSERT_TRUE(server_.Start(path_));
    SetScsiBackend(bridge_.get());
  }
  void TearDown() override {
    device_.Close();
    bridge_.reset();
    WaitForCallers(0);
    ScsiTestBench::TearDown();
  }
  // Waits until the server counts that many callers (a caller's hang-up is seen on the
  // server's thread).
  void WaitForCallers(int count) {
    for (int i = 0; i < 500 && server_.Callers() != count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(server_.Callers(), count);
  }
  std::vector<std::string> Enumerated() {
    CScsiDeviceList list;
    device_.EnumerateDevices(list);
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i)->name.Str());
    return names;
  }

  TempFolder folder_;
  const std::string path_ = folder_.File("scsi.sock");
  sim::ScsiSocketServer server_{target_};
  std::unique_ptr<SocketScsiPassThrough> bridge_ = std::make_unique<SocketScsiPassThrough>(path_);
};

TEST_F(ScsiSocketTest, TheLinkReachesTheTargetAsDirectly) {
  target_.AddUnit(-1, {2, 0, 3, 0}, sim::ScsiTarget::ControllerInquiry());
  SetScsiBackend(&target_);
  const std::vector<std::string> direct = Enumerated();
  SetScsiBackend(bridge_.get());
  EXPECT_EQ(Enumerated(), direct);
  EXPECT_EQ(direct, (std::vector<std::string>{"PhysicalDrive1", "SCSI2: PTL010", "SCSI2: PTL030"}));

  const std::string reply(450, 'r');
  cli_.SetReply("sho this", reply);
  target_.SetAnswerParts(200, 0);
  OpenController();
  EXPECT_EQ(Cli("sho this\r"), reply);
  EXPECT_EQ(target_.Lines(), std::vector<std::string>{"sho this"});

  // Status and sense come back with the request; a request failure keeps its code.
  target_.InjectStatus(0x00, 1, 2, 2, 0x04, 0x01);
  EXPECT_EQ(device_.TestUnitReady(), -3);
  EXPECT_EQ(device_.GetErrorCode(), static_cast<int>(syserr::ERROR_NOT_READY));
  EXPECT_EQ(ErrorText(), "Check Condition: Sense key: 02,   ASC: 04,   ASCQ: 01\n");
  target_.InjectRequestFailure(0x00, 1, syserr::ERROR_IO_DEVICE);
  EXPECT_EQ(device_.TestUnitReady(), -2);
  EXPECT_EQ(device_.GetErrorCode(), static_cast<int>(syserr::ERROR_IO_DEVICE));

  // Data sent: an image in chunks, handed over by the closing write.
  Bytes image(1300);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<BYTE>(i * 7);
  const std::string file = folder_.File("code.img");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), 1300);
  CFile in;
  ASSERT_TRUE(in.Open(file.c_str(), CFile::modeRead));
  EXPECT_EQ(device_.WriteBufferFile(in, 0), 0);
  ASSERT_EQ(target_.Images().size(), 1u);
  EXPECT_EQ(target_.Images().front(), image);
}

TEST_F(ScsiSocketTest, ACallerReachesOnlyItsOwnHandlesAndTheyCloseWhenItHangsUp) {
  SocketScsiPassThrough other(path_);
  DWORD error = 0;
  const ScsiHandle handle = bridge_->Open("\\\\.\\PhysicalDrive1", error);
  ASSERT_NE(handle, kNoScsiHandle);
  EXPECT_EQ(error, 0u);
  ScsiAddress address;
  EXPECT_EQ(other.GetAddress(handle, address), syserr::ERROR_INVALID_HANDLE);
  const BYTE cdb[6] = {0x00, 0, 0, 0, 0, 0};
  ScsiRequest request;
  request.cdb = cdb;
  request.cdb_length = 6;
  EXPECT_EQ(other.Execute(handle, request), syserr::ERROR_INVALID_HANDLE);
  EXPECT_EQ(other.Close(handle), syserr::ERROR_INVALID_HANDLE);
  EXPECT_EQ(bridge_->GetAddress(handle, address), 0u);
  EXPECT_EQ(address.port, 2);
  EXPECT_EQ(address.target, 1);

  EXPECT_EQ(other.Open("\\\\.\\PhysicalDrive7", error), kNoScsiHandle);
  EXPECT_EQ(error, syserr::ERROR_FILE_NOT_FOUND);
  // A name longer than any the wire carries is no device; the connection and its handles stay.
  EXPECT_EQ(bridge_->Open(std::string(5000, 'x'), error), kNoScsiHandle);
  EXPECT_EQ(error, syserr::ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(bridge_->GetAddress(handle, address), 0u);
  WaitForCallers(2);
  bridge_.reset();
  WaitForCallers(1);
  EXPECT_EQ(target_.OpenHandles(), 0);
}

TEST_F(ScsiSocketTest, WithoutTheServerRequestsFailAndTheNextServerIsReachedAgain) {
  DWORD error = 0;
  const ScsiHandle handle = bridge_->Open("\\\\.\\PhysicalDrive1", error);
  ASSERT_NE(handle, kNoScsiHandle);
  server_.Stop();
  ScsiAddress address;
  EXPECT_EQ(bridge_->GetAddress(handle, address), syserr::ERROR_DEVICE_NOT_CONNECTED);
  EXPECT_TRUE(bridge_->DeviceNames().empty());
  EXPECT_EQ(bridge_->Open("\\\\.\\PhysicalDrive1", error), kNoScsiHandle);
  EXPECT_EQ(error, syserr::ERROR_DEVICE_NOT_CONNECTED);
  EXPECT_NE(device_.Open("PhysicalDrive1"), 0);
  EXPECT_EQ(target_.OpenHandles(), 0);

  // A request the wire cannot carry is refused before it is sent.
  ScsiRequest request;
  EXPECT_EQ(bridge_->Execute(handle, request), syserr::ERROR_INVALID_PARAMETER);

  ASSERT_TRUE(server_.Start(path_));
  EXPECT_EQ(bridge_->DeviceNames(), (std::vector<std::string>{"PhysicalDrive1", "Scsi2:"}));
  OpenController();
}

// A caller that breaks the form is hung up; the target and the other callers go on.
TEST_F(ScsiSocketTest, AMalformedRequestHangsItsCallerUp) {
  const auto execute = [](ScsiDirection direction, DWORD length, std::size_t sent, std::size_t cdb) {
    scsiwire::FrameWriter frame(scsiwire::Op::kExecute);
    frame.I64(1);
    for (int i = 0; i < 3; ++i) frame.I32(0);
    const Bytes bytes(std::max(sent, cdb), 0);
    frame.Bytes(bytes.data(), cdb);
    frame.U8(static_cast<BYTE>(direction));
    frame.U32(length);
    frame.Bytes(bytes.data(), sent);
    frame.U32(18);
    frame.U32(10);
    return frame.Body();
  };
  scsiwire::FrameWriter trailing(scsiwire::Op::kDeviceNames);
  trailing.U8(0);
  scsiwire::FrameWriter text(scsiwire::Op::kOpen);
  text.U32(100);
  struct Case {
    const char* name;
    Bytes body;
  };
  const Case cases[] = {
      {"unknown operation", {0x7F}},
      {"empty frame", {}},
      {"bytes after the fields", trailing.Body()},
      {"text longer than the frame", text.Body()},
      {"no command bytes", execute(ScsiDirection::kNone, 0, 0, 0)},
      {"command over 16 bytes", execute(ScsiDirection::kNone, 0, 0, 17)},
      {"data over the limit", execute(ScsiDirection::kIn, scsiwire::kMaxData + 1, 0, 6)},
      {"data sent short of its length", execute(ScsiDirection::kOut, 512, 100, 6)},
      {"data sent with a read", execute(ScsiDirection::kIn, 8, 8, 6)},
      {"unknown direction", execute(static_cast<ScsiDirection>(3), 0, 0, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int fd = ConnectToPath(path_);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(scsiwire::SendFrame(fd, c.body, 5000), scsiwire::Transfer::kDone);
    Bytes answer;
    EXPECT_EQ(scsiwire::ReceiveFrame(fd, answer, 5000), scsiwire::Transfer::kFailed);
    close(fd);
  }
  // A length beyond any frame is not waited for.
  const int fd = ConnectToPath(path_);
  ASSERT_GE(fd, 0);
  const BYTE huge[4] = {0xFF, 0xFF, 0xFF, 0x7F};
  ASSERT_EQ(write(fd, huge, 4), 4);
  Bytes answer;
  EXPECT_EQ(scsiwire::ReceiveFrame(fd, answer, 5000), scsiwire::Transfer::kFailed);
  close(fd);

  OpenController();
  cli_.SetReply("sho this", "fine");
  EXPECT_EQ(Cli("sho this\r"), "fine");
}

// A peer that takes requests and never answers: the request times out, and the connection
// is dropped so that a late answer is never taken for the next request's.
TEST(SocketScsiPassThrough, ARequestWithoutAnAnswerTimesOutAndTheNextOneConnectsAgain) {
  TempFolder folder;
  const std::string path = folder.File("scsi.sock");
  const int listener = ListenAtPath(path, false);
  ASSERT_GE(listener, 0);
  std::thread silent([listener] {
    const int fd = AcceptFromThisUser(listener);
    char buffer[256];
    while (fd >= 0 && read(fd, buffer, sizeof buffer) > 0) {
    }
    if (fd >= 0) close(fd);
    close(listener);
  });
  SocketScsiPassThrough bridge(path, 200);
  DWORD error = 0;
  EXPECT_EQ(bridge.Open("\\\\.\\PhysicalDrive1", error), kNoScsiHandle);
  EXPECT_EQ(error, syserr::ERROR_SEM_TIMEOUT);
  // The silent peer sees the hang-up and goes; a server takes its place.
  silent.join();
  FakeCliEndpoint cli;
  sim::ScsiTarget target(cli);
  target.AddUnit(1, {2, 0, 1, 0}, sim::ScsiTarget::ControllerInquiry());
  sim::ScsiSocketServer server(target);
  ASSERT_TRUE(server.Start(path));
  const ScsiHandle handle = bridge.Open("\\\\.\\PhysicalDrive1", error);
  EXPECT_NE(handle, kNoScsiHandle);
  EXPECT_EQ(bridge.Close(handle), 0u);
}

TEST(ScsiSocketServer, ListensOnlyWhereNoOtherFileOrListenerIs) {
  FakeCliEndpoint cli;
  sim::ScsiTarget target(cli);
  TempFolder folder;
  const std::string file = folder.File("taken");
  std::ofstream(file) << "keep";
  sim::ScsiSocketServer server(target);
  EXPECT_FALSE(server.Start(file));
  EXPECT_EQ(std::ifstream(file).get(), 'k');
  // A socket file a dead server left is replaced.
  const std::string path = folder.File("scsi.sock");
  const int stale = ListenAtPath(path, false);
  ASSERT_GE(stale, 0);
  close(stale);
  EXPECT_TRUE(server.Start(path));
  // A socket in use is not taken over.
  sim::ScsiSocketServer second(target);
  EXPECT_FALSE(second.Start(path));
  SocketScsiPassThrough caller(path);
  EXPECT_EQ(caller.DeviceNames(), target.DeviceNames());
  server.Stop();
  EXPECT_FALSE(std::ifstream(path).good());
}

}  // namespace
}  // namespace vrel::test
