// Any bytes as the reply to a CLI line: the three reply checks judge it (boxes answered at
// once), and it is taken as a line and as the connection, storage set and unit replies
// whose records could go into CLI lines.
#include <cstddef>
#include <cstdint>

#include "commands/CliReply.h"
#include "link/ConnectionManager.h"
#include "model/SubsystemData.h"
#include "tests/support/fuzz/FuzzUi.h"

namespace {

void CheckRecords(const CString& reply) {
  CSubsystemData data;
  data.ParseHostConnections(reply);
  data.ParseStoragesets(reply);
  data.ParseUnits(reply);
  const CSubsystemRecord& root = *data.GetRecord();
  for (int i = 0; i < root.HostConnectionCount(); ++i) IsSafeRecord(*root.HostConnection(i));
  for (int i = 0; i < root.StoragesetCount(); ++i) IsSafeRecord(*root.Storageset(i));
  for (int i = 0; i < root.UnitCount(); ++i) IsSafeRecord(*root.Unit(i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  vrel::test::FuzzUi::Install();
  static CConnectionManager connection(CConnectionManager::kSerial, "COM1", "9600");
  const CString reply(reinterpret_cast<const char*>(bytes), static_cast<int>(size));
  CheckCliReply(connection, &reply, "set this prompt=\"VRC80>\"", "Controller");
  ShortCheckReply(connection, &reply, "Controller");
  TolerantCheckReply(connection, &reply, "6100", "Controller");
  IsSafeCliLine(reply);
  CheckRecords(reply);
  return 0;
}
