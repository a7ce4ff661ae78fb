// The terminal's document: the console's automation object. SetupCommunications connects
// within the call; SetViewStatus does nothing.
#pragma once

#include "platform/ole/OleServer.h"

namespace vessaterm {

class CAppletDoc : public COleServerDoc {
 public:
  CAppletDoc();
  ~CAppletDoc() override;

  BOOL SetupCommunications(LONG kind, LPCTSTR target, LPCTSTR subsystem, LPCTSTR caption, LPCTSTR definition_files,
                           LPCTSTR baud, LONG reserved1, LONG reserved2, LONG reserved3, LONG view_flags);
  BOOL SetViewStatus(LPCTSTR status);
  const vrel::ole::DispatchMap& GetDispatchMap() const override;

 protected:
  COleServerItem* OnGetEmbeddedItem() override;
};

}  // namespace vessaterm
