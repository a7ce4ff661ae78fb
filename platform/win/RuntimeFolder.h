// The folder of a user's runtime files (locks, local sockets): one that only its owner, the
// user running this process, may enter.
#pragma once

#include <cstdint>
#include <string>

namespace vrel {

// $XDG_RUNTIME_DIR when it is such a folder, else /tmp/vrel-<uid> (made when missing);
// empty when neither is safe to use.
std::string UserRuntimeFolder();

// A 64-bit hash of a name (FNV-1a) for file names that must stay short.
std::uint64_t NameHash(const std::string& name);

}  // namespace vrel
