#pragma once

#include <memory>
#include <optional>

#include "core/Value.h"
#include "ui/View.h"

// A view sized to the phone's content area below the framework's optional header.
class RMUIView : public ui::View {
public:
    explicit RMUIView(const gfx::Rect& frame);

    // 0, 0, 320, 367 less the header.
    static std::shared_ptr<RMUIView> initWithMainFrameFull();
    // 0, 40, 320, 327 less the header.
    static std::shared_ptr<RMUIView> initWithMainFrameBelowSegmentedMenu();
    // 0, 0, 320, 40.
    static std::shared_ptr<RMUIView> initWithSegmentedMenuFrame();

    std::string className() const override { return "RMUIView"; }
    double getHeaderHeight() const;
    // The frame given at creation.
    const gfx::Rect& creationFrame() const { return frame_; }
    const std::optional<core::Value::Dictionary>& defines() const { return defines_; }

private:
    std::optional<core::Value::Dictionary> defines_;
    gfx::Rect frame_;
};
