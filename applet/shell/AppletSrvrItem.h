// The item that stands for the applet's document in the console.
#pragma once

#include "platform/ole/OleServer.h"

class CAppletDoc;

class CAppletSrvrItem : public COleServerItem {
 public:
  explicit CAppletSrvrItem(CAppletDoc* document);

  // The content aspect is 20000 x 16000 HIMETRIC.
  BOOL OnGetExtent(DVASPECT aspect, CSize& size) override;
  // Four short lines around the drawing position; then every view is updated.
  BOOL OnDraw(CDC* dc, CSize& size) override;

 private:
  int m_position = 100;
};
