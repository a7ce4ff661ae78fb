/*
 * Asks what to do with a virtual disk that starts a remote copy set. Each of its three buttons
 * ends the dialog with its own id, and DoModal returns that id to the caller.
 */
#include "applet/view/DeleteVirtualDiskDlg.h"

CDeleteVirtualDiskDlg::CDeleteVirtualDiskDlg(CWnd* parent)
    : CDialog(vessaview::IDD_DELETE_VIRTUAL_DISK, parent) {}

const vrel::ui::MessageMap& CDeleteVirtualDiskDlg::GetMessageMap() const {
  using namespace vrel::ui;
  // The base map is passed as the parent, so commands not listed here go on to the base dialog's
  // handlers.
  static const MessageMap map(&CDialog::GetMessageMap(),
                              {
                                  on::Command(kDeleteRemoteCopySet, &CDeleteVirtualDiskDlg::OnDeleteRemoteCopySet),
                                  on::Command(kDeleteBoth, &CDeleteVirtualDiskDlg::OnDeleteBoth),
                                  on::Command(kSkip, &CDeleteVirtualDiskDlg::OnSkip),
                              });
  return map;
}

BOOL CDeleteVirtualDiskDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // m_virtualDisk must be set before DoModal, since the question text is built from it here.
  SetDlgItemText(vessaview::IDC_DELETE_VIRTUAL_DISK_TEXT,
                 m_virtualDisk + " is an initiator of a remote copy Set." +
                     " Do you wish to delete both the virtual disk and the remote copy set" +
                     " Or do you want to delete only the remote copy set?");
  return TRUE;
}
