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
// The connection a properties sheet or dialog opens on: the frame's, but none while the
// views show a configuration file (whatever the dialog changed would reach the live
// controller).
CConnectionManager* PropertiesConnection();
// Whether the frame's connection may change the configuration (it asks for the password
// when it must); false without a connection.
bool ModifyAccessGranted();
// The frame's active applet view (its image lists are lent to the pages); null without one.
CAppletViewBase* ActiveAppletView();

// Hides and disables the Help button (id 9) of the page's sheet: the General pages and the
// wizard's first step do it whenever they become active.
void HideSheetHelpButton(CPropertyPage& page);

// The image of a device state code in the view's device image lists; -1 for a code
// without one.
int DeviceStateImage(int state_code);

// The main window's handle (a sheet's help is shown for it); null without one.
HWND MainWindowHandle();

// A value that goes into a CLI line: trimmed in place, then whole decimal digits from 0 to
// maximum (an empty text reads as 0). False for anything else ("1 NOUPS", "12a", "-1").
bool ReadWholeNumber(CString& text, unsigned long long maximum, unsigned long long& value);
// Whether a text holds a blank or a control character (which would split or end a CLI line).
bool HoldsBlankOrControl(const CString& text);
// Shows an exclamation box owned by the page, then selects all of the edit and focuses it.
void RefuseEntry(CWnd& page, int edit_id, const char* text, const char* caption);
// Selects characters first..last of an edit of the page and focuses it.
void SelectInEdit(CWnd& page, int edit_id, int first, int last);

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
