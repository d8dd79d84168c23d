/*
 * Builds scroll views with frames worked out by RMContentFrames. Two of the factories pass it the
 * shared defines, while the segmented menu's frame needs none. Each hands its frame to the
 * constructor, which fetches the defines itself for later use.
 */
#include "RMUIScrollView.h"

#include "RMContentFrames.h"
#include "RMDefines.h"

RMUIScrollView::RMUIScrollView(const gfx::Rect& frame)
    : ui::ScrollView(frame), defines_(RMDefines::sharedRMDefines()->getDefines()), frame_(frame) {}

std::shared_ptr<RMUIScrollView> RMUIScrollView::initWithMainFrameFull() {
    return std::make_shared<RMUIScrollView>(RMContentFrames::mainFrameFull(RMDefines::sharedRMDefines()->getDefines()));
}

std::shared_ptr<RMUIScrollView> RMUIScrollView::initWithMainFrameBelowSegmentedMenu() {
    return std::make_shared<RMUIScrollView>(
        RMContentFrames::mainFrameBelowSegmentedMenu(RMDefines::sharedRMDefines()->getDefines()));
}

std::shared_ptr<RMUIScrollView> RMUIScrollView::initWithSegmentedMenuFrame() {
    return std::make_shared<RMUIScrollView>(RMContentFrames::segmentedMenuFrame());
}

// Uses the defines_ set at construction, without asking RMDefines again.
double RMUIScrollView::getHeaderHeight() const { return RMContentFrames::headerHeight(defines_); }
