#include "ui/Button.h"

#include <algorithm>

#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"

namespace ui {

namespace {
const gfx::Color kRoundedRectTitle = gfx::Color(0.196, 0.31, 0.522);
constexpr double kTitlePadding = 8;
}  // namespace

Button::Button() : Button(ButtonType::Custom) {}

Button::Button(ButtonType type) : titleLabel_(std::make_shared<Label>()) {
    titleLabel_->setFont(gfx::Font::boldSystemFont(15));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    setButtonType(type);
}

void Button::setButtonType(ButtonType type) {
    type_ = type;
    if (type == ButtonType::RoundedRect) {
        setBackgroundColor(gfx::Color::white());
        layer().setCornerRadius(8);
        layer().setBorderWidth(1);
        layer().setBorderColor(gfx::Color::fromWhite(0.6));
    }
    updateTitle();
}

template <class T>
T Button::forState(const std::map<std::uint32_t, T>& values, std::uint32_t state, T fallback) {
    if (auto it = values.find(state); it != values.end()) return it->second;
    // Highlighted-and-selected falls back to selected, then to normal.
    if (auto it = values.find(state & ControlStateSelected); it != values.end()) return it->second;
    if (auto it = values.find(ControlStateNormal); it != values.end()) return it->second;
    return fallback;
}

void Button::setTitle(const std::string& title, std::uint32_t state) {
    titles_[state] = title;
    updateTitle();
}

std::string Button::titleForState(std::uint32_t state) const { return forState(titles_, state, std::string()); }

void Button::setTitleColor(const gfx::Color& color, std::uint32_t state) {
    titleColors_[state] = color;
    updateTitle();
}

gfx::Color Button::titleColorForState(std::uint32_t state) const {
    gfx::Color fallback = type_ == ButtonType::RoundedRect ? kRoundedRectTitle : gfx::Color::white();
    if ((state & ControlStateHighlighted) && type_ == ButtonType::RoundedRect && !titleColors_.count(state))
        fallback = gfx::Color::white();
    return forState(titleColors_, state, fallback);
}

void Button::setImage(std::shared_ptr<gfx::Image> image, std::uint32_t state) {
    images_[state] = std::move(image);
    DisplayState::noteChange();
}

std::shared_ptr<gfx::Image> Button::imageForState(std::uint32_t state) const {
    return forState(images_, state, std::shared_ptr<gfx::Image>());
}

void Button::setBackgroundImage(std::shared_ptr<gfx::Image> image, std::uint32_t state) {
    backgrounds_[state] = std::move(image);
    DisplayState::noteChange();
}

std::shared_ptr<gfx::Image> Button::backgroundImageForState(std::uint32_t state) const {
    return forState(backgrounds_, state, std::shared_ptr<gfx::Image>());
}

void Button::updateTitle() {
    titleLabel_->setText(currentTitle());
    titleLabel_->setTextColor(titleColorForState(state()));
}

void Button::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    updateTitle();
}

void Button::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    updateTitle();
}

void Button::setSelected(bool selected) {
    Control::setSelected(selected);
    updateTitle();
}

gfx::Size Button::sizeThatFits(gfx::Size) const {
    gfx::Size title = titleLabel_->sizeThatFits({0, 0});
    gfx::Size image;
    if (auto img = imageForState(state())) image = img->size();
    if (auto bg = backgroundImageForState(state()); bg && title.width == 0 && image.width == 0) return bg->size();
    double width = title.width + image.width + (title.width > 0 ? 2 * kTitlePadding : 0);
    double height = std::max(title.height + (title.height > 0 ? kTitlePadding : 0), image.height);
    return {width, height};
}

void Button::layoutSubviews() { updateTitle(); }

void Button::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    std::uint32_t s = state();
    if (type_ == ButtonType::RoundedRect && isHighlighted()) {
        context.setFillColor(kRoundedRectTitle);
        context.beginPath();
        context.addRoundedRect(rect, layer().cornerRadius());
        context.fillPath();
    }
    if (auto bg = backgroundImageForState(s)) context.drawImage(*bg, rect);
    double alpha = isEnabled() ? 1.0 : 0.5;
    context.saveState();
    context.setAlpha(context.alpha() * alpha);
    auto image = imageForState(s);
    gfx::Size imageSize = image ? image->size() : gfx::Size();
    gfx::TextLayout title(currentTitle(), titleLabel_->font());
    title.setLineBreakMode(gfx::LineBreakMode::TruncateMiddle);
    title.setLineLimit(1);
    gfx::Size titleSize = currentTitle().empty() ? gfx::Size() : title.measure({0, 0});
    double total = std::min(rect.width(), imageSize.width + titleSize.width);
    double x = rect.x() + (rect.width() - total) / 2;
    if (image) {
        context.drawImage(*image, gfx::Rect(x, rect.y() + (rect.height() - imageSize.height) / 2, imageSize.width,
                                            imageSize.height));
        x += imageSize.width;
    }
    if (titleSize.width > 0) {
        double width = std::max(0.0, rect.maxX() - x);
        title.draw(context, gfx::Rect(x, rect.y() + (rect.height() - titleSize.height) / 2, width, titleSize.height),
                   titleColorForState(s));
    }
    context.restoreState();
}

bool Button::setProperty(const std::string& name, const core::Value& value, std::string& error) {
    using V = InterfaceValues;
    if (name == "buttonType") {
        const auto* text = value.asString();
        if (!text || (*text != "custom" && *text != "roundedRect")) {
            error = "property 'buttonType' must be \"custom\" or \"roundedRect\"";
            return false;
        }
        setButtonType(*text == "custom" ? ButtonType::Custom : ButtonType::RoundedRect);
        return true;
    }
    if (name == "title") return V::apply(V::string(value), error, name, [&](auto t) { setTitle(t); });
    if (name == "titleColor") return V::apply(V::color(value), error, name, [&](auto c) { setTitleColor(c); });
    if (name == "font") return V::apply(V::font(value), error, name, [&](auto f) { titleLabel_->setFont(f); });
    if (name == "image") return V::apply(V::image(value), error, name, [&](auto i) { setImage(i); });
    if (name == "backgroundImage")
        return V::apply(V::image(value), error, name, [&](auto i) { setBackgroundImage(i); });
    return Control::setProperty(name, value, error);
}

}  // namespace ui
