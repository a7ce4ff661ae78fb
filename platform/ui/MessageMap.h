// Message maps: a table per class of the commands, update-UI requests, control
// notifications and window messages it answers, chained to its base class's table.
//
//   const MessageMap& CMyDlg::GetMessageMap() const {
//     static const MessageMap map(CDialog::GetMessageMap(), {
//         on::Control(EN_CHANGE, 1008, &CMyDlg::OnChangeHost),
//         on::Command(1004, &CMyDlg::OnDetect),
//         on::Timer(&CMyDlg::OnTimer),
//     });
//     return map;
//   }
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/ui/WinUi.h"
#include "platform/afx/Collections.h"

class CCmdTarget;
class CCmdUI;

// OnCmdMsg codes: a command or control notification carries its notification code.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
// WM_NOTIFY notifications travel as this code with the notification in the low word.
constexpr int CnNotify(UINT code) { return static_cast<int>((WM_NOTIFY << 16) | (code & 0xFFFF)); }

// The WM_NOTIFY payload routed through OnCmdMsg.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// Filled by OnCmdMsg instead of calling the handler: asks whether one exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

namespace vrel::ui {

enum class EntryKind { Command, UpdateUi, Notify, Message };

// What a handler is called with.
struct MessageCall {
  UINT id;
  WPARAM wparam;
  LPARAM lparam;
  void* extra;  // CCmdUI* for update-UI, AFX_NOTIFY* for notifications
};

struct MessageEntry {
  EntryKind kind;
  UINT code;  // command: notification code; notify: WM_NOTIFY code; message: the message
  UINT first_id;
  UINT last_id;
  std::function<LRESULT(CCmdTarget&, const MessageCall&)> handler;

  bool Covers(UINT id) const { return id >= first_id && id <= last_id; }
};

class MessageMap {
 public:
  MessageMap(const MessageMap* base, std::initializer_list<MessageEntry> entries)
      : base_(base), entries_(entries) {}

  // The first entry of this class or its bases that answers, or null.
  const MessageEntry* FindCommand(UINT id, UINT code) const;
  const MessageEntry* FindUpdateUi(UINT id) const;
  const MessageEntry* FindNotify(UINT id, UINT code) const;
  const MessageEntry* FindMessage(UINT message) const;

 private:
  template <class Match>
  const MessageEntry* Find(Match match) const;

  const MessageMap* base_;
  std::vector<MessageEntry> entries_;
};

// Entry builders. The handler's class is taken from the member pointer.
namespace on {

// A menu, toolbar or accelerator command, or a button click (BN_CLICKED is 0).
template <class T>
MessageEntry Command(UINT id, void (T::*f)()) {
  return {EntryKind::Command, CN_COMMAND, id, id,
          [f](CCmdTarget& t, const MessageCall&) -> LRESULT { (static_cast<T&>(t).*f)(); return 0; }};
}

// Commands of a range of ids; the handler gets the id.
template <class T>
MessageEntry CommandRange(UINT first, UINT last, void (T::*f)(UINT)) {
  return {EntryKind::Command, CN_COMMAND, first, last,
          [f](CCmdTarget& t, const MessageCall& c) -> LRESULT {
            (static_cast<T&>(t).*f)(c.id);
            return 0;
          }};
}

template <class T>
MessageEntry UpdateUi(UINT id, void (T::*f)(CCmdUI*)) {
  return {EntryKind::UpdateUi, 0, id, id, [f](CCmdTarget& t, const MessageCall& c) -> LRESULT {
            (static_cast<T&>(t).*f)(static_cast<CCmdUI*>(c.extra));
            return 0;
          }};
}

// A control notification sent as WM_COMMAND (EN_CHANGE, CBN_SELCHANGE, LBN_DBLCLK, ...).
template <class T>
MessageEntry Control(UINT code, UINT id, void (T::*f)()) {
  return {EntryKind::Command, code, id, id,
          [f](CCmdTarget& t, const MessageCall&) -> LRESULT { (static_cast<T&>(t).*f)(); return 0; }};
}

// A notification sent as WM_NOTIFY (NM_CLICK, LVN_ITEMCHANGED, ...).
template <class T>
MessageEntry Notify(UINT code, UINT id, void (T::*f)(NMHDR*, LRESULT*)) {
  return {EntryKind::Notify, code, id, id, [f](CCmdTarget& t, const MessageCall& c) -> LRESULT {
            auto* n = static_cast<AFX_NOTIFY*>(c.extra);
            (static_cast<T&>(t).*f)(n->pNMHDR, n->pResult);
            return 0;
          }};
}

// Any window message, WM_USER ones included.
template <class T>
MessageEntry Message(UINT message, LRESULT (T::*f)(WPARAM, LPARAM)) {
  return {EntryKind::Message, message, 0, 0, [f](CCmdTarget& t, const MessageCall& c) {
            return (static_cast<T&>(t).*f)(c.wparam, c.lparam);
          }};
}

template <class T>
MessageEntry Timer(void (T::*f)(UINT_PTR)) {
  return {EntryKind::Message, WM_TIMER, 0, 0, [f](CCmdTarget& t, const MessageCall& c) -> LRESULT {
            (static_cast<T&>(t).*f)(c.wparam);
            return 0;
          }};
}

template <class T>
MessageEntry Size(void (T::*f)(UINT, int, int)) {
  return {EntryKind::Message, WM_SIZE, 0, 0, [f](CCmdTarget& t, const MessageCall& c) -> LRESULT {
            (static_cast<T&>(t).*f)(static_cast<UINT>(c.wparam), LOWORD(c.lparam), HIWORD(c.lparam));
            return 0;
          }};
}

}  // namespace on
}  // namespace vrel::ui

// The base of everything that answers commands.
class CCmdTarget : public CObject {
 public:
  // This class's table; every class with entries of its own overrides it.
  virtual const vrel::ui::MessageMap& GetMessageMap() const;

  // Calls the handler of this object's map for a command (code CN_COMMAND or a control
  // notification), an update-UI request (CN_UPDATE_COMMAND_UI, extra the CCmdUI) or a
  // notification (CnNotify(code), extra the AFX_NOTIFY). With info set, only reports whether
  // a handler exists. Overrides route further (view -> document, frame -> view and app).
  virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info);
};
