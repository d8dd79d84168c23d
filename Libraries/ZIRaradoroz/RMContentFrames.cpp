/*
 * Works out fixed content areas 320 points wide, shortened by the header height from the defines.
 * With a header of 44 the full area is 323 high and the one below the menu 283.
 */
#include "RMContentFrames.h"

double RMContentFrames::headerHeight(const std::optional<core::Value::Dictionary>& defines) {
    if (!defines) return 0;
    const auto entry = defines->find("header");
    if (entry == defines->end()) return 0;
    const core::Value* showHeader = entry->second.find("showHeader");
    // A missing "showHeader", or one that gives no boolean, counts as off.
    if (!showHeader || !showHeader->asBool().value_or(false)) return 0;
    const core::Value* height = entry->second.find("headerHeight");
    return height ? height->asDouble().value_or(0) : 0;
}

gfx::Rect RMContentFrames::mainFrameFull(const std::optional<core::Value::Dictionary>& defines) {
    return gfx::Rect(0, 0, 320, 367 - headerHeight(defines));
}

gfx::Rect RMContentFrames::mainFrameBelowSegmentedMenu(const std::optional<core::Value::Dictionary>& defines) {
    // Starts 40 lower and is 40 less high, so it ends level with the full area.
    return gfx::Rect(0, 40, 320, 327 - headerHeight(defines));
}

gfx::Rect RMContentFrames::segmentedMenuFrame() { return gfx::Rect(0, 0, 320, 40); }
