// The report tool's resources: the System Configuration dialog and its banner bitmap.
#pragma once

#include "platform/ui/ResourceSet.h"

namespace versionreport {

const vrel::res::ResourceSet& Resources();

}  // namespace versionreport
