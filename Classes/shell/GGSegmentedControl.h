#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gfx/Color.h"
#include "gfx/Font.h"
#include "gfx/Image.h"
#include "ui/SegmentedControl.h"

// A segmented control in the bank's colours: stretched background images for normal and
// selected segments, a divider image between two normal segments, orange titles on normal
// segments and white ones on the selected segment, and segment widths that follow their titles.
class GGSegmentedControl : public ui::SegmentedControl {
public:
    static constexpr double kCapInset = 10;

    GGSegmentedControl();
    explicit GGSegmentedControl(const gfx::Rect& frame);
    explicit GGSegmentedControl(const std::vector<std::string>& items);

    std::string className() const override { return "GGSegmentedControl"; }

    const std::shared_ptr<gfx::Image>& normalBackgroundImage() const { return normalBackground_; }
    const std::shared_ptr<gfx::Image>& selectedBackgroundImage() const { return selectedBackground_; }
    const std::shared_ptr<gfx::Image>& dividerImage() const { return divider_; }
    const gfx::Font& titleFont() const { return font_; }
    static gfx::Color normalTitleColor() { return gfx::Color::fromRGB255(244, 123, 32); }

    void awakeFromInterface() override;
    void layoutSubviews() override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;

private:
    void setUp();
    // The frame's height becomes the background image's, centred on the old frame.
    void fitHeightToBackground();
    double contentWidth(std::size_t segment) const;

    std::shared_ptr<gfx::Image> normalBackground_;
    std::shared_ptr<gfx::Image> selectedBackground_;
    std::shared_ptr<gfx::Image> divider_;
    gfx::Font font_;
};
