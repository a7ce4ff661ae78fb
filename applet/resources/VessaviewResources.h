// The resource tables of Vessaview.
#pragma once

#include "platform/ui/ResourceSet.h"

namespace vessaview {

const vrel::res::ResourceSet& Resources();

}  // namespace vessaview
