/*
 * Builds plain views with frames worked out by RMContentFrames, from the shared defines where the
 * frame depends on them. The constructor fetches the defines once more and stores them with the
 * frame.
 */
#include "RMUIView.h"

#include "RMContentFrames.h"
#include "RMDefines.h"

RMUIView::RMUIView(const gfx::Rect& frame)
    : ui::View(frame), defines_(RMDefines::sharedRMDefines()->getDefines()), frame_(frame) {}

std::shared_ptr<RMUIView> RMUIView::initWithMainFrameFull() {
    return std::make_shared<RMUIView>(RMContentFrames::mainFrameFull(RMDefines::sharedRMDefines()->getDefines()));
}

std::shared_ptr<RMUIView> RMUIView::initWithMainFrameBelowSegmentedMenu() {
    return std::make_shared<RMUIView>(
        RMContentFrames::mainFrameBelowSegmentedMenu(RMDefines::sharedRMDefines()->getDefines()));
}

std::shared_ptr<RMUIView> RMUIView::initWithSegmentedMenuFrame() {
    return std::make_shared<RMUIView>(RMContentFrames::segmentedMenuFrame());
}

// Answers from the stored defines_, not from a new look at RMDefines.
double RMUIView::getHeaderHeight() const { return RMContentFrames::headerHeight(defines_); }
