// The Connections page of the controller sheet: the host connections eight to a page. Renames,
// profile and unit offset changes go into the sheet's change copies and are sent with the
// sheet; Delete sends its "DELETE " lines at once.
#pragma once

#include <vector>

#include "applet/dialogs/sheets/ControllerSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"

class VrelConnectPage : public CControllerPage {
 public:
  static constexpr int kRows = 8;

  VrelConnectPage();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnOK() override;
  // Reloads the working copies from the live model and refills the rows.
  void Fill() override;

  void OnNameChange(UINT id);
  void OnProfileChange(UINT id);
  void OnOffsetChange(UINT id);
  void OnDeleteCheck(UINT) { UpdateButtons(); }
  void OnNext();
  void OnPrevious();
  void OnDelete();
  const vrel::ui::MessageMap& GetMessageMap() const override;

  CButton m_delete;
  CButton m_previous;
  CButton m_next;
  CComboBox m_profiles[kRows];
  CString m_names[kRows];

  int GetCurrentPage() const { return m_currentPage; }

 private:
  // The working copies: one per connection of the model, at most the sheet's 128.
  void Reload();
  void FillRows();
  void FillRow(int row);
  void UpdateButtons();
  // Shows the page that holds connection index.
  void ShowConnection(int index);
  // The connection of a row's control, or -1 past the last.
  int ConnectionOfRow(int row) const;
  bool IsEditable(const CHostConnectionRecord& connection) const;
  // A failed check: the box, the page of the connection, the control's text selected.
  BOOL Refuse(int index, int base_id, const CString& text);
  bool CheckOffsets();
  bool CheckNames();
  bool CaptureChanges();

  std::vector<CHostConnectionRecord> m_working;
  int m_connectionCount = 0;
  int m_currentPage = 0;
  int m_pageCount = 1;
};
