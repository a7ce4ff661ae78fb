// The resource tables of Vessaview.
#pragma once

#include "resources/ResourceSet.h"

namespace vessaview {

const vrel::res::ResourceSet& Resources();

}  // namespace vessaview
