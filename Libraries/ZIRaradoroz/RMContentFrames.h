#pragma once

#include <optional>

#include "core/Value.h"
#include "gfx/Rect.h"

// The standard content areas of the phone screen, below the framework's optional header.
class RMContentFrames {
public:
    // "headerHeight" of the defines' "header" dictionary when its "showHeader" is on, else 0.
    static double headerHeight(const std::optional<core::Value::Dictionary>& defines);
    static gfx::Rect mainFrameFull(const std::optional<core::Value::Dictionary>& defines);
    static gfx::Rect mainFrameBelowSegmentedMenu(const std::optional<core::Value::Dictionary>& defines);
    static gfx::Rect segmentedMenuFrame();
};
