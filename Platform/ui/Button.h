#pragma once

#include <map>
#include <memory>
#include <string>

#include "gfx/Image.h"
#include "ui/Control.h"
#include "ui/Label.h"

namespace ui {

enum class ButtonType { Custom, RoundedRect };

// A control with a title, an image and a background image per state (the normal state's
// stand in for states without their own).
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

    std::string currentTitle() const { return titleForState(state()); }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }

    std::string displayedText() const override { return currentTitle(); }
    gfx::Size sizeThatFits(gfx::Size size) const override;
    void layoutSubviews() override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    void setHighlighted(bool highlighted) override;
    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    bool setProperty(const std::string& name, const core::Value& value, std::string& error) override;

private:
    template <class T>
    static T forState(const std::map<std::uint32_t, T>& values, std::uint32_t state, T fallback);
    void updateTitle();

    ButtonType type_ = ButtonType::Custom;
    std::map<std::uint32_t, std::string> titles_;
    std::map<std::uint32_t, gfx::Color> titleColors_;
    std::map<std::uint32_t, std::shared_ptr<gfx::Image>> images_;
    std::map<std::uint32_t, std::shared_ptr<gfx::Image>> backgrounds_;
    std::shared_ptr<Label> titleLabel_;
};

}  // namespace ui
