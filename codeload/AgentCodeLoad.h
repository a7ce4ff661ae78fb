// Loads controller software through the host agent on a socket of the load's own: the start
// message with the file name and block size, the file in blocks, the end marker, and the
// install message, each awaited answer read until its marker. The manager applet uses
// messages 211 and 212; the options carry what another applet's load does differently.
#pragma once

#include "codeload/CodeLoadLog.h"
#include "link/CommChannel.h"
#include "platform/afx/File.h"

struct AgentLoadOptions {
  int start_message = 211;
  int install_message = 212;
  // Patches go as the bytes read; with this set every block, a patch's too, is a whole one.
  bool whole_patch_blocks = false;
  // An answer with "ERROR" to the start message comes from an agent too old for code loads.
  bool old_agent_check = true;
  // The install answers may report a controller shut down, and fail on "WARNING".
  bool install_watch = true;
};

// The terminal's load: its own messages, every block a whole one, none of the manager's
// old-agent and install checks.
constexpr AgentLoadOptions kTerminalAgentLoad{304, 305, true, false, false};

class CAgentCodeLoad {
 public:
  static constexpr int kBlockSize = 4096;
  // Room for one receive of an answer (1023 bytes and the ending zero).
  static constexpr int kAnswerRoom = 1024;
  // The longest start message (number, subsystem, file name and block size).
  static constexpr int kMaxStartMessage = 1024;

  // channel: an agent channel that belongs to the load alone.
  CAgentCodeLoad(CCommChannel& channel, CCodeLoadLog& log, AgentLoadOptions options = {});

  // The subsystem name and file the load would send: false, with the reason logged, when
  // they cannot go into the start message or the file is empty.
  bool CheckRequest(const char* subsystem, const char* path, const CFile& file);
  // Connects to host, logs in at modify level and loads the file: true when the agent
  // reported success. The channel stays connected afterwards.
  bool Run(const char* host, const char* subsystem, const char* path, CFile& file, bool patch,
           const char* password);
  // Set once the agent reported that it shut a controller of a dual pair down.
  bool ShutDownController() const { return shut_down_; }

 private:
  enum class Stage { kStart, kData, kInstall };

  bool Send(const char* data, int length);
  bool SendText(const CString& text) { return Send(text.GetString(), text.GetLength()); }
  bool SendFile(CFile& file, bool patch);
  // Receives answers until the text received at this stage holds the marker; false on a
  // failure answer or a failed receive.
  bool AwaitAnswer(const char* marker, Stage stage);
  // True when the answers of the stage so far fail the load (the reason logged).
  bool IsFailure(const CString& answers, Stage stage);
  void LogChannelError(const char* prefix);

  CCommChannel& channel_;
  CCodeLoadLog& log_;
  AgentLoadOptions options_;
  bool shut_down_ = false;
};
