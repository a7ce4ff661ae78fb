// The applet's document: the console's automation object (SetupCommunications,
// SetViewStatus) and its embedded item.
#pragma once

#include "platform/ole/OleServer.h"

// Whether a console status string asks for a refresh: not when its first digit is 1 and
// its eighth is 2.
bool StatusAsksForRefresh(const char* status);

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
