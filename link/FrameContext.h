// What the controller link and the commands need of the program's main window. The window
// layer installs one while the main frame exists; without one the link works on its own.
#pragma once

#include "platform/afx/CString.h"

class CConnectionManager;

class CFrameContext {
 public:
  virtual ~CFrameContext() = default;
  // The frame's connection, or null before the first one or after a failed connect.
  virtual CConnectionManager* GetConnection() const = 0;
  // Set while the views show a configuration file read from disk.
  virtual bool IsViewingFile() const = 0;
  virtual void SetViewingFile(bool viewing) = 0;
  // Pane 0 of the main frame's status bar.
  virtual CString GetStatusPaneText() const = 0;
  virtual void SetStatusPaneText(const CString& text) = 0;
  // Deletes the main frame window (before the process ends on a lost agent).
  virtual void DestroyMainWindow() = 0;
  // Takes the frame's connection away; the frame stays, without one, until the next connect.
  virtual void CloseConnection() = 0;
};

// The context in force, or null when there is no main frame.
CFrameContext* GetFrameContext();
void SetFrameContext(CFrameContext* context);

// The checks every command, update handler and launcher makes first. The connection a
// command works on: null without a frame or a connection, and the command does nothing.
CConnectionManager* CommandConnection(const CFrameContext* frame = GetFrameContext());
// Whether the views show a configuration file instead of the live subsystem; the commands
// that change the configuration then do nothing.
bool IsViewingConfigFile(const CFrameContext* frame = GetFrameContext());
// The connection of a command that changes the configuration: null (and nothing to do)
// without one, while a configuration file is viewed, or when modify access is refused.
CConnectionManager* ChangeConnection(const CFrameContext* frame = GetFrameContext());

// A connection whose read login failed has no socket: the frame lets it go (when it is the
// frame's), so that later commands and refreshes find none. The note follows the login's
// error where it is shown.
void LetConnectionGo(const CConnectionManager& connection, CFrameContext* frame = GetFrameContext());
inline constexpr const char* kNoLongerConnectedNote =
    "\n\nThe window is no longer connected to the subsystem. Use File > New to connect again.";
