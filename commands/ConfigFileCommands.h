// The main frame's Save, View and Restore commands for configuration files. The frame
// implements the context and wires its menu commands to these routines.
#pragma once

#include "platform/afx/CString.h"
#include "link/FrameContext.h"
#include "model/SubsystemRecord.h"

class CConnectionManager;

// The file dialog a command asks for.
struct CConfigFileDialog {
  // Save-as (asking before an existing file is overwritten) or open.
  bool save = false;
  const char* default_extension = "cfg";
  const char* initial_name = "*.cfg";
  // Pairs of filter name and pattern, the first selected.
  const char* filter = "Config files (*.cfg)|*.cfg|All Files (*.*)|*.*||";
  bool hide_read_only = true;
};

// What the commands need of the main frame; its connection and viewing flag are the link's.
class CConfigFileFrame : public CFrameContext {
 public:
  // Runs the file dialog; false when cancelled.
  virtual bool ChooseConfigFile(const CConfigFileDialog& dialog, CString& path) = 0;
  // Runs the Load Configuration dialog; false unless OK. load_only: 1 for "Load
  // configuration &only", 0 for "Load configuration and &initialize virtual disks".
  virtual bool RunLoadConfigurationDialog(int& load_only) = 0;
  virtual void SetTitle(const CString& title) = 0;
  // Refills the physical view's device slots and the virtual disk list from the model.
  virtual void ShowViewedModel() = 0;
  // Refills every view from the model.
  virtual void RefreshViews(CSubsystemRecord* model) = 0;
};

// Writes the live model to a chosen file.
void SaveConfiguration(CConfigFileFrame& frame);
// Shows a chosen file in the views instead of the live subsystem.
void ViewConfigurationFile(CConfigFileFrame& frame);
// Re-creates a chosen file's configuration on the controller, then re-reads the subsystem.
// Refused while a file is being viewed.
void RestoreConfiguration(CConfigFileFrame& frame);
