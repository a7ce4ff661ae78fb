/*
 * Looks up handlers in chained message maps and dispatches commands through them. Find checks this
 * class's entries in order and then each base map's, so a derived entry shadows a base entry for
 * the same id and code. OnCmdMsg classifies the code as update-UI, WM_NOTIFY or plain command,
 * runs the matching lookup, and then either reports the target or calls the handler.
 */
#include "platform/ui/MessageMap.h"

namespace vrel::ui {

template <class Match>
const MessageEntry* MessageMap::Find(Match match) const {
  for (const MessageMap* map = this; map; map = map->base_) {
    for (const MessageEntry& entry : map->entries_) {
      if (match(entry)) return &entry;
    }
  }
  return nullptr;
}

const MessageEntry* MessageMap::FindCommand(UINT id, UINT code) const {
  return Find([&](const MessageEntry& e) {
    return e.kind == EntryKind::Command && e.code == code && e.Covers(id);
  });
}

const MessageEntry* MessageMap::FindUpdateUi(UINT id) const {
  return Find([&](const MessageEntry& e) { return e.kind == EntryKind::UpdateUi && e.Covers(id); });
}

const MessageEntry* MessageMap::FindNotify(UINT id, UINT code) const {
  return Find([&](const MessageEntry& e) {
    return e.kind == EntryKind::Notify && e.code == code && e.Covers(id);
  });
}

const MessageEntry* MessageMap::FindMessage(UINT message) const {
  return Find([&](const MessageEntry& e) { return e.kind == EntryKind::Message && e.code == message; });
}

}  // namespace vrel::ui

using vrel::ui::MessageCall;
using vrel::ui::MessageEntry;
using vrel::ui::MessageMap;

const MessageMap& CCmdTarget::GetMessageMap() const {
  // This empty table with no base ends every chain.
  static const MessageMap map(nullptr, {});
  return map;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  const MessageMap& map = GetMessageMap();
  const MessageEntry* entry = nullptr;
  if (code == CN_UPDATE_COMMAND_UI) {
    entry = map.FindUpdateUi(id);
  } else if ((static_cast<UINT>(code) >> 16) == WM_NOTIFY) {
    auto* notify = static_cast<AFX_NOTIFY*>(extra);
    // The code comes from the NMHDR when present; otherwise it is the low word of code, so
    // CnNotify(c) yields c & 0xFFFF.
    UINT nm_code = notify && notify->pNMHDR ? notify->pNMHDR->code : (static_cast<UINT>(code) & 0xFFFF);
    entry = map.FindNotify(id, nm_code);
  } else {
    entry = map.FindCommand(id, static_cast<UINT>(code));
  }
  if (!entry) return FALSE;
  if (info) {
    info->pTarget = this;
    return TRUE;
  }
  // The handler gets zero wparam and lparam, and its result is discarded.
  entry->handler(*this, MessageCall{id, 0, 0, extra});
  return TRUE;
}
