/*
 * Hosts a PhysicalViewControl inside this window's widget and forwards the dispatch members to it.
 * Control finds or makes the control on each call and registers this window as its event sink.
 * Slot events and key releases come back through PhysicalViewEvents and go to the parent as
 * WM_NOTIFY carrying this window's control id.
 */
#include "applet/physical/PhysicalView.h"

#include <QScrollArea>
#include <QVBoxLayout>

using vrel::physical::PhysicalViewControl;

namespace {

const QString kControlName = QStringLiteral("vrel_physical_view_control");

}  // namespace

// Three cases: the window's widget is itself the control; a child with kControlName exists; or a
// new one is made. The object name is what lets a later call find the control it made.
PhysicalViewControl* CPhysicalView::Control() {
  QWidget* host = GetWidget();
  if (!host) return nullptr;
  if (auto* control = dynamic_cast<PhysicalViewControl*>(host)) return control;
  auto* control = dynamic_cast<PhysicalViewControl*>(host->findChild<QWidget*>(kControlName));
  if (!control) {
    // The control fills the window the form made in its place, and scrolls there when the
    // window is smaller than its legible size.
    auto* scroller = new QScrollArea(host);
    scroller->setFrameShape(QFrame::NoFrame);
    // The control is stretched to the viewport, and its minimum size (set to LegibleSize when a
    // file loads) is what makes the area scroll.
    scroller->setWidgetResizable(true);
    control = new PhysicalViewControl;
    control->setObjectName(kControlName);
    scroller->setWidget(control);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
    control->setVisible(true);
  }
  // Renewed on every call, so events go to this window whichever path found the control.
  control->SetEvents(this);
  return control;
}

void CPhysicalView::SetDefinitionFile(LPCTSTR path) {
  // A null path becomes an empty one, which leaves the control without a view.
  if (PhysicalViewControl* control = Control()) control->SetDefinitionFile(path ? path : "");
}

CString CPhysicalView::GetDefinitionFile() {
  PhysicalViewControl* control = Control();
  return control ? CString(control->GetDefinitionFile().c_str()) : CString();
}

void CPhysicalView::SetSlotState(long location, long slot_code, long reserved) {
  if (PhysicalViewControl* control = Control()) control->SetSlotState(location, slot_code, reserved);
}

long CPhysicalView::GetSlotState(long location) {
  PhysicalViewControl* control = Control();
  return control ? control->GetSlotState(location) : 0;
}

long CPhysicalView::IsHighlighted(long location) {
  PhysicalViewControl* control = Control();
  return control ? control->IsHighlighted(location) : 0;
}

void CPhysicalView::SetHighlight(long location, long on) {
  if (PhysicalViewControl* control = Control()) control->SetHighlight(location, on);
}

const LOGPALETTE* CPhysicalView::GetPalette() {
  PhysicalViewControl* control = Control();
  return control ? control->GetPalette() : nullptr;
}

void CPhysicalView::OnSlotEvent(int event, long location, long slot_code, long reserved, long x, long y, short button) {
  CWnd* parent = GetParent();
  PhysicalViewControl* control = Control();
  if (!parent || !control) return;
  // The point in this window's client area, wherever the control is scrolled to.
  const QPoint at = control->mapTo(GetWidget(), QPoint(static_cast<int>(x), static_cast<int>(y)));
  // The event number goes in as the notification code, so kClick 1, kDoubleClick 2 and kRightClick
  // 4 arrive as PVN_CLICK, PVN_DBLCLICK and PVN_RCLICK.
  NMPHYSICALVIEW notify{NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(event)},
                        location, slot_code, reserved, at.x(), at.y(), button};
  // SendMessage returns only after the parent has handled it, so the pointer to this stack
  // structure is valid throughout.
  parent->SendMessage(WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

void CPhysicalView::OnKeyUp(short& key_code, short shift) {
  CWnd* parent = GetParent();
  if (!parent) return;
  // The parent can write a new key code through key_code into the variable the control passed in.
  NMPHYSICALVIEWKEY notify{NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), PVN_KEYUP}, &key_code, shift};
  parent->SendMessage(WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}
