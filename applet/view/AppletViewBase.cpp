/*
 * Hosts a form with a virtual-disk list, an association list shown only when the subsystem model
 * has associations, and a physical device view, separated by horizontal splitter bars the user can
 * drag. Image lists are filled in the constructor; OnInitialUpdate binds the controls, attaches
 * the images, adds columns and lays everything out, and later size, activation and drag events lay
 * it out again. Clicks in any pane highlight related items in the others, using the model reached
 * through the view host's connection. Selections are remembered by unit or association name rather
 * than by row. Right-clicks record the clicked target in m_popup, prune a shared popup menu to
 * suit that target, and OnProperties later acts on the record.
 */
#include "applet/view/AppletViewBase.h"

#include <QCursor>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "connect/AppletSettings.h"
#include "applet/view/ViewHost.h"
#include "applet/view/VolumeShadowing.h"
#include "applet/view/ViewUpdater.h"
#include "link/ConnectionManager.h"
#include "model/Lookups.h"
#include "applet/resources/Resource.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/WindowWidget.h"
#include "platform/win/UiService.h"
#include "applet/physical/SlotCodes.h"

using namespace vrel::physical;

namespace {

// Mask colour passed with every bitmap added to the image lists, so pixels of this colour show as
// transparent.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kColumnWidth = 128;
// Horizontal extent in pixels of the drawn grooves and the drag band; it is fixed rather than
// taken from the client width.
constexpr int kBarLength = 2000;

// Unpacks client coordinates from a mouse message: low word is x, high word is y. Each is cast to
// short so positions left of or above the client keep their sign, e.g. a high word of 0xFFFE gives
// y = -2.
CPoint PointOf(LPARAM lparam) {
  return CPoint(static_cast<short>(LOWORD(static_cast<WPARAM>(lparam))), static_cast<short>(HIWORD(static_cast<WPARAM>(lparam))));
}

// Upper 16 bits of a slot code; for example 0x00050002 gives 5.
long SlotKind(long slot_code) { return (slot_code >> 16) & 0xFFFF; }
// A location packs a zero-based port in bits 8 to 15 and the target in the low byte; PortOf
// returns the port one-based. For example 0x0105 gives port 2 and target 5, matching the 1-based
// port loop in SwitchOffDeviceHighlights.
int PortOf(long location) { return static_cast<int>((location >> 8) & 0xFF) + 1; }
int TargetOf(long location) { return static_cast<int>(location & 0xFF); }

// The row last selected while it still is selected, else the first selected row, or -1.
int SelectedRow(const CListCtrl& list, int last_selected) {
  // last_selected is the row found from a remembered name, or -1 when the name is no longer
  // listed, in which case the first selected row is used.
  if (last_selected >= 0 && list.GetItemState(last_selected, LVIS_SELECTED)) return last_selected;
  return list.GetNextItem(-1, LVNI_SELECTED);
}

// Exact match on column 0 text. An empty name returns -1 at once, so it never matches a row whose
// label is empty.
int FindTextRow(const CListCtrl& list, const CString& text) {
  for (int row = 0; !text.IsEmpty() && row < list.GetItemCount(); ++row) {
    if (list.GetItemText(row, 0) == text) return row;
  }
  return -1;
}

}  // namespace

// The image lists are built before any window exists; OnInitialUpdate attaches them to the list
// controls later.
CAppletViewBase::CAppletViewBase(UINT template_id) : CFormView(template_id) {
  CreateImageLists();
}

// Images.

void CAppletViewBase::AddImages(CImageList& small, CImageList& large, UINT small_id, UINT large_id,
                                const char* small_text, const char* large_text) {
  // Pairs each list with its bitmap resource id and the error format, whose %i receives that id.
  const std::pair<CImageList*, std::pair<UINT, const char*>> images[] = {{&small, {small_id, small_text}},
                                                                         {&large, {large_id, large_text}}};
  for (const auto& [list, picture] : images) {
    CBitmap bitmap;
    // A bitmap that fails to load or add only raises a message box; the loop still goes on to the
    // other size.
    if (!bitmap.LoadBitmap(picture.first) || list->Add(&bitmap, kMagenta) < 0) {
      CString text;
      text.Format(picture.second, picture.first);
      vrel::Ui().MessageBox(nullptr, text.Str(), vessaview::kProgramCaption, MB_OK | MB_ICONEXCLAMATION);
    }
  }
}

// Each Add*Image call appends one 16x16 and one 32x32 image, so an image index means the same
// picture in a list's small-icon and large-icon modes.
void CAppletViewBase::AddVirtualDiskImage(UINT small_id, UINT large_id) {
  AddImages(m_virtualDiskSmall, m_virtualDiskLarge, small_id, large_id,
            "Error - Failed to load image into Virtual Device list 16x16 bitmap %i",
            "Error - Failed to load image into Virtual Device list 32x32 bitmap %i");
}

void CAppletViewBase::AddAssociationImage(UINT small_id, UINT large_id) {
  AddImages(m_associationSmall, m_associationLarge, small_id, large_id,
            "Error - Failed to load image into Association list 16x16 bitmap %i",
            "Error - Failed to load image into Association list 32x32 bitmap %i");
}

void CAppletViewBase::AddDeviceImage(UINT small_id, UINT large_id) {
  AddImages(m_deviceSmall, m_deviceLarge, small_id, large_id,
            "Error - Failed to load image into Physical Device list 16x16 bitmap %i",
            "Error - Failed to load image into Physical Device list 32x32 bitmap %i");
}

void CAppletViewBase::AddMiscImage(UINT small_id, UINT large_id) {
  AddImages(m_miscSmall, m_miscLarge, small_id, large_id, "Error - Failed to load image into misc. list 16x16 bitmap %i",
            "Error - Failed to load image into misc Device list 32x32 bitmap %i");
}

void CAppletViewBase::AddLegendImage(UINT small_id, UINT large_id) {
  AddImages(m_legendSmall, m_legendLarge, small_id, large_id, "Error - Failed to load image into legend list 16x16 bitmap %i",
            "Error - Failed to load image into legend Device list 32x32 bitmap %i");
}

void CAppletViewBase::CreateImageLists() {
  const std::pair<CImageList*, CImageList*> pairs[] = {{&m_virtualDiskSmall, &m_virtualDiskLarge},
                                                       {&m_associationSmall, &m_associationLarge},
                                                       {&m_deviceSmall, &m_deviceLarge},
                                                       {&m_miscSmall, &m_miscLarge},
                                                       {&m_legendSmall, &m_legendLarge}};
  // Initial capacities, in the order of pairs; every list grows one image at a time beyond them.
  const int initial[] = {24, 24, 5, 4, 4};
  for (std::size_t i = 0; i < std::size(pairs); ++i) {
    pairs[i].first->Create(16, 16, ILC_COLOR24 | ILC_MASK, initial[i], 1);
    pairs[i].second->Create(32, 32, ILC_COLOR24 | ILC_MASK, initial[i], 1);
  }
  // Status images for the legend use their own 20x14 size and are not paired with a large list.
  m_legendStatus.Create(20, 14, ILC_COLOR24 | ILC_MASK, 4, 1);

  // Virtual disks: a row per state, a column per storage kind.
  const UINT small_rows[] = {142, 146, 147, 134, 217};
  // Every large image in a row is paired with that row's single small image, so a virtual-disk
  // image index is row * 6 + column; e.g. row 2, column 3 is index 15, large bitmap 154 with small
  // bitmap 147.
  const UINT large_rows[][6] = {{140, 141, 138, 148, 143, 144},
                                {157, 159, 162, 161, 160, 145},
                                {150, 152, 155, 154, 153, 149},
                                {132, 135, 133, 139, 136, 137},
                                {218, 220, 219, 222, 221, 223}};
  for (int row = 0; row < 5; ++row) {
    for (UINT large : large_rows[row]) AddVirtualDiskImage(small_rows[row], large);
  }
  // The association list has a single image, at index 0.
  AddAssociationImage(344, 343);
  const UINT devices[][2] = {{167, 166}, {169, 168}, {165, 164}, {224, 226}, {307, 306}};
  for (const auto& pair : devices) AddDeviceImage(pair[0], pair[1]);
  const UINT misc[][2] = {{187, 188}, {191, 189}, {186, 192}, {193, 194}};
  for (const auto& pair : misc) AddMiscImage(pair[0], pair[1]);
  // Entries 5 to 9 repeat the device pairs in the same order, so legend index n + 5 shows device
  // image n.
  const UINT legend[][2] = {{142, 309}, {134, 311}, {147, 312}, {146, 313}, {217, 314}, {167, 166},
                            {169, 168}, {165, 164}, {224, 226}, {307, 306}, {323, 323}, {322, 322}};
  for (const auto& pair : legend) AddLegendImage(pair[0], pair[1]);
  // Unlike AddImages, a bitmap that fails to load is skipped with no message, and each later
  // status image then takes the next free index.
  for (UINT id : {200u, 201u, 203u, 205u, 207u, 209u, 225u, 227u, 228u}) {
    CBitmap bitmap;
    if (bitmap.LoadBitmap(id)) m_legendStatus.Add(&bitmap, kMagenta);
  }
}

// Set-up.

void CAppletViewBase::BindControls() {
  // The m_hWnd checks let BindControls run more than once without subclassing a control twice; the
  // panes are rebound on every call.
  if (!m_virtualDiskList.m_hWnd) m_virtualDiskList.SubclassDlgItem(vessaview::IDC_VIRTUAL_DISK_LIST, this);
  if (!m_associationList.m_hWnd) m_associationList.SubclassDlgItem(vessaview::IDC_ASSOCIATION_LIST, this);
  if (!m_physicalView.m_hWnd) m_physicalView.SubclassDlgItem(vessaview::IDC_PHYSICAL_VIEW, this);
  // m_panes holds both lists, the three caption windows and the physical view; layout captions and
  // unit-to-row lookups go through it.
  m_panes.Bind(&m_virtualDiskList, &m_associationList, GetDlgItem(vessaview::IDC_VIRTUAL_DISK_CAPTION),
               GetDlgItem(vessaview::IDC_ASSOCIATION_CAPTION), GetDlgItem(vessaview::IDC_DEVICE_CAPTION), &m_physicalView);
}

void CAppletViewBase::OnInitialUpdate() {
  // The base call must come first so the dialog's controls exist before they are subclassed.
  CFormView::OnInitialUpdate();
  BindControls();
  m_virtualDiskList.SetImageList(&m_virtualDiskSmall, LVSIL_SMALL);
  m_virtualDiskList.SetImageList(&m_virtualDiskLarge, LVSIL_NORMAL);
  m_associationList.SetImageList(&m_associationSmall, LVSIL_SMALL);
  m_associationList.SetImageList(&m_associationLarge, LVSIL_NORMAL);
  // column advances only after both lists got the heading, so both lists receive columns 0 to 3
  // with the same headings.
  int column = 0;
  for (const char* heading : {"Name", "State", "Capacity", "RAID Level"}) {
    m_virtualDiskList.InsertColumn(column, heading, LVCFMT_LEFT, kColumnWidth);
    m_associationList.InsertColumn(column++, heading, LVCFMT_LEFT, kColumnWidth);
  }
  CAppletSettings* app = AppletSettings();
  // The views are refreshed here only when settings exist and the applet is not embedded, and only
  // if a model is already available.
  if (app && !app->IsEmbedded()) {
    CViewUpdater updater;
    // A cabinet view reads the physical definition file; any other view reads the grid definition
    // file.
    updater.SetDefinitionFile(app->IsCabinetView() ? app->GetPhysicalDefinitionFile() : app->GetGridDefinitionFile());
    if (CSubsystemRecord* model = Model()) updater.RefreshViews(model);
  }
  LayoutControls();
}

// Walks view host, connection, subsystem record; a missing link at any step yields null.
CSubsystemRecord* CAppletViewBase::Model() const {
  CViewHost* host = GetViewHost();
  CConnectionManager* connection = host ? host->GetConnection() : nullptr;
  return connection ? connection->GetSubsystemRecord() : nullptr;
}

// Layout and splitters.

void CAppletViewBase::LayoutControls() {
  // Without the Qt widget there is nothing to place, and CaptionHeight needs a widget for its
  // font.
  if (!GetWidget()) return;
  CSubsystemRecord* model = Model();
  // Recomputed on every layout so the association pane appears or vanishes as the model gains or
  // loses associations; OnDraw and the mouse handlers read this flag.
  m_associationShown = model && model->associations.GetCount() > 0;
  CRect client;
  GetClientRect(&client);
  // The rectangles follow from the client size, both splitter positions, whether the association
  // pane is shown, and the caption text height.
  const CViewLayout layout = CViewLayout::Compute(client.Width(), client.Height(), m_lowerSplitter, m_upperSplitter,
                                                  m_associationShown, CaptionHeight());
  auto place = [](CWnd* window, const CRect& rect) {
    if (window && window->m_hWnd) window->MoveWindow(&rect);
  };
  CWnd* association_caption = m_panes.AssociationCaption();
  // A hidden association pane is not moved, so it keeps its old rectangle until shown again.
  for (CWnd* window : {static_cast<CWnd*>(&m_associationList), association_caption}) {
    if (window && window->m_hWnd) window->ShowWindow(m_associationShown ? SW_SHOW : SW_HIDE);
  }
  if (m_associationShown) {
    place(&m_associationList, layout.association_list);
    place(association_caption, layout.association_caption);
  }
  place(&m_virtualDiskList, layout.virtual_disk_list);
  place(m_panes.VirtualDiskCaption(), layout.virtual_disk_caption);
  place(&m_physicalView, layout.physical_view);
  place(m_panes.DeviceCaption(), layout.device_caption);
}

int CAppletViewBase::CaptionHeight() const {
  const CWnd* caption = m_panes.VirtualDiskCaption();
  // Uses the virtual-disk caption's font when that caption has a widget, else the view's own;
  // LayoutControls has already returned when the view has no widget, so shown is non-null here.
  const QWidget* shown = caption && caption->GetWidget() ? caption->GetWidget() : GetWidget();
  return QFontMetrics(shown->font()).height();
}

LRESULT CAppletViewBase::OnSizeMessage(WPARAM, LPARAM) {
  LayoutControls();
  return 0;
}

void CAppletViewBase::OnActivateView(BOOL activate, CView* activated, CView* deactivated) {
  CFormView::OnActivateView(activate, activated, deactivated);
  // The toolbar is shown only on activation, but the layout is refreshed on deactivation too.
  if (CViewHost* host = GetViewHost(); host && activate) host->ShowToolbar();
  LayoutControls();
}

void CAppletViewBase::OnDraw(CDC* dc) {
  QPainter* painter = dc ? dc->Painter() : nullptr;
  if (painter) {
    // Each bar is a groove: grey and white above, grey and black below.
    auto groove = [&](int y) {
      // The groove spans four pixel rows around the bar, leaving three untouched rows in the
      // middle; a bar at y = 200 paints rows 197, 198, 202 and 203.
      const std::pair<int, QColor> lines[] = {{y - 3, QColor(128, 128, 128)}, {y - 2, Qt::white},
                                              {y + 2, QColor(128, 128, 128)}, {y + 3, Qt::black}};
      for (const auto& [line_y, colour] : lines) {
        painter->setPen(colour);
        painter->drawLine(0, line_y, kBarLength, line_y);
      }
    };
    groove(m_lowerSplitter);
    if (m_associationShown) groove(m_upperSplitter);
    if (m_bandDrawn) {
      // XOR with white inverts the pixels under the drag band, so painting the same rectangle
      // twice restores them; the mode is reset so later painting is unaffected.
      painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      painter->fillRect(QRect(m_band.left, m_band.top, m_band.Width(), m_band.Height()), Qt::white);
      painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
  }
  // Reapplies the list style on every paint; see SetVirtualDiskListStyle for what that costs.
  SetViewMode(m_viewMode);
}

void CAppletViewBase::InvertBand(const CRect& band) {
  // An empty rectangle turns the band off; the whole view is invalidated so the old band position
  // is repainted too.
  m_previousBand = m_band;
  m_band = band;
  m_bandDrawn = !band.IsRectEmpty();
  Invalidate();
}

LRESULT CAppletViewBase::OnButtonDown(WPARAM, LPARAM lparam) {
  const CPoint at = PointOf(lparam);
  // When the pointer is near both bars the lower one wins; the upper bar can only be grabbed while
  // the association pane is shown.
  m_draggingLower = CViewLayout::NearBar(at.y, m_lowerSplitter);
  m_draggingUpper = !m_draggingLower && m_associationShown && CViewLayout::NearBar(at.y, m_upperSplitter);
  return 0;
}

LRESULT CAppletViewBase::OnMouseMove(WPARAM, LPARAM lparam) {
  const CPoint at = PointOf(lparam);
  const bool over_bar =
      CViewLayout::NearBar(at.y, m_lowerSplitter) || (m_associationShown && CViewLayout::NearBar(at.y, m_upperSplitter));
  const bool dragging = m_draggingLower || m_draggingUpper;
  // The vertical-resize cursor stays while dragging, even if the pointer leaves the bar's
  // neighbourhood.
  if (QWidget* widget = GetWidget()) widget->setCursor(over_bar || dragging ? Qt::SizeVerCursor : Qt::ArrowCursor);
  // The band is six pixels tall, centred on the pointer, and moves with every mouse move during a
  // drag.
  if (dragging) InvertBand(CRect(0, at.y - 3, kBarLength, at.y + 3));
  return 0;
}

LRESULT CAppletViewBase::OnButtonUp(WPARAM, LPARAM lparam) {
  if (!m_draggingLower && !m_draggingUpper) return 0;
  const CPoint at = PointOf(lparam);
  CRect client;
  GetClientRect(&client);
  // The lower bar's new position depends on the upper bar, pane visibility and client height; the
  // upper bar's depends only on the lower bar.
  if (m_draggingLower) {
    m_lowerSplitter = CViewLayout::DropLower(at.y, m_upperSplitter, m_associationShown, client.Height());
  } else {
    m_upperSplitter = CViewLayout::DropUpper(at.y, m_lowerSplitter);
  }
  // Flags are cleared first so later mouse moves neither draw a band nor keep the resize cursor.
  m_draggingLower = m_draggingUpper = false;
  InvertBand(CRect());
  LayoutControls();
  Invalidate();
  return 0;
}

// View modes.

void CAppletViewBase::SetVirtualDiskListStyle(DWORD style) {
  // Does nothing until the list control has been bound.
  if (!m_virtualDiskList.m_hWnd) return;
  // Only the view-type bits are compared, so other style bits are untouched and the style is not
  // reset when the mode is unchanged; the rearrange runs on every call.
  if ((m_virtualDiskList.GetStyle() & LVS_TYPEMASK) != style) m_virtualDiskList.ModifyStyle(LVS_TYPEMASK, style);
  m_virtualDiskList.Arrange(LVA_ALIGNLEFT);
  if (m_associationList.m_hWnd) m_associationList.Arrange(LVA_ALIGNLEFT);
}

void CAppletViewBase::SetViewMode(ViewMode mode) {
  m_viewMode = mode;
  // mode is used directly as an index, so its value must lie in 0 to 3 in the order of this array.
  static const DWORD kStyles[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
  SetVirtualDiskListStyle(kStyles[mode]);
}

// Each handler checks its menu item only when it names the current mode, so at most one of the
// four is checked.
void CAppletViewBase::OnUpdateLargeIcons(CCmdUI* cmd_ui) { cmd_ui->SetCheck(m_viewMode == kLargeIcons); }
void CAppletViewBase::OnUpdateSmallIcons(CCmdUI* cmd_ui) { cmd_ui->SetCheck(m_viewMode == kSmallIcons); }
void CAppletViewBase::OnUpdateListMode(CCmdUI* cmd_ui) { cmd_ui->SetCheck(m_viewMode == kList); }
void CAppletViewBase::OnUpdateDetails(CCmdUI* cmd_ui) { cmd_ui->SetCheck(m_viewMode == kDetails); }

// Selection and highlighting.

void CAppletViewBase::ClearVirtualDiskStates(UINT states) {
  // Item -1 applies the change to every row; only the bits in states are cleared.
  if (m_virtualDiskList.m_hWnd) m_virtualDiskList.SetItemState(-1, 0, states);
}

// Units not listed are ignored; a listed unit is drop-highlighted together with its association.
void CAppletViewBase::DropHighlightUnit(const CString& unit) {
  const int row = m_panes.FindUnitRow(unit);
  if (row < 0) return;
  m_virtualDiskList.SetItemState(row, LVIS_DROPHILITED, LVIS_DROPHILITED);
  HighlightAssociationOfUnit(unit);
}

void CAppletViewBase::SwitchOffDeviceHighlights() {
  // Ports run 1-based and targets 0-based, the same ranges PortOf and TargetOf produce, and both
  // controllers are cleared as well.
  for (int port = 1; port <= kPorts; ++port) {
    for (int target = 0; target < kTargets; ++target) {
      m_physicalView.SetHighlight(DeviceLocation(port, target), 0);
    }
  }
  m_physicalView.SetHighlight(kBottomController, 0);
  m_physicalView.SetHighlight(kTopController, 0);
}

// A row that becomes selected is remembered by its unit or association: a refill moves the
// rows, and a highlighted row is not a selected one.
void CAppletViewBase::OnVirtualDiskItemChanged(NMHDR* header, LRESULT* result) {
  auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  // Only changes that set the selected state are recorded; a deselection leaves the remembered
  // unit as it was.
  if ((change->uNewState & LVIS_SELECTED) && (change->uChanged & LVIF_STATE)) {
    m_selectedUnit = m_panes.RowUnit(change->iItem);
  }
  *result = 0;
}

void CAppletViewBase::OnAssociationItemChanged(NMHDR* header, LRESULT* result) {
  auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  if ((change->uNewState & LVIS_SELECTED) && (change->uChanged & LVIF_STATE)) {
    // Associations are remembered by their column 0 text, which GetSelectedAssociation searches
    // for later.
    m_selectedAssociation = m_associationList.GetItemText(change->iItem, 0);
  }
  *result = 0;
}

int CAppletViewBase::GetSelectedVirtualDisk() const {
  // The remembered unit is mapped to its current row, so the answer survives a refill that moved
  // the rows.
  return SelectedRow(m_virtualDiskList, m_panes.FindUnitRow(m_selectedUnit));
}

int CAppletViewBase::GetSelectedAssociation() const {
  return SelectedRow(m_associationList, FindTextRow(m_associationList, m_selectedAssociation));
}

void CAppletViewBase::OnVirtualDiskClick(NMHDR*, LRESULT* result) {
  *result = 0;
  CSubsystemRecord* model = Model();
  const int row = GetSelectedVirtualDisk();
  // With no model or no selection the click changes nothing.
  if (!model || row < 0) return;
  ClearVirtualDiskStates(LVIS_DROPHILITED);
  const CString unit = m_panes.RowUnit(row);
  HighlightAssociationOfUnit(unit);
  CViewUpdater updater;
  updater.HighlightMembers(unit, model, TRUE);
  // Removes the drop highlight from the clicked row itself, whatever the earlier steps left on it,
  // so only related rows stay drop-highlighted.
  m_virtualDiskList.SetItemState(row, 0, LVIS_DROPHILITED);
}

void CAppletViewBase::HighlightAssociationOfUnit(const CString& unit) {
  CSubsystemRecord* model = Model();
  // Nothing happens while the association pane is hidden.
  if (!m_associationShown || !model) return;
  const int index = FindUnit(model, unit);
  const CRemoteCopySetRecord* set = model->RemoteCopySet(FindRemoteCopySetOfUnit(model, index));
  // A unit that is unknown or outside any remote copy set clears the drop highlight from every
  // association row.
  if (index < 0 || !set) {
    m_associationList.SetItemState(-1, 0, LVIS_DROPHILITED);
    return;
  }
  // The set's used-by value names its association; that association's name is then looked up among
  // the list rows.
  const CAssociation* association = model->associations.Lookup(set->Value(CRemoteCopySetRecord::kUsedBy));
  if (!association) return;
  LVFINDINFO find;
  find.flags = LVFI_STRING;
  find.psz = association->Value(CAssociation::kName);
  const int row = m_associationList.FindItem(&find);
  if (row >= 0) m_associationList.SetItemState(row, LVIS_DROPHILITED, LVIS_DROPHILITED);
}

void CAppletViewBase::HighlightUnitsAboveSet(const CString& set_name) {
  CSubsystemRecord* model = Model();
  int type = 0, state = 0;
  // The type and state outputs of GetStoragesetType are not used here.
  const CStoragesetRecord* set = model ? model->Storageset(GetStoragesetType(model, set_name, type, state)) : nullptr;
  // Only the first unit in the set's used-by list is highlighted.
  if (set) DropHighlightUnit(ListEntry(set->used_by, 0));
}

void CAppletViewBase::OnDeviceViewClick(long location, long slot_code) {
  CSubsystemRecord* model = Model();
  // Every click starts by clearing all device and controller highlights.
  SwitchOffDeviceHighlights();
  // A good or failed controller is highlighted alone and clears selection and drop highlight from
  // the virtual-disk list.
  if (slot_code == SlotCode(kControllerSlot, kStateGood) || slot_code == SlotCode(kControllerSlot, kStateFailed)) {
    m_physicalView.SetHighlight(location, 1);
    ClearVirtualDiskStates(LVIS_SELECTED | LVIS_DROPHILITED);
    return;
  }
  // The range test accepts every device slot code from failed to spare inclusive; any other slot,
  // such as an empty one, ends the click after the highlights were cleared.
  const bool device = slot_code == SlotCode(kDeviceSlot, kStateGood) ||
                      (slot_code >= SlotCode(kDeviceSlot, kStateFailed) && slot_code <= SlotCode(kDeviceSlot, kStateSpare));
  if (!device) return;
  m_physicalView.SetHighlight(location, 1);
  ClearVirtualDiskStates(LVIS_SELECTED | LVIS_DROPHILITED);
  const CDeviceRecord* d = model ? model->Device(FindDeviceByPortTarget(model, PortOf(location), TargetOf(location))) : nullptr;
  // A device with no record or a used-by count of "0" is highlighted with nothing else.
  if (!d || d->Value(CDeviceRecord::kUsedByNum) == "0") return;
  const CString holder = ListEntry(d->used_by, 0);
  // These two holders are not storagesets, so nothing further is highlighted.
  if (holder == "FAILEDSET" || holder == "SPARESET") return;
  int type = 0, state = 0;
  CStoragesetRecord* set = model->Storageset(GetStoragesetType(model, holder, type, state));
  auto highlight_users = [&](const CPairList& users, const CFieldPair& count) {
    for (int i = 0; i < ListCount(count, users); ++i) DropHighlightUnit(ListEntry(users, i));
  };
  // When the holder is not a storageset, the device's users are taken to be units and each is
  // drop-highlighted.
  if (!set) {
    highlight_users(d->used_by, d->Pair(CDeviceRecord::kUsedByNum));
    return;
  }
  // A mirrorset's user is either a listed unit, highlighted directly, or another set, whose first
  // unit is highlighted.
  if (set->Value(CStoragesetRecord::kType) == "mirrorset") {
    for (int i = 0; i < ListCount(set->Pair(CStoragesetRecord::kUsedByNum), set->used_by); ++i) {
      const CString user = ListEntry(set->used_by, i);
      if (m_panes.FindUnitRow(user) >= 0) {
        DropHighlightUnit(user);
      } else {
        HighlightUnitsAboveSet(user);
      }
    }
    return;
  }
  // A group with no users is reported in a message box naming the device and the group.
  if (set->Value(CStoragesetRecord::kUsedByNum) == "0") {
    CString text;
    text.Format("No Virtual Disks associated with this device.\nHowever %s it is part of device group %s.",
                d->Value(CDeviceRecord::kNameStart).GetString(), set->Value(CStoragesetRecord::kNameStart).GetString());
    vrel::Ui().MessageBox(m_hWnd, text.Str(), vessaview::kProgramCaption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  int outer_type = 0;
  // Looks one level up: the set's first user, treated as a storageset.
  const CStoragesetRecord* outer =
      model->Storageset(GetStoragesetType(model, ListEntry(set->used_by, 0), outer_type, state));
  // If that user is not a storageset, the set's users are units; a RAID 1+0 parent highlights all
  // its users; any other parent highlights only its first user.
  if (!outer) {
    highlight_users(set->used_by, set->Pair(CStoragesetRecord::kUsedByNum));
  } else if (outer_type == StorageType::kRaid10) {
    highlight_users(outer->used_by, outer->Pair(CStoragesetRecord::kUsedByNum));
  } else {
    DropHighlightUnit(ListEntry(outer->used_by, 0));
  }
}

void CAppletViewBase::OnAssociationClick(NMHDR*, LRESULT* result) {
  *result = 0;
  CSubsystemRecord* model = Model();
  const int selected = GetSelectedAssociation();
  if (!model || selected < 0) return;
  ClearVirtualDiskStates(LVIS_DROPHILITED);
  // The selected row's column 0 text is the association's key in the model.
  const CAssociation* association = model->associations.Lookup(m_associationList.GetItemText(selected, 0));
  if (!association) return;
  // Device highlights are switched off once before the loop, not per member, so each member's
  // devices can be highlighted in turn.
  SwitchOffDeviceHighlights();
  CViewUpdater updater;
  for (const auto& member : association->members) {
    // Each member name is mapped to the unit of its remote copy set; units not in the list are
    // skipped.
    const CString unit = GetRemoteCopySetUnit(model, member->name.value);
    const int row = m_panes.FindUnitRow(unit);
    if (row < 0) continue;
    m_virtualDiskList.SetItemState(row, LVIS_DROPHILITED, LVIS_DROPHILITED);
    updater.HighlightMembers(unit, model, FALSE);
  }
}

// Double clicks, keys and popups.

void CAppletViewBase::OnVirtualDiskDblClk(NMHDR*, LRESULT* result) {
  *result = 0;
  const int row = GetSelectedVirtualDisk();
  // Properties open only when the row's first column has text.
  if (!m_virtualDiskList.GetItemText(row, 0).IsEmpty()) ShowVirtualDiskProperties(m_panes.RowUnit(row));
}

void CAppletViewBase::OnAssociationDblClk(NMHDR*, LRESULT* result) {
  *result = 0;
  const CString name = m_associationList.GetItemText(GetSelectedAssociation(), 0);
  if (!name.IsEmpty()) ShowAssociationProperties(name);
}

void CAppletViewBase::OnVirtualDiskKeyDown(NMHDR* header, LRESULT* result) {
  *result = 0;
  // Delete on the virtual-disk list deletes the selection; on the association list it deletes
  // associations instead.
  if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_DELETE) DeleteSelected();
}

void CAppletViewBase::OnAssociationKeyDown(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_DELETE) DeleteAssociations();
}

void CAppletViewBase::OnDeviceViewDblClick(long location, long slot_code) {
  const long kind = SlotKind(slot_code);
  // Double-clicks open properties for non-empty slots of kind 5 or kind 1 only; other kinds are
  // ignored.
  if (kind == 5 && slot_code != SlotCode(kControllerSlot, kStateEmpty)) ShowControllerProperties();
  if (kind == 1 && slot_code != SlotCode(kDeviceSlot, kStateEmpty)) ShowDeviceProperties(PortOf(location), TargetOf(location));
}

// The shift state is ignored.
void CAppletViewBase::OnDeviceViewKeyUp(short& key_code, short) {
  if (key_code == VK_DELETE) DeleteSelected();
}

// Converts control client coordinates to the screen coordinates TrackPopupMenu expects.
CPoint CAppletViewBase::ScreenPoint(const CWnd& control, POINT point) {
  control.ClientToScreen(&point);
  return CPoint(point);
}

void CAppletViewBase::OnDeviceViewRightClick(long location, long slot_code, long x, long y) {
  const long kind = SlotKind(slot_code);
  if (kind == 1) {
    // A right-click on an occupied device first does everything a left-click does, so the
    // highlights match the menu's target.
    if (m_physicalView.GetSlotState(location) != SlotCode(kDeviceSlot, kStateEmpty)) OnDeviceViewClick(location, slot_code);
    // Port and target are recorded so commands chosen from the menu know which device they apply
    // to.
    m_popup = PopupSelection{kDevicePopup, PortOf(location), TargetOf(location), CString(), CPoint(x, y)};
    TrackPopup(kDevicePopup, ScreenPoint(m_physicalView, CPoint(static_cast<int>(x), static_cast<int>(y))));
  } else if (slot_code == SlotCode(kControllerSlot, kStateGood) || slot_code == SlotCode(kControllerSlot, kStateFailed)) {
    m_popup = PopupSelection{kControllerPopup, 0, 0, CString(), CPoint(x, y)};
    TrackPopup(kControllerPopup, ScreenPoint(m_physicalView, CPoint(static_cast<int>(x), static_cast<int>(y))));
  }
}

void CAppletViewBase::OnVirtualDiskRightClick(NMHDR* header, LRESULT* result) {
  // Runs the left-click handling first so the highlights match the row the menu is for.
  OnVirtualDiskClick(header, result);
  *result = 0;
  const int selected = GetSelectedVirtualDisk();
  if (selected < 0) return;
  POINT row{};
  // The menu is anchored at the selected row's position, not at the mouse.
  m_virtualDiskList.GetItemPosition(selected, &row);
  m_popup = PopupSelection{kVirtualDiskPopup, 0, 0, m_panes.RowUnit(selected), CPoint(row)};
  TrackPopup(kVirtualDiskPopup, ScreenPoint(m_virtualDiskList, row));
}

void CAppletViewBase::OnAssociationRightClick(NMHDR* header, LRESULT* result) {
  OnAssociationClick(header, result);
  *result = 0;
  const int selected = GetSelectedAssociation();
  if (selected < 0) return;
  POINT row{};
  m_associationList.GetItemPosition(selected, &row);
  m_popup = PopupSelection{kAssociationPopup, 0, 0, m_associationList.GetItemText(selected, 0), CPoint(row)};
  TrackPopup(kAssociationPopup, ScreenPoint(m_associationList, row));
}

// Non-separator items are kept by command id and separators by their order; the device menu keeps
// both separators, the virtual-disk menu only the second, and every other kind just Properties
// with no separators.
void CAppletViewBase::RemovePopupItems(CMenu& popup, long kind) {
  // The items each popup keeps; the separators by their place (the first follows
  // "&Remove Spare", the second "&Locate").
  std::vector<UINT> keep;
  bool first_separator = false, second_separator = false;
  switch (kind) {
    case kDevicePopup:
      keep = {vessaview::ID_POPUP_MAKE_SPARE, vessaview::ID_POPUP_REMOVE_SPARE, vessaview::ID_LOCATE, vessaview::ID_PROPERTIES};
      first_separator = second_separator = true;
      break;
    case kVirtualDiskPopup: {
      keep = {vessaview::ID_LOCATE, vessaview::ID_PROPERTIES, vessaview::ID_ENABLE_VOLUME_SHADOWING, vessaview::ID_DISABLE_VOLUME_SHADOWING};
      CSubsystemRecord* model = Model();
      // Move Initiator is offered only for a unit in a remote copy set; snapshot and expand depend
      // on MayCreateSnapshot and MayExpand.
      if (IsUnitInRemoteCopySet(model, FindUnit(model, m_popup.name))) keep.push_back(vessaview::ID_MOVE_INITIATOR);
      if (MayCreateSnapshot()) keep.push_back(vessaview::ID_CREATE_SNAPSHOT);
      if (MayExpand()) keep.push_back(vessaview::ID_EXPAND);
      second_separator = true;
      break;
    }
    default:
      keep = {vessaview::ID_PROPERTIES};
      break;
  }
  int separators_seen = 0;
  std::vector<UINT> unwanted;
  for (int position = 0; position < static_cast<int>(popup.GetMenuItemCount()); ++position) {
    const UINT id = popup.GetMenuItemID(position);
    bool kept = false;
    // A separator reports id 0, so separators are counted by position instead of matched against
    // keep.
    if (id == 0) {
      ++separators_seen;
      kept = separators_seen == 1 ? first_separator : second_separator;
    } else {
      kept = std::find(keep.begin(), keep.end(), id) != keep.end();
    }
    if (!kept) unwanted.push_back(static_cast<UINT>(position));
  }
  // Deleting in reverse order keeps the positions still to delete valid; unwanted positions 1 and
  // 3 are removed as 3, then 1.
  for (auto it = unwanted.rbegin(); it != unwanted.rend(); ++it) popup.DeleteMenu(*it, MF_BYPOSITION);
}

void CAppletViewBase::GreyVolumeShadowing(CMenu& popup) {
  CSubsystemRecord* model = Model();
  CViewHost* host = GetViewHost();
  const CString* value =
      ShadowingValueIfSwitchable(model, host ? host->GetConnection() : nullptr, FindUnit(model, m_popup.name));
  // Both items are greyed without a value. "not specified" greys only Disable; "not active" or
  // "active" greys only Enable; any other value leaves both enabled. Comparisons ignore case.
  const bool grey_disable = !value || value->EqualsNoCase("not specified");
  const bool grey_enable = !value || value->EqualsNoCase("not active") || value->EqualsNoCase("active");
  popup.EnableMenuItem(vessaview::ID_ENABLE_VOLUME_SHADOWING, MF_BYCOMMAND | (grey_enable ? MF_GRAYED | MF_DISABLED : MF_ENABLED));
  popup.EnableMenuItem(vessaview::ID_DISABLE_VOLUME_SHADOWING, MF_BYCOMMAND | (grey_disable ? MF_GRAYED | MF_DISABLED : MF_ENABLED));
}

void CAppletViewBase::TrackPopup(long kind, CPoint at) {
  CMenu menu;
  if (!menu.LoadMenu(vessaview::IDR_POPUP_MENU)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  RemovePopupItems(*popup, kind);
  if (kind == kVirtualDiskPopup) GreyVolumeShadowing(*popup);
  // Commands chosen from the menu arrive through the message map; ID_PROPERTIES reaches
  // OnProperties, which reads the m_popup set before this call.
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
  menu.DestroyMenu();
}

void CAppletViewBase::OnProperties() {
  // Acts on whatever the last right-click recorded; a virtual-disk entry with no unit name does
  // nothing.
  switch (m_popup.kind) {
    case kControllerPopup:
      ShowControllerProperties();
      break;
    case kDevicePopup:
      ShowDeviceProperties(m_popup.port, m_popup.target);
      break;
    case kVirtualDiskPopup:
      if (!m_popup.name.IsEmpty()) ShowVirtualDiskProperties(m_popup.name);
      break;
    case kAssociationPopup:
      ShowAssociationProperties(m_popup.name);
      break;
    default:
      break;
  }
}

// The physical view's events as notifications.

void CAppletViewBase::OnPhysicalClick(NMHDR* header, LRESULT* result) {
  auto* event = reinterpret_cast<NMPHYSICALVIEW*>(header);
  // The notification carries the same location and slot code the direct handler takes.
  OnDeviceViewClick(event->location, event->slot_code);
  *result = 0;
}

void CAppletViewBase::OnPhysicalDblClick(NMHDR* header, LRESULT* result) {
  auto* event = reinterpret_cast<NMPHYSICALVIEW*>(header);
  OnDeviceViewDblClick(event->location, event->slot_code);
  *result = 0;
}

void CAppletViewBase::OnPhysicalRightClick(NMHDR* header, LRESULT* result) {
  auto* event = reinterpret_cast<NMPHYSICALVIEW*>(header);
  OnDeviceViewRightClick(event->location, event->slot_code, event->x, event->y);
  *result = 0;
}

void CAppletViewBase::OnPhysicalKeyUp(NMHDR* header, LRESULT* result) {
  auto* event = reinterpret_cast<NMPHYSICALVIEWKEY*>(header);
  // A missing key code pointer is skipped; the key code itself is passed on by reference.
  if (event->key_code) OnDeviceViewKeyUp(*event->key_code, event->shift);
  *result = 0;
}

const vrel::ui::MessageMap& CAppletViewBase::GetMessageMap() const {
  using namespace vrel::ui;
  using V = CAppletViewBase;
  constexpr UINT kDisks = vessaview::IDC_VIRTUAL_DISK_LIST;
  constexpr UINT kAssociations = vessaview::IDC_ASSOCIATION_LIST;
  constexpr UINT kPhysical = vessaview::IDC_PHYSICAL_VIEW;
  // Built once on first call and chained to CFormView's map, so any message not listed here goes
  // to the base form view.
  static const MessageMap map(&CFormView::GetMessageMap(),
                              {
                                  on::Message(WM_SIZE, &V::OnSizeMessage),
                                  on::Message(WM_LBUTTONDOWN, &V::OnButtonDown),
                                  on::Message(WM_MOUSEMOVE, &V::OnMouseMove),
                                  on::Message(WM_LBUTTONUP, &V::OnButtonUp),
                                  on::Notify(LVN_ITEMCHANGED, kDisks, &V::OnVirtualDiskItemChanged),
                                  on::Notify(NM_CLICK, kDisks, &V::OnVirtualDiskClick),
                                  on::Notify(NM_RCLICK, kDisks, &V::OnVirtualDiskRightClick),
                                  on::Notify(NM_DBLCLK, kDisks, &V::OnVirtualDiskDblClk),
                                  on::Notify(LVN_KEYDOWN, kDisks, &V::OnVirtualDiskKeyDown),
                                  on::Notify(LVN_ITEMCHANGED, kAssociations, &V::OnAssociationItemChanged),
                                  on::Notify(NM_CLICK, kAssociations, &V::OnAssociationClick),
                                  on::Notify(NM_RCLICK, kAssociations, &V::OnAssociationRightClick),
                                  on::Notify(NM_DBLCLK, kAssociations, &V::OnAssociationDblClk),
                                  on::Notify(LVN_KEYDOWN, kAssociations, &V::OnAssociationKeyDown),
                                  on::Notify(PVN_CLICK, kPhysical, &V::OnPhysicalClick),
                                  on::Notify(PVN_DBLCLICK, kPhysical, &V::OnPhysicalDblClick),
                                  on::Notify(PVN_EVENT3, kPhysical, &V::OnPhysicalEvent3),
                                  on::Notify(PVN_RCLICK, kPhysical, &V::OnPhysicalRightClick),
                                  on::Notify(PVN_KEYUP, kPhysical, &V::OnPhysicalKeyUp),
                                  on::Command(vessaview::ID_PROPERTIES, &V::OnProperties),
                                  on::Command(vessaview::ID_VIEW_LARGE_ICONS, &V::OnLargeIcons),
                                  on::Command(vessaview::ID_VIEW_SMALL_ICONS, &V::OnSmallIcons),
                                  on::Command(vessaview::ID_VIEW_LIST, &V::OnListMode),
                                  on::Command(vessaview::ID_VIEW_DETAILS, &V::OnDetails),
                                  on::UpdateUi(vessaview::ID_VIEW_LARGE_ICONS, &V::OnUpdateLargeIcons),
                                  on::UpdateUi(vessaview::ID_VIEW_SMALL_ICONS, &V::OnUpdateSmallIcons),
                                  on::UpdateUi(vessaview::ID_VIEW_LIST, &V::OnUpdateListMode),
                                  on::UpdateUi(vessaview::ID_VIEW_DETAILS, &V::OnUpdateDetails),
                              });
  return map;
}
