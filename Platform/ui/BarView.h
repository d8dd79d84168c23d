#pragma once

#include <memory>
#include <vector>

#include "gfx/Color.h"
#include "ui/View.h"

namespace ui {

enum class BarStyle { Default, Black, BlackTranslucent };

// The base of the navigation bar and the toolbar: a bar of kHeight with a style, a tint and
// translucency, drawn as a gradient, and the item views it shows.
class BarView : public View {
public:
    static constexpr double kHeight = 44;

    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style);
    const gfx::Color& tintColor() const { return tintColor_; }
    void setTintColor(const gfx::Color& color);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }

    gfx::Size sizeThatFits(gfx::Size size) const override;
    // "tintColor" and "translucent".
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

protected:
    explicit BarView(const gfx::Rect& frame) : View(frame) {}

    // The tint (or the black style) from a lighter top to the colour itself at the bottom.
    void drawBarGradient(gfx::Context& context, const gfx::Rect& rect) const;
    // Takes the item views shown last off the bar.
    void removeShownViews();
    // Adds an item view and remembers it as shown.
    void showView(const std::shared_ptr<View>& view);

private:
    std::vector<std::shared_ptr<View>> shown_;
    BarStyle barStyle_ = BarStyle::Default;
    gfx::Color tintColor_ = gfx::Color(0.43, 0.52, 0.64);
    bool translucent_ = false;
};

}  // namespace ui
