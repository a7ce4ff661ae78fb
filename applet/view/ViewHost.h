// What the view updater and the view's selection reach through the program's main
// window: the frame's connection, definition file, palette and status bar, the active
// view's panes, and whether the program runs embedded. The main frame installs itself.
#pragma once

#include <memory>

#include "platform/afx/CString.h"
#include "platform/ui/Palette.h"

class CConnectionManager;
class CViewPanes;

class CViewHost {
 public:
  virtual ~CViewHost() = default;
  // The frame's connection, or null before the first connect.
  virtual CConnectionManager* GetConnection() = 0;
  // The frame keeps the palette, freeing the one it held.
  virtual void SetPalette(std::unique_ptr<CPalette> palette) = 0;
  // The frame realizes its palette (after the device view changed its drawing); a host
  // without a frame does nothing.
  virtual void RealizePalette() {}
  // The frame repaints and shows its toolbar (when the view is activated).
  virtual void ShowToolbar() {}
  // The panes of the active view, or null when there is none.
  virtual CViewPanes* GetViewPanes() = 0;
  virtual bool IsEmbedded() = 0;
  virtual void InvalidateStatusBar() = 0;
  // Updates the view window and invalidates the frame.
  virtual void RepaintViews() = 0;
  // The property sheets the view opens (they lie above the view; the frame reaches them).
  virtual void ShowDeviceProperties(int /*port*/, int /*target*/) {}
  virtual void ShowControllerProperties() {}
  virtual void ShowVirtualDiskProperties(const CString& /*unit*/) {}
  // The unit dialogs the view opens, above it as the sheets are.
  virtual void ExpandUnit(const CString& /*unit*/) {}
  virtual void CreateSnapshot(const CString& /*unit*/) {}
  virtual void MoveInitiator(int /*unit*/) {}
  virtual void ShowAssociationProperties(const CString& /*association*/) {}
};

// The host in force, or null while there is no main frame.
CViewHost* GetViewHost();
void SetViewHost(CViewHost* host);

// Reports the subsystem's status digits to the management console (the program installs
// the console's manager object behind it). Without one installed, reports go nowhere.
class CConsoleStatusReport {
 public:
  virtual ~CConsoleStatusReport() = default;
  // Shows its own box when the console cannot be reached.
  virtual void ReportStatus(const CString& host, const CString& subsystem, const CString& status) = 0;
};

CConsoleStatusReport& GetConsoleStatusReport();
// Null restores the report that goes nowhere.
void SetConsoleStatusReport(CConsoleStatusReport* report);
