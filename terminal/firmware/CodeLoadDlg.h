// The terminal's firmware update dialog: the controllers' serial numbers and THIS firmware,
// the file to load, and the load itself with its running log: through the host agent on a
// socket of its own, or driven over SCSI pass-through. The log stays with the connection
// and is shown again at the next opening.
#pragma once

#include <cstdint>

#include "connect/CodeLoadDialog.h"
#include "terminal/connection/SubsystemConnection.h"

namespace vessaterm {

class codeload : public CCodeLoadDialog {
 public:
  explicit codeload(CSubsystemConnection& connection, CWnd* parent = nullptr);

  // Reads both controllers and shows their names, THIS firmware and an earlier log.
  void OnCreate() override;
  // F1 and Help open the terminal's help file.
  BOOL OnHelpInfo(HELPINFO* info) override;

  void NetworkCodeLoad(const CString& path, CFile& file);
  void ScsiCodeLoad(const CString& path, CFile& file, bool patch);

 protected:
  // Beeps and shows the box.
  void ReportError(const CString& text, int code) override;
  void Load(const CString& path, CFile& file, std::int64_t size) override;

 private:
  // Ends a load: its result line, and the log kept by the connection.
  void FinishLoad(bool success);

  CSubsystemConnection& connection_;
};

}  // namespace vessaterm
