// The part the serial, SCSI and network connection dialogs share: the lists of view
// definition files and the default view, stored in the application on OK.
#pragma once

#include <memory>

#include "connect/ConnectionVariant.h"
#include "connect/ViewFileList.h"
#include "platform/ui/Dialog.h"

class CViewChoiceDlg : public CDialog {
 public:
  // The radio buttons that make the cabinet or the grid view the default. The terminal's
  // dialogs have no view choice.
  CViewChoiceDlg(UINT template_id, CWnd* parent, int cabinet_radio, int grid_radio,
                 ConnectionVariant variant = ConnectionVariant::kManager);
  // F1 opens the variant's help (ShowConnectionHelp).
  BOOL OnHelpInfo(HELPINFO* info) override;

  ConnectionVariant GetVariant() const { return m_variant; }
  bool HasViewChoice() const { return m_variant == ConnectionVariant::kManager; }

 protected:
  // Creates and fills both lists on their combo boxes (replacing earlier lists) and checks
  // the radio button of the application's view mode.
  void CreateViewLists(CComboBox& physical_combo, CComboBox& grid_combo);
  // The view-choice step of OK: the default view and both files go to the application;
  // the lists are deleted; then the framework's OK.
  void StoreViewChoice();
  void DeleteViewLists();

 private:
  std::unique_ptr<CViewFileList> m_physicalList;
  std::unique_ptr<CViewFileList> m_gridList;
  ConnectionVariant m_variant;
  int m_cabinetRadio;
  int m_gridRadio;
};
