/*
 * Ties a view's window to its document and sends commands on to that document. Create builds the
 * widget through the overridable CreateViewWidget, tags it with the view's id and style, attaches
 * it, and registers the view with the current document from the create context. The destructor
 * unregisters the view. Paint messages reach OnDraw through a paint DC. A form view builds its
 * widget from a dialog template in the resources, and its first update fills the controls before
 * the base update invalidates the view.
 */
#include "platform/ui/View.h"

#include <QLineEdit>

#include "platform/ui/DialogBuilder.h"
#include "platform/ui/Document.h"
#include "platform/ui/WindowWidget.h"
#include "platform/ui/ResourceSet.h"

CView::~CView() {
  // Unregisters the view so the document keeps no pointer to a destroyed view.
  if (document_) document_->RemoveView(this);
}

const vrel::ui::MessageMap& CView::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CWnd::GetMessageMap(), {
                                                          on::Message(WM_PAINT, &CView::OnPaintMessage),
                                                      });
  return map;
}

LRESULT CView::OnPaintMessage(WPARAM, LPARAM) {
  CPaintDC dc(this);
  OnDraw(&dc);
  return 0;
}

QWidget* CView::CreateViewWidget(QWidget* parent) { return new vrel::ui::WindowWidget(parent); }

BOOL CView::Create(CWnd* parent, UINT id, CCreateContext* context) {
  // A view that already has a handle, or a parent without a widget, fails before anything is
  // built.
  if (m_hWnd || !parent || !parent->GetWidget()) return FALSE;
  CREATESTRUCT create{nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, 0};
  if (!PreCreateWindow(create)) return FALSE;
  QWidget* widget = CreateViewWidget(parent->GetWidget());
  if (!widget) return FALSE;
  vrel::ui::SetIdentity(widget, static_cast<int>(id), vrel::ui::ControlKind::Window, create.style);
  AttachWidget(widget, true);
  // With no context or current document the view stays unattached: GetDocument returns null and
  // commands stop at the window.
  if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
  return TRUE;
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  if (CWnd::OnCmdMsg(id, code, extra, info)) return TRUE;
  // Commands that the window's own map leaves unhandled go to the document, if there is one.
  return document_ && document_->OnCmdMsg(id, code, extra, info);
}

QWidget* CFormView::CreateViewWidget(QWidget* parent) {
  const vrel::res::DialogTemplate* form = vrel::res::Resources().FindDialog(static_cast<int>(template_id_));
  // An unknown template id makes CreateViewWidget return null, and Create then returns FALSE.
  if (!form) return nullptr;
  QWidget* widget = CView::CreateViewWidget(parent);
  vrel::ui::BuildControls(*form, widget);
  // As the dialog manager does: Enter in a one-line edit is the default command IDOK,
  // without a control.
  for (QLineEdit* edit : widget->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
    // The widget is the connection's context, so the connection ends with the widget; only direct
    // children are wired.
    QObject::connect(edit, &QLineEdit::returnPressed, widget, [widget] {
      ::SendMessage(CWnd::HandleOf(widget), WM_COMMAND, IDOK, 0);
    });
  }
  return widget;
}

void CFormView::OnInitialUpdate() {
  // With FALSE, member values go into the controls; this comes before the base update, so the
  // first paint shows them.
  UpdateData(FALSE);
  CView::OnInitialUpdate();
}
