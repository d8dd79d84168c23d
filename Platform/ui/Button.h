#pragma once

#include <map>
#include <optional>
#include <memory>
#include <string>

#include "gfx/Image.h"
#include "gfx/EdgeInsets.h"
#include "ui/Control.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace ui {

enum class ButtonType { Custom = 0, RoundedRect = 1, DetailDisclosure = 2, InfoLight = 3, InfoDark = 4, ContactAdd = 5 };

// A control with a title, a title colour and shadow colour, an image and a background image
// per state (the normal state's stand in for states without their own). The image sits left
// of the title, both centred in the bounds less the content insets, each moved by its own insets.
class Button : public Control {
public:
    Button();
    explicit Button(ButtonType type);

    std::string className() const override { return "Button"; }

    ButtonType buttonType() const { return type_; }
    void setButtonType(ButtonType type);

    void setTitle(const std::string& title, std::uint32_t state = ControlStateNormal);
    std::string titleForState(std::uint32_t state) const;
    void setTitleColor(const gfx::Color& color, std::uint32_t state = ControlStateNormal);
    gfx::Color titleColorForState(std::uint32_t state) const;
    void setImage(std::shared_ptr<gfx::Image> image, std::uint32_t state = ControlStateNormal);
    std::shared_ptr<gfx::Image> imageForState(std::uint32_t state) const;
    void setBackgroundImage(std::shared_ptr<gfx::Image> image, std::uint32_t state = ControlStateNormal);
    std::shared_ptr<gfx::Image> backgroundImageForState(std::uint32_t state) const;

    void setTitleShadowColor(const gfx::Color& color, std::uint32_t state = ControlStateNormal);
    std::optional<gfx::Color> titleShadowColorForState(std::uint32_t state) const;
    // While highlighted the shadow is drawn on the other side.
    bool reversesTitleShadowWhenHighlighted() const { return reversesTitleShadow_; }
    void setReversesTitleShadowWhenHighlighted(bool on);

    std::string currentTitle() const { return titleForState(state()); }
    std::shared_ptr<gfx::Image> currentImage() const { return imageForState(state()); }
    // Its font, shadow offset and fitting rules are used for the title.
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    // Shows the current image.
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    const gfx::EdgeInsets& contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const gfx::EdgeInsets& insets);
    const gfx::EdgeInsets& titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const gfx::EdgeInsets& insets);
    const gfx::EdgeInsets& imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const gfx::EdgeInsets& insets);
    // Where the title and the image are drawn, in the bounds' coordinates.
    gfx::Rect titleRect() const;
    gfx::Rect imageRect() const;

    std::string displayedText() const override { return currentTitle(); }
    gfx::Size sizeThatFits(gfx::Size size) const override;
    void layoutSubviews() override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    void setHighlighted(bool highlighted) override;
    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    template <class T>
    static T forState(const std::map<std::uint32_t, T>& values, std::uint32_t state, T fallback);
    void updateTitle();
    struct Placement {
        gfx::Rect image;
        gfx::Rect title;
    };
    Placement place(const gfx::Rect& bounds) const;
    gfx::Size titleSize() const;
    void drawSymbol(gfx::Context& context, const gfx::Rect& rect) const;

    ButtonType type_ = ButtonType::Custom;
    std::map<std::uint32_t, std::string> titles_;
    std::map<std::uint32_t, gfx::Color> titleColors_;
    std::map<std::uint32_t, std::shared_ptr<gfx::Image>> images_;
    std::map<std::uint32_t, std::shared_ptr<gfx::Image>> backgrounds_;
    std::map<std::uint32_t, gfx::Color> shadowColors_;
    bool reversesTitleShadow_ = false;
    gfx::EdgeInsets contentInsets_;
    gfx::EdgeInsets titleInsets_;
    gfx::EdgeInsets imageInsets_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
};

}  // namespace ui
