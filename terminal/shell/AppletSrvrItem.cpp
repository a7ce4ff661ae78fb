/*
 * Reports a fixed extent for the content aspect and leaves every other aspect to the base class.
 */
#include "terminal/shell/AppletSrvrItem.h"

namespace vessaterm {

BOOL CAppletSrvrItem::OnGetExtent(DVASPECT aspect, CSize& size) {
  if (aspect != DVASPECT_CONTENT) return COleServerItem::OnGetExtent(aspect, size);
  size = CSize(20000, 16000);
  return TRUE;
}

}  // namespace vessaterm
