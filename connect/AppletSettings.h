// What the user chose for the program and the connection dialogs share with the view: the
// view mode, the view definition files, the serial port and its baud rate. The program
// object holds them (it derives from this class) and reports changes to the console.
#pragma once

#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

class CAppletSettings {
 public:
  // View flags: set, the device view shows the cabinet; clear, the grid.
  static constexpr long kCabinetViewFlag = 2;

  virtual ~CAppletSettings() = default;

  BOOL IsCabinetView() const { return (m_viewFlags & kCabinetViewFlag) != 0; }
  void SetCabinetView();
  void SetGridView();
  long GetViewFlags() const { return m_viewFlags; }
  void SetViewFlags(long flags) { m_viewFlags = flags; }
  const CString& GetPhysicalDefinitionFile() const { return m_physicalDefinitionFile; }
  const CString& GetGridDefinitionFile() const { return m_gridDefinitionFile; }
  // The definition file of the current view mode.
  const CString& GetViewDefinitionFile() const;
  void SetPhysicalDefinitionFile(const CString& path);
  void SetGridDefinitionFile(const CString& path);
  int IsEmbedded() const { return m_embedded; }
  void SetEmbedded(int embedded) { m_embedded = embedded; }

  int m_serialPortIndex = 0;
  CString m_baudText = "9600";

 protected:
  // After the view mode or a definition file changed.
  virtual void OnViewModeChanged() {}
  virtual void OnViewFilesChanged() {}

 private:
  CString m_physicalDefinitionFile;
  CString m_gridDefinitionFile;
  long m_viewFlags = 0;
  int m_embedded = 0;
};

// The settings of the program object in force, or null when it keeps none.
CAppletSettings* AppletSettings();
