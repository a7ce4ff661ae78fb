// The resource tables of Vessaterm.
#pragma once

#include "platform/ui/ResourceSet.h"

namespace vessaterm {

const vrel::res::ResourceSet& Resources();

}  // namespace vessaterm
