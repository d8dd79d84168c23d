#pragma once

#include <memory>
#include <optional>

#include "core/RunLoop.h"
#include "ui/View.h"

namespace ui {

enum class ActivityIndicatorViewStyle { WhiteLarge = 0, White = 1, Gray = 2 };

// A spinning wheel of spokes. It turns on the clock while animating; with hidesWhenStopped
// (the default) it is hidden whenever it is not animating.
class ActivityIndicatorView : public View {
public:
    ActivityIndicatorView();
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style);
    ~ActivityIndicatorView() override;

    std::string className() const override { return "ActivityIndicatorView"; }

    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    // Also sizes the view: 37 points for the large style, 20 for the others.
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
    gfx::Color color() const;
    void setColor(std::optional<gfx::Color> color);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    // Which spoke is brightest now (0...11).
    int phase() const;

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    ActivityIndicatorViewStyle style_ = ActivityIndicatorViewStyle::White;
    std::optional<gfx::Color> color_;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
    core::TimeInterval startTime_ = 0;
    std::shared_ptr<core::Timer> ticker_;
};

}  // namespace ui
