// The Legend box: the pictures of the view's states, taken from the view's legend lists.
#pragma once

#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"

class CLegendDlg : public CDialog {
 public:
  static constexpr UINT kTemplate = 304;
  // The icon statics filled from the legend list and from the legend status list.
  static const std::vector<int>& LegendIconIds();
  static const std::vector<int>& StatusIconIds();

  CLegendDlg() = default;
  ~CLegendDlg() override;
  BOOL OnInitDialog() override;
  // F1 and Help open the applet's help at the dialog's context.
  BOOL OnHelpInfo(HELPINFO* info) override;

 private:
  // Fills each static in turn with the next picture of the list.
  void ShowIcons(CImageList& images, const std::vector<int>& ids);
  void DestroyIcons();

  std::vector<HICON> m_icons;
};
