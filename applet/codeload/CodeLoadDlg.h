// The Controller Software Code Load dialog: both controllers' identities and software
// revisions, the software file to load, and the load itself with its progress log: through
// the host agent over an agent connection, driven over SCSI pass-through otherwise.
#pragma once

#include <cstdint>

#include "connect/CodeLoadDialog.h"
#include "link/ConnectionManager.h"

class codeload : public CCodeLoadDialog {
 public:
  explicit codeload(CConnectionManager& connection, CWnd* parent = nullptr);

  // Reads both controllers and shows their names and revisions.
  void OnCreate() override;
  void OnClose();
  void OnCancel() override { OnClose(); }
  BOOL OnHelpInfo(HELPINFO* info) override;
  void DoDataExchange(CDataExchange* dx) override;

  void NetworkCodeLoad(const CString& path, CFile& file, bool patch);
  void ScsiCodeLoad(const CString& path, CFile& file, bool patch);

 protected:
  // A dual-redundant pair asks whether to go on.
  bool ConfirmStart() override;
  // Beeps, shows the box and logs the text.
  void ReportError(const CString& text, int code) override;
  void Load(const CString& path, CFile& file, std::int64_t size) override;

 private:
  // Whether THIS controller names its redundancy exactly "dual".
  bool IsDual() const;

  CConnectionManager& connection_;
  // Set once a load was started: the caller then re-reads the subsystem.
  bool loaded_ = false;
};
