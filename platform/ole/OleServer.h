// Automation servers: the document that a client drives, the item that stands for it, and
// the template server that exports the document on the bus under the program's ProgID.
//
// Binding: the server owns the ProgID's bus name (BusNames.h). The client's first call
// creates the document through the template (its frame hidden) and is then served by it;
// a single-use server gives the name up at that moment, so the next client's start of the
// program gets a program of its own. A client therefore talks to the owner's unique name,
// which it can check against the process it started (the bus knows each owner's process).
#pragma once

#include <QObject>

#include <memory>
#include <string>

#include "platform/ole/DispatchMap.h"
#include "platform/ole/ExportedObject.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Document.h"

class QTimer;
class COleServerItem;

constexpr int DVASPECT_CONTENT = 1;
using DVASPECT = int;

class COleServerDoc : public CDocument, public vrel::ole::CDispatchTarget {
 public:
  ~COleServerDoc() override;
  // The item that stands for the whole document, made by OnGetEmbeddedItem the first time.
  COleServerItem* GetEmbeddedItem();

 protected:
  virtual COleServerItem* OnGetEmbeddedItem() = 0;

 private:
  std::unique_ptr<COleServerItem> embedded_item_;
};

// A picture of the document for its client; owned by the document.
class COleServerItem : public CCmdTarget {
 public:
  explicit COleServerItem(COleServerDoc* document) : document_(document) {}
  COleServerDoc* GetDocument() const { return document_; }
  // Links to a part of a document do not exist here: every item is the embedded one.
  BOOL IsLinkedItem() const { return FALSE; }
  virtual BOOL OnDraw(CDC* dc, CSize& size) = 0;
  // The item's size in HIMETRIC for an aspect; FALSE when the item does not know it.
  virtual BOOL OnGetExtent(DVASPECT, CSize&) { return FALSE; }

 private:
  COleServerDoc* document_;
};

class COleTemplateServer {
 public:
  static constexpr int kBindTimeoutMs = 60000;

  COleTemplateServer();
  ~COleTemplateServer();
  COleTemplateServer(const COleTemplateServer&) = delete;
  COleTemplateServer& operator=(const COleTemplateServer&) = delete;

  // The template whose document serves the clients of progid; with single_use the program
  // serves one client only.
  void ConnectTemplate(const char* progid, CDocTemplate* doc_template, BOOL single_use);
  // Registers the program as the in-place server of its ProgID in the registry store: the
  // ProgID's type name (the template's) and the server's path (the program's file). FALSE
  // when the store cannot be written.
  BOOL UpdateRegistry();
  // Owns the bus name (queued behind an earlier owner) and exports the object; FALSE when
  // that fails. When no client has called within bind_timeout_ms and the program has no
  // main window, its event loop ends.
  BOOL RegisterAll(int bind_timeout_ms = kBindTimeoutMs);
  // Takes the object and the name off the bus.
  void Revoke();

  const std::string& GetBusName() const { return bus_name_; }
  // The document made for the client, null before the first call.
  CDocument* GetDocument() const { return document_; }

 private:
  vrel::ole::CDispatchTarget* Bind();
  void ReleaseName();
  void OnBindTimeout();

  std::string progid_;
  std::string bus_name_;
  CDocTemplate* template_ = nullptr;
  bool single_use_ = false;
  bool registered_ = false;
  bool name_owned_ = false;
  CDocument* document_ = nullptr;
  std::unique_ptr<vrel::ole::ExportedObject> object_;
  std::unique_ptr<QTimer> bind_timer_;
};
