// Views: the client window of a frame that shows its document; form views hold the
// controls of a dialog template.
#pragma once

#include "platform/ui/Dc.h"
#include "platform/ui/Wnd.h"

class CDocument;
struct CCreateContext;

struct CREATESTRUCT {
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD style;
  DWORD dwExStyle;
  int x, y, cx, cy;
};
using LPCREATESTRUCT = CREATESTRUCT*;

class CView : public CWnd {
 public:
  ~CView() override;

  CDocument* GetDocument() const { return document_; }
  // Creates the view's window in the frame's client area.
  virtual BOOL Create(CWnd* parent, UINT id, CCreateContext* context);
  virtual BOOL PreCreateWindow(CREATESTRUCT&) { return TRUE; }
  virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
  virtual void OnUpdate(CView*, LPARAM, CObject*) { Invalidate(); }
  virtual void OnDraw(CDC*) {}
  virtual void OnActivateView(BOOL, CView*, CView*) {}

  // The view, then its document.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  const vrel::ui::MessageMap& GetMessageMap() const override;

 protected:
  // Builds the view's window; a form view adds its template's controls.
  virtual QWidget* CreateViewWidget(QWidget* parent);
  void PostNcDestroy() override { delete this; }

 private:
  friend class CDocument;
  LRESULT OnPaintMessage(WPARAM, LPARAM);
  CDocument* document_ = nullptr;
};

class CFormView : public CView {
 public:
  explicit CFormView(UINT template_id) : template_id_(template_id) {}
  UINT GetTemplateId() const { return template_id_; }
  // Fills the controls from the members, then the view's first update.
  void OnInitialUpdate() override;

 protected:
  QWidget* CreateViewWidget(QWidget* parent) override;

 private:
  UINT template_id_;
};
