// Loads controller software over a SCSI pass-through connection: a full image by WRITE
// BUFFER, a patch through the controller's patch utility, with the reboot, takeover and
// revision checks of a single controller or a dual-redundant pair. Runs on the caller's
// thread; every wait goes through the UI service's sleep and clock.
#pragma once

#include <cstdint>
#include <vector>

#include "codeload/CodeLoadLog.h"
#include "link/ConnectionManager.h"
#include "platform/afx/File.h"

class CScsiCodeLoad {
 public:
  // A controller name (serial number) has at least this many characters.
  static constexpr int kMinNameLength = 10;

  CScsiCodeLoad(CConnectionManager& connection, CCodeLoadLog& log);

  // The whole load, final texts and restart prompt included; true when it succeeded.
  // Closes the file and the channel at the end.
  bool ScsiCodeLoad(const CString& path, CFile& file, bool patch);

 private:
  void InitScsiLoad(const CString& path, CFile& file);
  int CheckControllerNames();
  int OpenDevice();
  int CloseDevice();
  int LoadImage();
  int LoadPatch();
  int SCSIWriteBuffer();
  int RunPatchUtility();
  int SendPatchLine(const char* line);
  int SendPatchFile();
  int CheckPatchReply(const CString& reply);
  int AbortPatch();
  int RestartController();
  int WaitUnitReady(int seconds);
  int GetCurrentControllerData(int seconds);
  int WaitForPrimary();
  int ShutdownPrimary();
  int WaitForReboot();
  int DidFirmwareVersionChange();
  void FinishScsiLoad(int result);

  // Sends a line that gets no answer read.
  void SendLineOnly(const char* line);
  // Sends a show command and parses a reply that came; false when none came or access
  // is disabled.
  bool ReadController(const char* command, const char* which, const char* missing_text, bool& parsed);
  // The serials answering as THIS and OTHER become the loaded names.
  void TakeLoadedNames();
  CString Serial(int index) const;
  CString Firmware(int index) const;
  // The software revision a controller had when the load started.
  CString StartingSoftware(const CString& name) const;
  // Seconds on the UI clock since start_ms.
  static int SecondsSince(std::uint64_t start_ms);

  CConnectionManager& connection_;
  CCodeLoadLog& log_;
  CCommChannel* channel_ = nullptr;
  CSubsystemRecord* root_ = nullptr;
  CString path_;
  CFile* file_ = nullptr;
  std::vector<CString> patch_lines_;
  bool dual_ = false;
  CString old_software_;
  CString old_other_software_;
  CString initial_this_name_;
  CString initial_other_name_;
  CString target_name_;
  CString loaded_this_name_;
  CString loaded_other_name_;
  int pass_ = 0;
  int shut_down_ = 0;
};
