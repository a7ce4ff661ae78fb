// The Change View Selection dialog: the default device view (cabinet or grid) and the
// definition file of each.
#pragma once

#include <memory>

#include "connect/ViewFileList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

class CChangeViewSelectionDlg : public CDialog {
 public:
  static constexpr UINT kTemplate = 229;
  static constexpr int kPhysicalFiles = 1144;
  static constexpr int kGridFiles = 1145;
  static constexpr int kGridDefault = 1146;
  static constexpr int kCabinetDefault = 1147;

  explicit CChangeViewSelectionDlg(CWnd* parent = nullptr) : CDialog(kTemplate, parent) {}

  BOOL OnInitDialog() override;
  // F1 and Help open the applet's help at the dialog's context.
  BOOL OnHelpInfo(HELPINFO* info) override;
  // Takes the choice into the application and shows it in the device view.
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CComboBox m_physicalCombo;
  CComboBox m_gridCombo;
  std::unique_ptr<CViewFileList> m_physicalList;
  std::unique_ptr<CViewFileList> m_gridList;
};
