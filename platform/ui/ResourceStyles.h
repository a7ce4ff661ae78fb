// The control styles the programs' dialog forms share, as a resource script writes them.
#pragma once

#include "platform/ui/WinUi.h"

namespace vrel::res::style {

constexpr DWORD kButton = WS_TABSTOP;
// The default push button; it ends the radio group before it.
constexpr DWORD kDefault = BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// The first radio button of a group, and the others.
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kListBox = WS_VSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kSortedListBox = LBS_SORT | kListBox;

}  // namespace vrel::res::style
