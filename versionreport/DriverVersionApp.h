// The report tool's program object: it shows the System Configuration dialog and ends
// when the dialog closes.
#pragma once

#include "platform/ui/WinApp.h"
#include "versionreport/ReportBuild.h"

class CDriverVersionApp : public CWinApp {
 public:
  explicit CDriverVersionApp(const ReportBuild& build);

  BOOL InitInstance() override;

 private:
  const ReportBuild& build_;
};
