#pragma once

#include <memory>
#include <string>

#include "ui/View.h"

namespace geo {

// The bubble over a selected annotation: a title, a subtitle and accessory views at
// either end, with its pointer's tip at the anchor it is placed on.
class CalloutView : public ui::View {
public:
    static constexpr double kHeight = 44;
    static constexpr double kPointerHeight = 10;
    static constexpr double kMinimumWidth = 80;
    static constexpr double kMaximumWidth = 300;

    CalloutView();

    std::string className() const override { return "CalloutView"; }

    void setContent(std::string title, std::string subtitle, std::shared_ptr<ui::View> left,
                    std::shared_ptr<ui::View> right);
    const std::string& title() const { return title_; }
    const std::string& subtitle() const { return subtitle_; }
    // Sizes the bubble to its content and puts the pointer's tip on the point (in the
    // superview's coordinates).
    void placeAt(gfx::Point anchor);

    void layoutSubviews() override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    std::string displayedText() const override;

private:
    double contentWidth() const;

    std::string title_;
    std::string subtitle_;
    std::shared_ptr<ui::View> left_;
    std::shared_ptr<ui::View> right_;
};

}  // namespace geo
