// The Windows installation the report tool inspects: its system drive (a SystemRoot) and
// an export of its registry in the registry store. Its version comes from the values the
// registry keeps under the current-version key.
#pragma once

#include <optional>

#include "platform/win/Registry.h"
#include "platform/win/SystemRoot.h"

namespace vrel {

struct OsVersion {
  DWORD major = 0;
  DWORD minor = 0;
};

class WindowsInstallation {
 public:
  // The root in VREL_SYSTEM_ROOT and the registry store of the environment.
  static WindowsInstallation FromEnvironment();
  WindowsInstallation(SystemRoot root, Registry registry);

  const SystemRoot& Root() const { return root_; }
  const Registry& RegistryStore() const { return registry_; }

  // "CurrentMajorVersionNumber"/"CurrentMinorVersionNumber" where the registry has them
  // (Windows 10 and later), else the "CurrentVersion" text ("5.1"); none without either.
  std::optional<OsVersion> Version() const;

 private:
  SystemRoot root_;
  Registry registry_;
};

}  // namespace vrel
