#pragma once

#include <memory>

#include "gfx/Image.h"
#include "ui/ImageView.h"
#include "ui/NavigationBar.h"
#include "ui/ViewController.h"

// A navigation bar that draws the bundle image "navigationbar-landscape" over its whole frame.
// Its background image is kept but not drawn; a background image view, when one is given, is
// kept behind the bar's other views and sized for the tablet's orientation.
class RMNavigationBar : public ui::NavigationBar {
public:
    static constexpr const char* kImageName = "navigationbar-landscape";

    RMNavigationBar() = default;
    explicit RMNavigationBar(const gfx::Rect& frame) : ui::NavigationBar(frame) {}

    std::string className() const override { return "RMNavigationBar"; }

    const std::shared_ptr<gfx::Image>& backgroundImage() const { return bkgImg_; }
    void setBackgroundImage(std::shared_ptr<gfx::Image> image) { bkgImg_ = std::move(image); }
    const std::shared_ptr<ui::ImageView>& backgroundImageView() const { return bkgIV_; }
    void setBackgroundImageView(std::shared_ptr<ui::ImageView> imageView);

    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    void layoutSubviews() override;
    void layoutForOrientation(ui::InterfaceOrientation orientation);

    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    std::shared_ptr<gfx::Image> bkgImg_;
    std::shared_ptr<ui::ImageView> bkgIV_;
};
