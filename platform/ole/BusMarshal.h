// Automation values to and from the bus's own types.
#pragma once

#include <QVariant>
#include <QVariantList>

#include "platform/ole/OleTypes.h"

namespace vrel::ole {

// VT_I4 travels as a 32-bit integer, VT_BSTR as a string, VT_BOOL as a boolean.
QVariant ToBus(const Variant& value);
// Anything else, and a text of more than 65535 bytes, comes back as VT_EMPTY, which matches
// no parameter.
Variant FromBus(const QVariant& value);
QVariantList ToBusList(const Arguments& arguments);
// The arguments of an array of variants, however the bus delivered it.
Arguments FromBusList(const QVariant& list);

}  // namespace vrel::ole
