/*
 * Runs a firmware load from the dialog. Browse or the edit names a file, and Start Update checks
 * the path and asks for the go-ahead and the halted-I/O confirmation. The file is then opened and
 * handed to the subclass's Load while a guard disables Start Update and Close. The log object
 * calls back into ShowLog as its text grows, so progress appears in the pane during the load.
 */
#include "connect/CodeLoadDialog.h"

#include "codeload/LoadFile.h"
#include "connect/ConnectResources.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"

using namespace vrel::connect;

namespace {

// Start Update and Close wait while a load runs: a click on either meanwhile does nothing.
class LoadRunning {
 public:
  explicit LoadRunning(CDialog& dialog) : dialog_(dialog) { EnableButtons(FALSE); }
  // The destructor re-enables the buttons even when Load exits by an exception.
  ~LoadRunning() { EnableButtons(TRUE); }
  LoadRunning(const LoadRunning&) = delete;
  LoadRunning& operator=(const LoadRunning&) = delete;

 private:
  void EnableButtons(BOOL enable) {
    for (const int id : {IDC_START_UPDATE, IDCANCEL}) {
      if (CWnd* button = dialog_.GetDlgItem(id)) button->EnableWindow(enable);
    }
  }

  CDialog& dialog_;
};

}  // namespace

CCodeLoadDialog::CCodeLoadDialog(CWnd* parent, FileChoice choice)
    : CDialog(IDD_CODELOAD, parent), log_([this](const CString& text) { ShowLog(text); }), choice_(choice) {}

const vrel::ui::MessageMap& CCodeLoadDialog::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CDialog::GetMessageMap(),
                              {
                                  on::Command(IDC_BROWSE, &CCodeLoadDialog::OnBrowse),
                                  on::Command(IDC_START_UPDATE, &CCodeLoadDialog::OnStartUpdate),
                              });
  return map;
}

void CCodeLoadDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_SOFTWARE_FILE, m_fileEdit);
  DDX_Control(dx, IDC_CODELOAD_LOG, m_logEdit);
  DDX_Text(dx, IDC_THIS_NAME, m_controllers.this_name);
  DDX_Text(dx, IDC_OTHER_NAME, m_controllers.other_name);
  DDX_Text(dx, IDC_THIS_SOFTWARE, m_controllers.this_software);
}

BOOL CCodeLoadDialog::OnInitDialog() {
  // OnCreate runs before the base init, so m_controllers is already filled when data exchange
  // first copies it into the name and revision fields.
  OnCreate();
  CDialog::OnInitDialog();
  m_fileEdit.LimitText(kMaxLoadPath);
  // Text logged before the pane existed is put into it now.
  if (!log_.Text().IsEmpty()) log_.Show();
  return TRUE;
}

void CCodeLoadDialog::OnBrowse() {
  CFileDialog dialog(TRUE, choice_.extension, nullptr, choice_.flags, choice_.filter, this);
  if (dialog.DoModal() != IDOK) return;
  m_filePath = dialog.GetPathName();
  m_fileEdit.SetWindowText(m_filePath);
}

void CCodeLoadDialog::OnStartUpdate() {
  CString text;
  CString path;
  m_fileEdit.GetWindowText(text);
  // Stops when the path is refused or the user declines; the halted-I/O question comes only after
  // both checks pass.
  if (!TakeLoadPath(GetSafeHwnd(), text, path) || !ConfirmStart()) return;
  if (ConfirmHaltedIo(GetSafeHwnd())) UpdateFirmware(path);
}

void CCodeLoadDialog::UpdateFirmware(const CString& path) {
  CFile file;
  CString error;
  int code = 0;
  const std::int64_t size = OpenLoadFile(path, file, error, code);
  // A negative size means the open failed, and error and code describe why.
  if (size < 0) {
    ReportError(error, code);
    return;
  }
  {
    const LoadRunning running(*this);
    Load(path, file, size);
  }
  file.Close();
}

void CCodeLoadDialog::ShowLog(const CString& text) {
  m_logEdit.SetWindowText(text);
  m_logEdit.LineScroll(m_logEdit.GetLineCount());
  UpdateWindow();
}
