#pragma once

#include "gfx/Color.h"
#include "gfx/Size.h"

namespace ui {

// The drawing properties of a view's backing layer: rounded corners, a border drawn above
// the content, a shadow below it, and clipping of the content to the (rounded) bounds.
class Layer {
public:
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    const gfx::Color& borderColor() const { return borderColor_; }
    void setBorderColor(const gfx::Color& color);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);

    const gfx::Color& shadowColor() const { return shadowColor_; }
    void setShadowColor(const gfx::Color& color);
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double opacity);
    gfx::Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(gfx::Size offset);
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius);

private:
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    gfx::Color borderColor_ = gfx::Color::black();
    bool masksToBounds_ = false;
    gfx::Color shadowColor_ = gfx::Color::black();
    double shadowOpacity_ = 0;
    gfx::Size shadowOffset_{0, -3};
    double shadowRadius_ = 3;
};

}  // namespace ui
