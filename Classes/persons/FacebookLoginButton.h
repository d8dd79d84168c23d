#pragma once

#include <memory>
#include <string>

#include "persons/BizFacebookStatusListener.h"
#include "ui/Control.h"
#include "ui/ImageView.h"

// The one control that shows whether the user is signed in to Facebook: a tap signs out when
// signed in, else starts the sign-in; the face changes when the connection says the state
// changed. Style 0 on the information screen, 1 in the person picker.
class FacebookLoginButton : public ui::Control, public BizFacebookStatusListener {
public:
    // Sized to its face when the frame is empty; registered with the Facebook connection.
    static std::shared_ptr<FacebookLoginButton> create(const gfx::Rect& frame = {});
    FacebookLoginButton() = default;
    ~FacebookLoginButton() override;

    std::string className() const override { return "FacebookLoginButton"; }
    void awakeFromInterface() override;

    int style() const { return style_; }
    void setStyle(int style);
    void connectedStatusWasChanged() override;
    void setHighlighted(bool highlighted) override;
    gfx::Size sizeThatFits(gfx::Size size) const override;
    void layoutSubviews() override;
    std::string accessibilityLabel() const override;

    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }

private:
    void setUp();
    void updateImage();
    void didTap();

    int style_ = 0;
    std::shared_ptr<ui::ImageView> imageView_;
};
