#pragma once

#include <memory>
#include <optional>

#include "core/Value.h"
#include "ui/ScrollView.h"

// A scroll view sized to the phone's content area below the framework's optional header.
class RMUIScrollView : public ui::ScrollView {
public:
    explicit RMUIScrollView(const gfx::Rect& frame);

    // 0, 0, 320, 367 less the header.
    static std::shared_ptr<RMUIScrollView> initWithMainFrameFull();
    // 0, 40, 320, 327 less the header.
    static std::shared_ptr<RMUIScrollView> initWithMainFrameBelowSegmentedMenu();
    // 0, 0, 320, 40.
    static std::shared_ptr<RMUIScrollView> initWithSegmentedMenuFrame();

    std::string className() const override { return "RMUIScrollView"; }
    double getHeaderHeight() const;
    // The frame given at creation.
    const gfx::Rect& creationFrame() const { return frame_; }
    const std::optional<core::Value::Dictionary>& defines() const { return defines_; }

private:
    std::optional<core::Value::Dictionary> defines_;
    gfx::Rect frame_;
};
