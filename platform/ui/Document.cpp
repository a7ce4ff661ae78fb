/*
 * Keeps each document's list of views and, for a single-document program, creates its one document
 * together with a frame and a view. AddView and RemoveView keep each view's back-pointer to its
 * document in step with the list, and the destructor clears the back-pointers that remain. A
 * POSITION is the index plus one, so the null position always marks the end. CSingleDocTemplate
 * owns the document. Its first OpenDocumentFile creates the document, creates the frame (which
 * builds the view from the creation context), sets the main window and runs the initial update.
 * Later calls renew the same document.
 */
#include "platform/ui/Document.h"

#include <algorithm>

#include "platform/ui/Frame.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/ResourceSet.h"

namespace {
// The offset keeps index 0 from becoming null: index 0 maps to position 1 and index 2 to position
// 3.
POSITION ToPosition(std::size_t index) { return reinterpret_cast<POSITION>(index + 1); }
std::size_t FromPosition(POSITION position) { return reinterpret_cast<std::size_t>(position) - 1; }
}  // namespace

CDocument::~CDocument() {
  for (CView* view : views_) view->document_ = nullptr;
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::AddView(CView* view) {
  // A view is never listed twice, but its back-pointer is set again even when it was already in
  // the list.
  if (std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
  view->document_ = this;
}

void CDocument::RemoveView(CView* view) {
  views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
  // The back-pointer is cleared only when it points to this document, so a view already moved to
  // another document keeps that link.
  if (view->document_ == this) view->document_ = nullptr;
}

POSITION CDocument::GetFirstViewPosition() const { return views_.empty() ? nullptr : ToPosition(0); }

CView* CDocument::GetNextView(POSITION& position) const {
  std::size_t index = FromPosition(position);
  if (!position || index >= views_.size()) {
    position = nullptr;
    return nullptr;
  }
  // With two views, position 1 returns views_[0] and moves to position 2; the next call returns
  // views_[1] and sets position to null.
  position = index + 1 < views_.size() ? ToPosition(index + 1) : nullptr;
  return views_[index];
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hint_object) {
  // Iterating over a copy lets OnUpdate add or remove views without upsetting the loop.
  std::vector<CView*> views = views_;
  for (CView* view : views) {
    if (view != sender) view->OnUpdate(sender, hint, hint_object);
  }
}

BOOL CDocTemplate::GetDocString(CString& text, int index) const {
  std::string all;
  // The text is emptied first, so a FALSE result always leaves it empty.
  text.Empty();
  if (!vrel::res::LoadString(resource_id_, all)) return FALSE;
  CString whole(all);
  int position = 0;
  for (int part = 0; part <= index; ++part) {
    int end = whole.Find('\n', position);
    if (part == index) {
      // For "Title\nDoc\nNew", index 1 gives "Doc" and index 2 gives "New", since the last part
      // runs to the end. Index 5 returns FALSE at the missing third newline.
      text = end < 0 ? whole.Mid(position) : whole.Mid(position, end - position);
      return TRUE;
    }
    if (end < 0) return FALSE;
    position = end + 1;
  }
  return FALSE;
}

CSingleDocTemplate::CSingleDocTemplate(UINT resource_id, std::function<CDocument*()> new_document,
                                       std::function<CFrameWnd*()> new_frame, std::function<CView*()> new_view)
    : CDocTemplate(resource_id),
      new_document_(std::move(new_document)),
      new_frame_(std::move(new_frame)),
      new_view_(std::move(new_view)) {}

CSingleDocTemplate::~CSingleDocTemplate() = default;

CFrameWnd* CSingleDocTemplate::CreateFrame(CDocument* document) {
  CCreateContext context{new_view_, document, this};
  CFrameWnd* frame = new_frame_();
  // The embedded resource is used only when one has been set and AfxOleGetUserCtrl reports FALSE.
  const UINT resource_id = embedded_resource_id_ && !AfxOleGetUserCtrl() ? embedded_resource_id_ : GetResourceId();
  if (!frame->LoadFrame(resource_id, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
    // A frame whose window came up deletes itself when it goes; one without a window does not.
    if (!frame->m_hWnd) delete frame;
    return nullptr;
  }
  return frame;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR, BOOL make_visible) {
  if (document_) {
    // Later calls renew the existing document and its views without creating another frame.
    if (!document_->OnNewDocument()) return nullptr;
    document_->UpdateAllViews(nullptr);
    return document_.get();
  }
  document_.reset(new_document_());
  document_->template_ = this;
  CString title;
  GetDocString(title, docName);
  // A template string without a document name part gives the title "Untitled".
  document_->SetTitle(title.IsEmpty() ? "Untitled" : title.GetString());
  CFrameWnd* frame = CreateFrame(document_.get());
  if (!frame || !document_->OnNewDocument()) {
    // After a partial failure both the frame and the document are discarded, so the next call
    // starts over from nothing.
    if (frame) frame->DestroyWindow();
    document_.reset();
    return nullptr;
  }
  CWinApp* app = AfxGetApp();
  // The first frame becomes the main window only if the program has none yet.
  if (app && !app->m_pMainWnd) app->m_pMainWnd = frame;
  frame->InitialUpdateFrame(document_.get(), make_visible);
  return document_.get();
}
