// An automation object exported on the bus at kObjectPath: each dispatch method of its
// target is a member of kInterface by its name and typed signature, and every one can be
// reached through Invoke with its dispatch id. The bus delivers the calls on the thread
// that owns the exported object (for programs, the user-interface thread).
#pragma once

#include <QDBusVirtualObject>

#include <functional>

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
  QDBusMessage Reply(const QDBusMessage& message);

  Binder binder_;
  // The map of the last target served, for introspection (maps live as long as the program).
  const DispatchMap* last_map_ = nullptr;
};

}  // namespace vrel::ole
