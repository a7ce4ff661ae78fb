/*
 * Builds the frame's QToolBar and QStatusBar, and maps toolbar indexes onto actions and status
 * indexes onto PaneWidget children. LoadToolBar makes one action per template command, cuts its
 * picture from the bitmap strip and sends WM_COMMAND to the parent frame when the action is
 * triggered; UpdateCommandUi runs DoUpdate for each action. SetIndicators rebuilds the panes, and
 * every pane call finds a pane by its position among the bar's direct PaneWidget children.
 * Owner-drawn panes call back into CStatusBar::DrawItem with a CDC over a QPainter.
 */
#include "platform/ui/ControlBars.h"

#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>

#include "platform/ui/CmdUI.h"
#include "platform/ui/Frame.h"
#include "platform/ui/QtText.h"
#include "platform/ui/ResourceSet.h"

namespace vrel::ui {

namespace {

QMainWindow* MainWindowOf(CWnd* parent) {
  return parent ? qobject_cast<QMainWindow*>(parent->GetWidget()) : nullptr;
}

QPixmap ButtonImage(const QPixmap& strip, int index, int width) {
  // The picture index counts only non-separator buttons. A missing strip, or one too narrow for
  // the index, gives a null pixmap and so a text-only button; for example, width 16 and index 3
  // need a strip at least 64 wide.
  if (strip.isNull() || (index + 1) * width > strip.width()) return QPixmap();
  QPixmap image = strip.copy(index * width, 0, width, strip.height());
  // Magenta is transparent.
  image.setMask(image.createMaskFromColor(QColor(255, 0, 255)));
  return image;
}

// A status pane: its text, or its owner's drawing when owner-drawn.
class PaneWidget : public QLabel {
 public:
  PaneWidget(CStatusBar& bar, UINT id) : id_(id), bar_(bar) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
  }
  UINT id_;
  UINT style_ = SBPS_NORMAL;

 protected:
  void paintEvent(QPaintEvent* event) override {
    // Other panes paint as plain labels; an owner-drawn pane gets its frame, then the owner's
    // drawing clipped to the inside.
    if (!(style_ & SBPS_OWNERDRAW)) {
      QLabel::paintEvent(event);
      return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    CDC dc(&painter);
    DRAWITEMSTRUCT item{};
    item.CtlID = static_cast<UINT>(bar_.GetDlgCtrlID());
    // itemID is the pane's current index, looked up by its id at each paint.
    item.itemID = static_cast<UINT>(bar_.CommandToIndex(id_));
    item.hwndItem = bar_.m_hWnd;
    item.hDC = dc.GetSafeHdc();
    // RECT's right and bottom are exclusive while QRect's are inclusive, hence the +1.
    item.rcItem = RECT{inside.left(), inside.top(), inside.right() + 1, inside.bottom() + 1};
    bar_.DrawItem(&item);
  }

 private:
  CStatusBar& bar_;
};

// The room on each side of a pane's inside.
constexpr int kPaneSideRoom = 3;

QList<PaneWidget*> Panes(QWidget* bar) {
  return bar ? bar->findChildren<PaneWidget*>(Qt::FindDirectChildrenOnly) : QList<PaneWidget*>{};
}

}  // namespace

}  // namespace vrel::ui

using vrel::ui::ToQt;

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
  QMainWindow* window = vrel::ui::MainWindowOf(parent);
  // Fails without a QMainWindow parent, or when this bar already has a window.
  if (!window || m_hWnd) return FALSE;
  auto* bar = new QToolBar(window);
  bar->setMovable(false);
  vrel::ui::SetIdentity(bar, static_cast<int>(id), vrel::ui::ControlKind::Window, style);
  window->addToolBar(Qt::TopToolBarArea, bar);
  AttachWidget(bar, false);
  bar->setVisible((style & WS_VISIBLE) != 0);
  return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT id) {
  auto* bar = qobject_cast<QToolBar*>(GetWidget());
  const vrel::res::ToolbarTemplate* toolbar = vrel::res::Resources().FindToolbar(static_cast<int>(id));
  if (!bar || !toolbar) return FALSE;
  // Old buttons are cleared first, so LoadToolBar can run again.
  bar->clear();
  const char* bitmap = vrel::res::Resources().FindBitmap(static_cast<int>(id));
  QPixmap strip = bitmap ? QPixmap(ToQt(bitmap)) : QPixmap();
  bar->setIconSize(QSize(toolbar->button_width, toolbar->button_height));
  int image = 0;
  CWnd* frame = GetParent();
  // The frame's handle is read once here; each triggered button sends WM_COMMAND to it with the
  // command id as wparam.
  HWND frame_handle = frame ? frame->m_hWnd : nullptr;
  for (UINT command : toolbar->buttons) {
    if (command == ID_SEPARATOR) {
      // Separators get data 0 and use up no picture.
      bar->addSeparator()->setData(0u);
      continue;
    }
    QPixmap picture = vrel::ui::ButtonImage(strip, image++, toolbar->button_width);
    QAction* action = picture.isNull() ? bar->addAction(QString::number(command))
                                       : bar->addAction(QIcon(picture), QString::number(command));
    // GetItemID, CommandToIndex and ActionCmdUI read the command id from the action's data.
    action->setData(command);
    vrel::ui::DescribeCommand(action, command);
    QObject::connect(action, &QAction::triggered, [frame_handle, command] {
      ::SendMessage(frame_handle, WM_COMMAND, command, 0);
    });
  }
  return TRUE;
}

QAction* CToolBar::ActionAt(int index) const {
  QWidget* bar = GetWidget();
  if (!bar || index < 0 || index >= bar->actions().size()) return nullptr;
  return bar->actions().at(index);
}

int CToolBar::GetCount() const { return GetWidget() ? static_cast<int>(GetWidget()->actions().size()) : 0; }

UINT CToolBar::GetItemID(int index) const {
  QAction* action = ActionAt(index);
  // Separators and out-of-range indexes both report ID_SEPARATOR.
  return action && !action->isSeparator() ? action->data().toUInt() : ID_SEPARATOR;
}

int CToolBar::CommandToIndex(UINT id) const {
  for (int i = 0; i < GetCount(); ++i) {
    QAction* action = ActionAt(i);
    if (!action->isSeparator() && action->data().toUInt() == id) return i;
  }
  // -1 when no button has that id; separators are never matched.
  return -1;
}

UINT CToolBar::GetButtonStyle(int index) const {
  QAction* action = ActionAt(index);
  if (!action) return 0;
  if (action->isSeparator()) return TBBS_SEPARATOR;
  UINT style = TBBS_BUTTON;
  if (action->isChecked()) style |= TBBS_CHECKED;
  if (!action->isEnabled()) style |= TBBS_DISABLED;
  return style;
}

void CToolBar::UpdateCommandUi(CFrameWnd* target) {
  if (!GetWidget() || !target) return;
  for (QAction* action : GetWidget()->actions()) {
    if (action->isSeparator()) continue;
    vrel::ui::ActionCmdUI ui(action);
    // TRUE disables any button that no handler answers.
    ui.DoUpdate(target, TRUE);
  }
}

void CStatusBarCtrl::SetMinHeight(int height) {
  if (QWidget* bar = bar_.GetWidget()) bar->setMinimumHeight(height);
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  QMainWindow* window = vrel::ui::MainWindowOf(parent);
  if (!window || m_hWnd) return FALSE;
  auto* bar = new QStatusBar(window);
  bar->setSizeGripEnabled(false);
  vrel::ui::SetIdentity(bar, static_cast<int>(id), vrel::ui::ControlKind::Window, style);
  window->setStatusBar(bar);
  AttachWidget(bar, false);
  bar->setVisible((style & WS_VISIBLE) != 0);
  return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  auto* bar = qobject_cast<QStatusBar*>(GetWidget());
  if (!bar || !ids || count <= 0) return FALSE;
  // The old panes are deleted, so pane pointers and indexes from before no longer hold.
  for (vrel::ui::PaneWidget* pane : vrel::ui::Panes(bar)) delete pane;
  for (int i = 0; i < count; ++i) {
    auto* pane = new vrel::ui::PaneWidget(*this, ids[i]);
    if (ids[i] != ID_SEPARATOR) {
      const char* text = vrel::res::Resources().FindString(ids[i]);
      pane->setText(ToQt(text));
    } else if (i == 0) {
      pane->setText(ToQt(vrel::ui::IdleMessageText()));
    }
    // Pane 0 stretches with factor 1 to take the spare width; the others keep their size.
    pane->style_ = i == 0 ? SBPS_STRETCH : SBPS_NORMAL;
    bar->addPermanentWidget(pane, i == 0 ? 1 : 0);
  }
  return TRUE;
}

QWidget* CStatusBar::PaneAt(int index) const {
  auto panes = vrel::ui::Panes(GetWidget());
  return index >= 0 && index < panes.size() ? panes.at(index) : nullptr;
}

int CStatusBar::GetCount() const { return static_cast<int>(vrel::ui::Panes(GetWidget()).size()); }

UINT CStatusBar::GetItemID(int index) const {
  auto* pane = static_cast<vrel::ui::PaneWidget*>(PaneAt(index));
  return pane ? pane->id_ : 0;
}

int CStatusBar::CommandToIndex(UINT id) const {
  auto panes = vrel::ui::Panes(GetWidget());
  for (int i = 0; i < panes.size(); ++i) {
    if (panes.at(i)->id_ == id) return i;
  }
  return -1;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  auto* pane = static_cast<vrel::ui::PaneWidget*>(PaneAt(index));
  if (!pane) return;
  pane->id_ = id;
  pane->style_ = style;
  // A fixed width adds the side room: a width of 40 becomes 40 + 2*3 = 46 pixels. A stretch pane's
  // width is left as it is.
  if (!(style & SBPS_STRETCH)) pane->setFixedWidth(width + 2 * vrel::ui::kPaneSideRoom);
  pane->update();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  auto* pane = static_cast<vrel::ui::PaneWidget*>(PaneAt(index));
  id = pane ? pane->id_ : 0;
  style = pane ? pane->style_ : 0;
  // Reverses SetPaneInfo: a fixed 46-pixel pane reports 40, and a stretch pane reports its whole
  // current width.
  width = !pane ? 0 : (pane->style_ & SBPS_STRETCH) ? pane->width() : pane->width() - 2 * vrel::ui::kPaneSideRoom;
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update) {
  auto* pane = static_cast<vrel::ui::PaneWidget*>(PaneAt(index));
  if (!pane) return FALSE;
  pane->setText(ToQt(text));
  // repaint draws at once; otherwise the new text shows at the next paint.
  if (update) pane->repaint();
  return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
  auto* pane = static_cast<vrel::ui::PaneWidget*>(PaneAt(index));
  return pane ? vrel::ui::FromQt(pane->text()) : CString();
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const {
  QWidget* pane = PaneAt(index);
  // A null rect is left alone. Otherwise a bad index gives an empty rect and a good one gives the
  // pane's place in bar coordinates, with right and bottom exclusive.
  if (!rect) return;
  *rect = pane ? RECT{pane->x(), pane->y(), pane->x() + pane->width(), pane->y() + pane->height()}
               : RECT{0, 0, 0, 0};
}

CString vrel::ui::IdleMessageText() {
  const char* text = vrel::res::Resources().FindString(AFX_IDS_IDLEMESSAGE);
  return text ? CString(text) : CString("Ready");
}
