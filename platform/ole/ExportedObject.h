// An automation object exported on the bus at kObjectPath: each dispatch method of its
// target is a member of kInterface by its name and typed signature, and every one can be
// reached through Invoke with its dispatch id. The bus delivers the calls on the thread
// that owns the exported object (for programs, the user-interface thread).
#pragma once

#include <QDBusVirtualObject>

#include <QDBusConnection>
#include <QDBusMessage>

#include <functional>
#include <memory>
#include <vector>

#include "platform/ole/DispatchMap.h"

namespace vrel::ole {

class ExportedObject : public QDBusVirtualObject {
 public:
  // The target of a call, or null when none can serve it.
  using Binder = std::function<CDispatchTarget*()>;
  explicit ExportedObject(Binder binder);

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  struct HeldCall {
    QDBusMessage message;
    QDBusConnection connection;
  };
  // A call's method and arguments in a map, or the error it is answered with.
  struct Decoded {
    const DispatchEntry* entry;
    Arguments arguments;
    QDBusMessage error;
  };

  static void Answer(const HeldCall& call, const QDBusMessage& reply);
  static Decoded Decode(const DispatchMap& map, const QDBusMessage& message);
  // The call's entry when its rule lets it join a held call of that entry (known once a
  // target was served), else null.
  const DispatchEntry* JoiningEntry(const QDBusMessage& message) const;
  QDBusMessage Reply(const QDBusMessage& message);

  Binder binder_;
  // The map of the last target served, for introspection and joining (maps live as long as
  // the program).
  const DispatchMap* last_map_ = nullptr;
  // The calls met by the last call held, while that one is the last held and may be joined.
  std::shared_ptr<std::vector<HeldCall>> last_held_;
  const DispatchEntry* last_held_entry_ = nullptr;
  QString last_held_member_;
};

}  // namespace vrel::ole
