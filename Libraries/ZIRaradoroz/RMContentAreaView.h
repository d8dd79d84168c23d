#pragma once

#include <memory>
#include <optional>

#include "RMContentFrames.h"
#include "RMDefines.h"
#include "core/Value.h"
#include "gfx/Rect.h"

// A view of class Base sized to the phone's content area below the framework's optional
// header; Self is the class made by the init functions.
template <class Base, class Self>
class RMContentAreaView : public Base {
public:
    explicit RMContentAreaView(const gfx::Rect& frame)
        : Base(frame), defines_(RMDefines::sharedRMDefines()->getDefines()), frame_(frame) {}

    // 0, 0, 320, 367 less the header.
    static std::shared_ptr<Self> initWithMainFrameFull() {
        return std::make_shared<Self>(RMContentFrames::mainFrameFull(RMDefines::sharedRMDefines()->getDefines()));
    }
    // 0, 40, 320, 327 less the header.
    static std::shared_ptr<Self> initWithMainFrameBelowSegmentedMenu() {
        return std::make_shared<Self>(
            RMContentFrames::mainFrameBelowSegmentedMenu(RMDefines::sharedRMDefines()->getDefines()));
    }
    // 0, 0, 320, 40.
    static std::shared_ptr<Self> initWithSegmentedMenuFrame() {
        return std::make_shared<Self>(RMContentFrames::segmentedMenuFrame());
    }

    double getHeaderHeight() const { return RMContentFrames::headerHeight(defines_); }
    // The frame given at creation.
    const gfx::Rect& creationFrame() const { return frame_; }
    const std::optional<core::Value::Dictionary>& defines() const { return defines_; }

private:
    std::optional<core::Value::Dictionary> defines_;
    gfx::Rect frame_;
};
