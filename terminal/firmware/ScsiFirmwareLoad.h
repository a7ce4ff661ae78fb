// Loads controller firmware from the terminal over SCSI pass-through: a WRITE BUFFER of the
// image or patch, or the controller's own code load utility and patch lines driven by CLI
// lines for the older family, then the wait for the controller to come back with its new
// firmware; in a dual-redundant pair both controllers in turn, the preferred targets moved
// between them so that each answers as THIS for its load. The device stays open for the
// whole load. Runs on the caller's thread; every wait goes through the UI service.
#pragma once

#include <cstdint>
#include <vector>

#include "codeload/CodeLoadLog.h"
#include "platform/afx/File.h"
#include "terminal/connection/SubsystemConnection.h"

namespace vessaterm {

class CScsiFirmwareLoad {
 public:
  // The longest wait for a controller to answer as expected.
  static constexpr int kWaitLimitS = 600;

  CScsiFirmwareLoad(CSubsystemConnection& connection, CCodeLoadLog& log);

  // The whole load and its final line; true when it succeeded. Closes the channel.
  bool ScsiCodeLoad(const CString& path, CFile& file, bool patch);

 private:
  bool Prepare(const CString& path);
  bool LoadPass(int pass);
  bool LoadFirmware();
  bool RunLoadUtility();
  bool SendPatchLines();
  bool WriteBuffer();
  // Waits until a reply to "sho this" names a THIS controller whose serial number the name
  // holds; a reply that says the pair is misconfigured is remembered.
  bool WaitForThis(const CString& name, DWORD pause_ms);
  bool CheckFirmware(int pass);
  bool MovePreference(int pass);
  // The note of a failure after "set nopref": the targets cleared and how to set them again.
  void LogClearedPreference();

  void TestUnitReady();
  // A line through the connection on the open device; its reply goes to the log.
  CString SendLine(const char* line);
  CString ThisValue(int field) const;
  CString OtherValue(int field) const;

  CSubsystemConnection& connection_;
  CCodeLoadLog& log_;
  CCommChannel* channel_ = nullptr;
  CFile* file_ = nullptr;
  bool patch_ = false;
  bool dual_ = false;
  bool older_family_ = false;
  bool misconfigured_ = false;
  bool preference_cleared_ = false;
  CString first_name_;
  CString second_name_;
  CString old_firmware_;
  CString old_other_firmware_;
  CString preferred_targets_;
  std::vector<CString> patch_lines_;
};

}  // namespace vessaterm
