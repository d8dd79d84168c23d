/*
 * Declares a progress bar whose colours may be left unset and then follow the shared style.
 */
#pragma once

#include <optional>

#include "ui/View.h"

namespace ui {

// The numbers matter to setProperty, which takes the style as an integer and tests for 1.
enum class ProgressViewStyle { Default = 0, Bar = 1 };

// A bar filled to a fraction of its width.
class ProgressView : public View {
public:
    ProgressView();
    explicit ProgressView(ProgressViewStyle style);

    std::string className() const override { return "ProgressView"; }

    ProgressViewStyle progressViewStyle() const { return style_; }
    void setProgressViewStyle(ProgressViewStyle style);
    // Clamped to 0...1.
    double progress() const { return progress_; }
    // `animated` is accepted but has no effect.
    void setProgress(double progress, bool animated = false);
    gfx::Color progressTintColor() const;
    // Passing nullopt drops the custom colour and returns to the style's tint.
    void setProgressTintColor(std::optional<gfx::Color> color);
    gfx::Color trackTintColor() const;
    void setTrackTintColor(std::optional<gfx::Color> color);

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    ProgressViewStyle style_ = ProgressViewStyle::Default;
    double progress_ = 0;
    std::optional<gfx::Color> progressTint_;
    // While empty, the colour depends on style_, so changing the style also changes the track.
    std::optional<gfx::Color> trackTint_;
};

}  // namespace ui
