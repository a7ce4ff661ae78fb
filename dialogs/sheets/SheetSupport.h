// What the property sheets and their pages share: the frame's connection and model, the
// active view's image lists, the sheet's Help button, help by context, and icons shown
// in a page's statics.
#pragma once

#include "platform/ui/ImageList.h"
#include "platform/ui/PropertyPage.h"

class CAppletViewBase;
class CConnectionManager;
class CSubsystemRecord;

// The main frame's connection and its model; null before the first connect.
CConnectionManager* SheetConnection();
CSubsystemRecord* SheetModel();
// The frame's active applet view (its image lists are lent to the pages); null without one.
CAppletViewBase* ActiveAppletView();

// Hides and disables the Help button (id 9) of the page's sheet: the General pages and the
// wizard's first step do it whenever they become active.
void HideSheetHelpButton(CPropertyPage& page);

// Opens the applet's help file at a context id (a sheet's F1 and Help button).
void ShowSheetHelp(UINT context);

// An icon a page shows in a static: the page keeps it until it shows another or goes.
class CStaticIcon {
 public:
  CStaticIcon() = default;
  CStaticIcon(const CStaticIcon&) = delete;
  CStaticIcon& operator=(const CStaticIcon&) = delete;
  ~CStaticIcon() { Release(); }

  // Shows image index of images in the static; an index outside the list leaves it alone.
  void Show(CWnd* control, const CImageList& images, int index);

 private:
  void Release();
  HICON icon_ = nullptr;
};
