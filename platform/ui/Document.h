// Documents and the single-document template that creates document, frame and view.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/MessageMap.h"
#include "platform/afx/CString.h"

class CView;
class CFrameWnd;
class CDocTemplate;

class CDocument : public CCmdTarget {
 public:
  ~CDocument() override;

  virtual BOOL OnNewDocument();
  virtual void DeleteContents() {}
  void AddView(CView* view);
  void RemoveView(CView* view);
  POSITION GetFirstViewPosition() const;
  CView* GetNextView(POSITION& position) const;
  // Calls OnUpdate of every view but sender.
  void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hint_object = nullptr);
  const CString& GetTitle() const { return title_; }
  virtual void SetTitle(LPCTSTR title) { title_ = title; }
  BOOL IsModified() const { return modified_; }
  void SetModifiedFlag(BOOL modified = TRUE) { modified_ = modified; }
  CDocTemplate* GetDocTemplate() const { return template_; }

 private:
  friend class CSingleDocTemplate;
  std::vector<CView*> views_;
  CString title_;
  BOOL modified_ = FALSE;
  CDocTemplate* template_ = nullptr;
};

// What a frame needs to create its view.
struct CCreateContext {
  std::function<CView*()> m_pNewViewClass;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
};

class CDocTemplate : public CCmdTarget {
 public:
  // The parts of the template string.
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

  explicit CDocTemplate(UINT resource_id) : resource_id_(resource_id) {}
  UINT GetResourceId() const { return resource_id_; }
  // A part of the template string (string resource_id, parts separated by '\n').
  BOOL GetDocString(CString& text, int index) const;
  virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL make_visible = TRUE) = 0;

 private:
  UINT resource_id_;
};

class CSingleDocTemplate : public CDocTemplate {
 public:
  CSingleDocTemplate(UINT resource_id, std::function<CDocument*()> new_document,
                     std::function<CFrameWnd*()> new_frame, std::function<CView*()> new_view);
  ~CSingleDocTemplate() override;

  // The template of a document, frame and view class that are default-constructible.
  template <class Document, class Frame, class View>
  static CSingleDocTemplate* Of(UINT resource_id) {
    return new CSingleDocTemplate(
        resource_id, [] { return new Document; }, [] { return new Frame; }, [] { return new View; });
  }

  // The resource (menu and accelerators) of the frame while the program runs for an
  // automation client (AfxOleGetUserCtrl FALSE); the template's own one otherwise.
  void SetServerInfo(UINT embedded_resource_id) { embedded_resource_id_ = embedded_resource_id; }

  // File New: the one document renewed, its frame and view created the first time.
  CDocument* OpenDocumentFile(LPCTSTR path, BOOL make_visible = TRUE) override;
  CDocument* GetDocument() const { return document_.get(); }

 private:
  CFrameWnd* CreateFrame(CDocument* document);

  std::function<CDocument*()> new_document_;
  std::function<CFrameWnd*()> new_frame_;
  std::function<CView*()> new_view_;
  std::unique_ptr<CDocument> document_;
  UINT embedded_resource_id_ = 0;
};
