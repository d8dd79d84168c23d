#pragma once

#include <memory>

#include "gfx/Image.h"
#include "ui/PageControl.h"

// A page control whose dots are images: the current page's dot shows imageCurrent, the others
// imageNormal. Without either image it shows the standard dots.
class OMPageControl : public ui::PageControl {
public:
    OMPageControl() = default;
    explicit OMPageControl(const gfx::Rect& frame) : ui::PageControl(frame) {}

    std::string className() const override { return "OMPageControl"; }

    const std::shared_ptr<gfx::Image>& imageNormal() const { return imageNormal_; }
    void setImageNormal(std::shared_ptr<gfx::Image> image);
    const std::shared_ptr<gfx::Image>& imageCurrent() const { return imageCurrent_; }
    void setImageCurrent(std::shared_ptr<gfx::Image> image);

    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;

private:
    std::shared_ptr<gfx::Image> imageNormal_;
    std::shared_ptr<gfx::Image> imageCurrent_;
};
