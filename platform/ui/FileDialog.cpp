/*
 * Runs a Qt file dialog on behalf of CFileDialog. DoModal builds a non-native QFileDialog from the
 * constructor arguments and m_ofn, then runs it through the test hook or through exec. It keeps
 * the first chosen path in path_ and destroys the window. The GetFile accessors then split path_
 * with QFileInfo, and NameFilters turns the framework's pipe-separated filter string into Qt name
 * filters.
 */
#include "platform/ui/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "platform/ui/NestedLoop.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TestHooks.h"

namespace vrel::ui {

// Parts pair up as text, then patterns. "Config Files (*.cfg)|*.cfg||" gives one pair whose text
// already ends with "(*.cfg)", so the text is kept unchanged. A last part with no partner is
// dropped.
QStringList NameFilters(const CString& filter) {
  QStringList parts = ToQt(filter).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString text = parts[i];
    QString patterns = parts[i + 1];
    // The empty pair that the closing "||" leaves ends the list.
    if (text.isEmpty() && patterns.isEmpty()) break;
    patterns.replace(';', ' ');
    QString suffix = QStringLiteral("(") + patterns + QStringLiteral(")");
    filters << (text.endsWith(suffix) ? text : text + QStringLiteral(" ") + suffix);
  }
  return filters;
}

}  // namespace vrel::ui

using vrel::ui::FromQt;
using vrel::ui::ToQt;

CFileDialog::CFileDialog(BOOL open, LPCTSTR default_ext, LPCTSTR file_name, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : CDialog(0, parent), open_(open), default_ext_(default_ext), file_name_(file_name), filter_(filter) {
  m_ofn.Flags = flags;
}

QFileDialog* CFileDialog::GetFileDialog() const { return qobject_cast<QFileDialog*>(GetWidget()); }

INT_PTR CFileDialog::DoModal() {
  // A dialog that is already showing gets -1 instead of a second run.
  if (m_hWnd) return -1;
  auto* dialog = new QFileDialog(OwnerWidget());
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(open_ ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog->setFileMode(open_ ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Open dialogs always skip the overwrite check; save dialogs keep it only when
  // OFN_OVERWRITEPROMPT is set.
  if (!open_ && !(m_ofn.Flags & OFN_OVERWRITEPROMPT)) dialog->setOption(QFileDialog::DontConfirmOverwrite);
  if (m_ofn.lpstrTitle) dialog->setWindowTitle(ToQt(m_ofn.lpstrTitle));
  if (m_ofn.lpstrInitialDir) dialog->setDirectory(ToQt(m_ofn.lpstrInitialDir));
  QStringList filters = vrel::ui::NameFilters(filter_);
  if (!filters.isEmpty()) dialog->setNameFilters(filters);
  if (!default_ext_.IsEmpty()) dialog->setDefaultSuffix(ToQt(default_ext_));
  if (!file_name_.IsEmpty()) dialog->selectFile(ToQt(file_name_));
  // While the dialog is attached, GetFileDialog returns it; DestroyWindow below releases it.
  AttachWidget(dialog, true);
  // Counts as a nested loop for the whole run, until DoModal returns.
  const vrel::ui::NestedLoop loop;
  if (vrel::ui::HasModalHook()) {
    dialog->setModal(true);
    dialog->show();
    vrel::ui::RunModalHook(*this);
  } else {
    dialog->exec();
  }
  // An accepted dialog with no file counts as cancelled, and path_ is cleared.
  bool chosen = dialog->result() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
  path_ = chosen ? FromQt(dialog->selectedFiles().front()) : CString();
  DestroyWindow();
  return chosen ? IDOK : IDCANCEL;
}

// For "/a/b/x.tar.gz", GetFileName gives "x.tar.gz", GetFileExt gives "gz" and GetFileTitle gives
// "x.tar".
CString CFileDialog::GetFileName() const { return FromQt(QFileInfo(ToQt(path_)).fileName()); }

CString CFileDialog::GetFileExt() const { return FromQt(QFileInfo(ToQt(path_)).suffix()); }

CString CFileDialog::GetFileTitle() const { return FromQt(QFileInfo(ToQt(path_)).completeBaseName()); }
