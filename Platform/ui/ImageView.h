#pragma once

#include <memory>

#include "gfx/Image.h"
#include "ui/View.h"

namespace ui {

// A view that draws an image (or its highlighted image while highlighted) as its content
// mode places it. Sized to fit, it takes the image's size.
class ImageView : public View {
public:
    ImageView();
    explicit ImageView(std::shared_ptr<gfx::Image> image);
    explicit ImageView(const gfx::Rect& frame);

    std::string className() const override { return "ImageView"; }

    const std::shared_ptr<gfx::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<gfx::Image> image);
    const std::shared_ptr<gfx::Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<gfx::Image> image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // The image drawn now.
    std::shared_ptr<gfx::Image> currentImage() const;

    // Where an image of a size lands in bounds under a content mode.
    static gfx::Rect placement(gfx::Size image, const gfx::Rect& bounds, ContentMode mode);

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    std::shared_ptr<gfx::Image> image_;
    std::shared_ptr<gfx::Image> highlightedImage_;
    bool highlighted_ = false;
};

}  // namespace ui
