#pragma once

#include <memory>

#include "gfx/Image.h"
#include "ui/PageControl.h"

// The wall's page control with the bank's dot images on the older look and grey tint
// colours on the newer one. It shows nothing for a single page.
class AIPageControl : public ui::PageControl {
public:
    AIPageControl();
    explicit AIPageControl(const gfx::Rect& frame);

    std::string className() const override { return "AIPageControl"; }

    const std::shared_ptr<gfx::Image>& activeImage() const { return activeImage_; }
    void setActiveImage(std::shared_ptr<gfx::Image> image);
    const std::shared_ptr<gfx::Image>& deactiveImage() const { return deactiveImage_; }
    void setDeactiveImage(std::shared_ptr<gfx::Image> image);

    void setCurrentPage(int page);
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;

private:
    void setUp();

    std::shared_ptr<gfx::Image> activeImage_;
    std::shared_ptr<gfx::Image> deactiveImage_;
};
