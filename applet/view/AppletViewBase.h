// The lists, physical view, image lists, layout, splitters and selection of the applet's
// view. A click, double click, right click or key in any pane sets the selection,
// highlights the objects related to it and opens a popup menu or a property sheet; the
// commands themselves are the view's (CAppletView).
#pragma once

#include "applet/view/LegendDlg.h"
#include "applet/view/ViewLayout.h"
#include "applet/view/ViewPanes.h"
#include "applet/physical/PhysicalView.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/View.h"

class CCmdUI;
class CSubsystemRecord;

class CAppletViewBase : public CFormView {
 public:
  // Popup selection kinds.
  enum PopupKind : long { kNoPopup = 0, kDevicePopup = 1, kControllerPopup = 5, kVirtualDiskPopup = 0x90000,
                          kAssociationPopup = 0xA0000 };
  // View modes of the virtual disk list.
  enum ViewMode { kLargeIcons, kSmallIcons, kList, kDetails };
  explicit CAppletViewBase(UINT template_id);

  void OnInitialUpdate() override;
  void OnDraw(CDC* dc) override;
  void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;

  // Places the panes for the client area and the splitter bars.
  void LayoutControls();
  // Replaces the view-type bits of the virtual disk list when they differ; arranges both.
  void SetVirtualDiskListStyle(DWORD style);

  // The list notifications.
  void OnVirtualDiskItemChanged(NMHDR* header, LRESULT* result);
  void OnVirtualDiskClick(NMHDR* header, LRESULT* result);
  void OnVirtualDiskRightClick(NMHDR* header, LRESULT* result);
  void OnVirtualDiskDblClk(NMHDR* header, LRESULT* result);
  void OnVirtualDiskKeyDown(NMHDR* header, LRESULT* result);
  void OnAssociationItemChanged(NMHDR* header, LRESULT* result);
  void OnAssociationClick(NMHDR* header, LRESULT* result);
  void OnAssociationRightClick(NMHDR* header, LRESULT* result);
  void OnAssociationDblClk(NMHDR* header, LRESULT* result);
  void OnAssociationKeyDown(NMHDR* header, LRESULT* result);
  // The physical view's events.
  void OnDeviceViewClick(long location, long slot_code);
  void OnDeviceViewDblClick(long location, long slot_code);
  void OnDeviceViewRightClick(long location, long slot_code, long x, long y);
  void OnDeviceViewKeyUp(short& key_code, short shift);
  void OnProperties();

  void HighlightAssociationOfUnit(const CString& unit);
  // Drop-highlights the rows whose unit is the first user of the set.
  void HighlightUnitsAboveSet(const CString& set_name);

  // What the view's commands do (the view implements them; here nothing).
  virtual void ShowControllerProperties() {}
  virtual void ShowDeviceProperties(int /*port*/, int /*target*/) {}
  virtual void ShowVirtualDiskProperties(const CString& /*unit*/) {}
  virtual void ShowAssociationProperties(const CString& /*association*/) {}
  virtual void DeleteSelected() {}
  virtual void DeleteAssociations() {}
  // Whether the Create Snapshot and Expand commands may be enabled for the selected unit.
  virtual bool MayCreateSnapshot() { return false; }
  virtual bool MayExpand() { return false; }

  CViewPanes& Panes() { return m_panes; }
  CListCtrl& VirtualDiskList() { return m_virtualDiskList; }
  CListCtrl& AssociationList() { return m_associationList; }
  CPhysicalView& PhysicalView() { return m_physicalView; }
  // The selected row the commands act on, as the list shows it now: the row selected last
  // while it still is, else the first selected row; -1 when no row is selected.
  int GetSelectedVirtualDisk() const;
  int GetSelectedAssociation() const;
  // The unit of the selected virtual disk row, empty without one.
  CString GetSelectedUnit() const { return m_panes.RowUnit(GetSelectedVirtualDisk()); }
  ViewMode GetViewMode() const { return m_viewMode; }
  bool IsAssociationPaneShown() const { return m_associationShown; }
  int GetLowerSplitter() const { return m_lowerSplitter; }
  int GetUpperSplitter() const { return m_upperSplitter; }
  // The object a popup was opened on; a row is named by its unit or association, which a
  // refill of the lists does not move.
  struct PopupSelection {
    long kind = kNoPopup;
    int port = 0;
    int target = 0;
    CString name;
    CPoint point;
  };
  const PopupSelection& GetPopupSelection() const { return m_popup; }

  // The image lists, lent to dialogs.
  CImageList& GetVirtualDiskImages(bool large) { return large ? m_virtualDiskLarge : m_virtualDiskSmall; }
  CImageList& GetDeviceImages(bool large) { return large ? m_deviceLarge : m_deviceSmall; }
  CImageList& GetMiscImages(bool large) { return large ? m_miscLarge : m_miscSmall; }
  CImageList& GetLegendImages() { return m_legendLarge; }
  CImageList& GetLegendStatusImages() { return m_legendStatus; }
  // The modeless Legend box of the view, created by the Legend command.
  CLegendDlg& GetLegendDialog() { return m_legend; }

  const vrel::ui::MessageMap& GetMessageMap() const override;

 protected:
  // The model the view shows, or null without a connection.
  CSubsystemRecord* Model() const;

 private:
  // One family of image loading: both pictures into their lists, a box for each missing.
  void AddImages(CImageList& small, CImageList& large, UINT small_id, UINT large_id, const char* small_text,
                 const char* large_text);
  void AddVirtualDiskImage(UINT small_id, UINT large_id);
  void AddAssociationImage(UINT small_id, UINT large_id);
  void AddDeviceImage(UINT small_id, UINT large_id);
  void AddMiscImage(UINT small_id, UINT large_id);
  void AddLegendImage(UINT small_id, UINT large_id);
  void CreateImageLists();
  void BindControls();
  // The height of a caption's line in the captions' font.
  int CaptionHeight() const;

  // Selection helpers.
  void ClearVirtualDiskStates(UINT states);
  void DropHighlightUnit(const CString& unit);
  void SwitchOffDeviceHighlights();
  // The popup built from a fresh copy of the popup menu, shown and destroyed.
  void TrackPopup(long kind, CPoint at);
  void RemovePopupItems(CMenu& popup, long kind);
  void GreyVolumeShadowing(CMenu& popup);
  // A point of a control's client area (a click, a row) on the screen, where its popup opens.
  static CPoint ScreenPoint(const CWnd& control, POINT point);
  void SetViewMode(ViewMode mode);

  // Splitters.
  LRESULT OnSizeMessage(WPARAM, LPARAM);
  LRESULT OnButtonDown(WPARAM, LPARAM);
  LRESULT OnMouseMove(WPARAM, LPARAM);
  LRESULT OnButtonUp(WPARAM, LPARAM);
  void InvertBand(const CRect& band);

  void OnLargeIcons() { SetViewMode(kLargeIcons); }
  void OnSmallIcons() { SetViewMode(kSmallIcons); }
  void OnListMode() { SetViewMode(kList); }
  void OnDetails() { SetViewMode(kDetails); }
  void OnUpdateLargeIcons(CCmdUI* cmd_ui);
  void OnUpdateSmallIcons(CCmdUI* cmd_ui);
  void OnUpdateListMode(CCmdUI* cmd_ui);
  void OnUpdateDetails(CCmdUI* cmd_ui);
  void OnPhysicalClick(NMHDR* header, LRESULT* result);
  void OnPhysicalDblClick(NMHDR* header, LRESULT* result);
  void OnPhysicalRightClick(NMHDR* header, LRESULT* result);
  void OnPhysicalEvent3(NMHDR*, LRESULT* result) { *result = 0; }
  void OnPhysicalKeyUp(NMHDR* header, LRESULT* result);

  CListCtrl m_associationList;
  CListCtrl m_virtualDiskList;
  CPhysicalView m_physicalView;
  CViewPanes m_panes;

  CImageList m_virtualDiskSmall, m_virtualDiskLarge;
  CImageList m_associationSmall, m_associationLarge;
  CImageList m_deviceSmall, m_deviceLarge;
  CImageList m_miscSmall, m_miscLarge;
  CImageList m_legendSmall, m_legendLarge;
  CImageList m_legendStatus;
  CLegendDlg m_legend;

  // The unit and the association of the rows selected last.
  CString m_selectedUnit;
  CString m_selectedAssociation;
  PopupSelection m_popup;
  ViewMode m_viewMode = kLargeIcons;

  int m_lowerSplitter = CViewLayout::kInitialLower;
  int m_upperSplitter = CViewLayout::kInitialUpper;
  bool m_associationShown = false;
  bool m_draggingLower = false;
  bool m_draggingUpper = false;
  bool m_bandDrawn = false;
  CRect m_band;
  CRect m_previousBand;
};
