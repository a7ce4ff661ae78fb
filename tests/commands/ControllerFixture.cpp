/*
 * ControllerEndpoint sits between the simulated agent and the simulated controller. It records
 * each CLI line, then answers it from the first script whose prefix matches and still has uses, or
 * else passes the line to the controller. One mutex guards the recorded lines and the scripts in
 * every method. ControllerFixture fills the simulated subsystem before connecting, builds the
 * command object, and rereads so that later checks see only the lines the test itself caused.
 */
#include "tests/commands/ControllerFixture.h"

#include "model/Lookups.h"

namespace vrel::test {

std::string ControllerEndpoint::Execute(const std::string& subsystem, const std::string& line) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    lines_.push_back(line);
    // Scripts are tried in the order they were injected. A match uses up one of its times and
    // returns without reaching the controller.
    for (Scripted& scripted : scripted_) {
      if (scripted.times > 0 && line.rfind(scripted.prefix, 0) == 0) {
        --scripted.times;
        return scripted.reply;
      }
    }
  }
  // The lock is released by this point, so the controller runs outside it.
  return controller.Execute(subsystem, line);
}

void ControllerEndpoint::Inject(const std::string& prefix, const std::string& reply, int times) {
  std::lock_guard<std::mutex> hold(mutex_);
  scripted_.push_back({prefix, reply, times});
}

std::vector<std::string> ControllerEndpoint::Lines() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return lines_;
}

void ControllerEndpoint::ClearLines() {
  std::lock_guard<std::mutex> hold(mutex_);
  lines_.clear();
}

void ControllerFixture::SetUp() {
  ASSERT_TRUE(environment_.Started());
  for (int port = 1; port <= 6; ++port) {
    sim::SimDevice disk;
    // Port 1 gives "DISK" + "1" + "0500", that is DISK10500.
    disk.name = "DISK" + std::to_string(port) + "0500";
    disk.port = port;
    disk.target = 5;
    Sim().devices.push_back(disk);
  }
  for (const char* name : {"HOST1", "HOST10"}) {
    sim::SimHostConnection host;
    host.name = name;
    Sim().hosts.push_back(host);
  }
  // Disks and hosts are added before connecting, so the first rescan reads them.
  connection_ = environment_.Connect(Sim().name.c_str());
  ASSERT_TRUE(connection_);
  cmd_ = std::make_unique<CConfigCmd>(*connection_, request_);
  Reread();
}

void ControllerFixture::TearDown() {
  cmd_.reset();
  connection_.reset();
}

CUnitRecord& ControllerFixture::ModelUnit(const char* name) {
  CUnitRecord* unit = Model().Unit(FindUnitByName(&Model(), name));
  EXPECT_TRUE(unit) << name;
  // If the name is missing, the expectation fails, but the caller still gets a reference to an
  // empty static unit.
  static CUnitRecord none;
  return unit ? *unit : none;
}

void ControllerFixture::Reread() {
  ASSERT_TRUE(connection_->Rescan());
  // Lines are cleared after the rescan, so Sent() leaves out the rescan's own lines.
  endpoint_.ClearLines();
}

Lines ControllerFixture::LockMessages(std::size_t from) {
  const Lines received = environment_.Agent().Received();
  Lines kept;
  for (std::size_t i = from; i < received.size(); ++i) {
    // Only messages that start "201|" or "202|" are kept, each reduced to its three-digit number.
    if (received[i].rfind("201|", 0) == 0 || received[i].rfind("202|", 0) == 0) kept.push_back(received[i].substr(0, 3));
  }
  return kept;
}

std::string CliBox(const std::string& command, const std::string& reply_line) {
  // The agent ends the reply "\r\n<EoM>"; the box keeps it up to the carriage return.
  return "CLI command: " + command + "\n " + reply_line + "\r";
}

}  // namespace vrel::test
