// The question asked when a virtual disk being deleted is the initiator of a remote copy
// set: delete only the set, both the set and the disk, or skip the disk.
#pragma once

#include "applet/resources/Resource.h"
#include "platform/afx/CString.h"
#include "platform/ui/Dialog.h"

class CDeleteVirtualDiskDlg : public CDialog {
 public:
  // DoModal's answers besides IDCANCEL: the id of the button that ended the dialog.
  enum Answer : int {
    kDeleteRemoteCopySet = vessaview::IDC_DELETE_REMOTE_COPY_SET,
    kDeleteBoth = vessaview::IDC_DELETE_BOTH,
    kSkip = vessaview::IDC_SKIP,
  };

  explicit CDeleteVirtualDiskDlg(CWnd* parent = nullptr);

  // The virtual disk asked about (set before DoModal).
  CString m_virtualDisk;

  BOOL OnInitDialog() override;
  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  void OnDeleteRemoteCopySet() { EndDialog(kDeleteRemoteCopySet); }
  void OnDeleteBoth() { EndDialog(kDeleteBoth); }
  void OnSkip() { EndDialog(kSkip); }
};
