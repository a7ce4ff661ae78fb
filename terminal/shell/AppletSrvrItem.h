// The item that stands for the terminal's document in the console: a size, no picture.
#pragma once

#include "platform/ole/OleServer.h"

namespace vessaterm {

class CAppletSrvrItem : public COleServerItem {
 public:
  explicit CAppletSrvrItem(COleServerDoc* document) : COleServerItem(document) {}

  // The content aspect is 20000 x 16000 HIMETRIC.
  BOOL OnGetExtent(DVASPECT aspect, CSize& size) override;
  BOOL OnDraw(CDC*, CSize&) override { return TRUE; }
};

}  // namespace vessaterm
