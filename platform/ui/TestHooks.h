// Hooks through which tests drive windows without a user: modal dialogs and popup menus
// call back instead of waiting for input, timers fire by hand, and queued messages run.
#pragma once

#include <functional>

#include "platform/ui/Geometry.h"
#include "platform/ui/WinUi.h"

class CWnd;
class CMenu;

namespace vrel::ui {

// Called once a dialog (or other modal window) is shown modally. The hook fills and
// clicks its controls and ends it; DoModal then returns the end code (-1 when the hook
// left it open). Null removes the hook.
using ModalHook = std::function<void(CWnd& modal)>;
void SetModalHook(ModalHook hook);
bool HasModalHook();
void RunModalHook(CWnd& modal);

// Called by TrackPopupMenu instead of showing the menu at the screen point; returns the
// chosen command id, 0 for none.
using PopupMenuHook = std::function<UINT(CMenu& menu, POINT at)>;
void SetPopupMenuHook(PopupMenuHook hook);
bool HasPopupMenuHook();
UINT RunPopupMenuHook(CMenu& menu, POINT at);

// Sends WM_TIMER as the window's running timer id would; false when none runs.
bool FireTimer(CWnd& window, UINT_PTR id);
// The period of a running timer in milliseconds, -1 when none runs.
int TimerInterval(const CWnd& window, UINT_PTR id);

// Runs what the event loop has queued: posted messages, deferred deletes, repaints.
void PumpMessages();

}  // namespace vrel::ui
