// A small resource set for the window layer's tests.
#pragma once

#include "platform/ui/ResourceSet.h"

namespace example {

constexpr int kDialog = 200;
constexpr int kForm = 101;
// A dialog with one fault of each kind that the layout check finds.
constexpr int kFaultyLayout = 201;
// A line of each kind of text control, each lower than its text needs, with room to grow.
constexpr int kTextLines = 202;
constexpr int kFrame = 128;
constexpr UINT kRefresh = 32795;
constexpr UINT kLargeIcons = 32789;
constexpr UINT kSmallIcons = 32790;
constexpr UINT kNoHandler = 32799;
constexpr int kPopupMenu = 133;
constexpr UINT kProperties = 32786;

const vrel::res::ResourceSet& Resources();

}  // namespace example
