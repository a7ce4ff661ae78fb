#include "applet/physical/PhysicalView.h"

#include <QVBoxLayout>

using vrel::physical::PhysicalViewControl;

PhysicalViewControl* CPhysicalView::Control() {
  QWidget* host = GetWidget();
  if (!host) return nullptr;
  if (auto* control = dynamic_cast<PhysicalViewControl*>(host)) return control;
  auto* control = host->findChild<PhysicalViewControl*>(QString(), Qt::FindDirectChildrenOnly);
  if (!control) {
    // The control fills the window the form made in its place.
    control = new PhysicalViewControl(host);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
    control->setVisible(true);
  }
  control->SetEvents(this);
  return control;
}

void CPhysicalView::SetDefinitionFile(LPCTSTR path) {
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
  if (!parent) return;
  NMPHYSICALVIEW notify{NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(event)},
                        location, slot_code, reserved, x, y, button};
  parent->SendMessage(WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

void CPhysicalView::OnKeyUp(short& key_code, short shift) {
  CWnd* parent = GetParent();
  if (!parent) return;
  NMPHYSICALVIEWKEY notify{NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), PVN_KEYUP}, &key_code, shift};
  parent->SendMessage(WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}
