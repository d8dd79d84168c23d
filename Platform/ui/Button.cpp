/*
 * Draws a push button and keeps its title, colours, images and backgrounds per control state. The
 * setters store a value under a state bit mask, and forState() finds the best match for the
 * current one. updateTitle() copies the matches for title, colours and image onto a label and an
 * image view, so it has to run after a change of state or of those values. place() works out where
 * image and title go, and drawRect() paints them there, using the label to draw the text. The
 * symbol types skip this and get a circle with a plus or an "i".
 */
#include "ui/Button.h"

#include <algorithm>

#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"
#include "ui/Style.h"

namespace ui {

namespace {
const gfx::Color kRoundedRectTitle = gfx::Color(0.196, 0.31, 0.522);
constexpr double kTitlePadding = 8;
constexpr double kSymbolSize = 22;

bool isSymbol(ButtonType type) {
    return type == ButtonType::DetailDisclosure || type == ButtonType::InfoLight || type == ButtonType::InfoDark ||
           type == ButtonType::ContactAdd;
}

// Sizes are clamped at zero, so insets larger than the rect give an empty rect, not a negative
// one. Negative insets make it grow: left 10 with right -10 moves a rect 10 points right and keeps
// its width.
gfx::Rect inset(const gfx::Rect& rect, const gfx::EdgeInsets& insets) {
    return {rect.x() + insets.left, rect.y() + insets.top, std::max(0.0, rect.width() - insets.left - insets.right),
            std::max(0.0, rect.height() - insets.top - insets.bottom)};
}

std::optional<ButtonType> buttonTypeFrom(const core::Value& value) {
    // Numbers 0 to 5 are cast straight to the enum, which has six names below. A new type needs
    // both this range and the table extended.
    if (auto n = value.asInt64(); n && *n >= 0 && *n <= 5) return static_cast<ButtonType>(*n);
    const auto* text = value.asString();
    if (!text) return std::nullopt;
    static const std::map<std::string, ButtonType> names = {
        {"custom", ButtonType::Custom},           {"roundedRect", ButtonType::RoundedRect},
        {"detailDisclosure", ButtonType::DetailDisclosure}, {"infoLight", ButtonType::InfoLight},
        {"infoDark", ButtonType::InfoDark},       {"contactAdd", ButtonType::ContactAdd},
    };
    auto it = names.find(*text);
    if (it == names.end()) return std::nullopt;
    return it->second;
}
}  // namespace

Button::Button() : Button(ButtonType::Custom) {}

// The label and image view are made in the initialiser list because setButtonType() ends in
// updateTitle(), which uses both.
Button::Button(ButtonType type) : titleLabel_(std::make_shared<Label>()), imageView_(std::make_shared<ImageView>()) {
    titleLabel_->setFont(gfx::Font::boldSystemFont(15));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    titleLabel_->setLineBreakMode(gfx::LineBreakMode::TruncateMiddle);
    titleLabel_->setShadowOffset({0, 0});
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
    // A symbol button without a width takes its natural 22 by 22; one that already has a width is
    // left alone.
    if (isSymbol(type) && bounds().width() == 0) setBounds(gfx::Rect(0, 0, kSymbolSize, kSymbolSize));
    updateTitle();
}

// Tries the exact state, then its selected bit alone, then normal, then the fallback. The presence
// of a key decides, not its value: an empty title or null image stored for a state is returned as
// it is and hides the normal one.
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
    // The fallback is used only when no entry matches, so a colour set for normal also wins while
    // highlighted. Without one, a pressed RoundedRect turns its title white, because drawRect()
    // then fills the button with kRoundedRectTitle, the usual title colour.
    if ((state & ControlStateHighlighted) && type_ == ButtonType::RoundedRect && !titleColors_.count(state))
        fallback = gfx::Color::white();
    return forState(titleColors_, state, fallback);
}

void Button::setTitleShadowColor(const gfx::Color& color, std::uint32_t state) {
    shadowColors_[state] = color;
    updateTitle();
}

std::optional<gfx::Color> Button::titleShadowColorForState(std::uint32_t state) const {
    // No colours at all means no shadow colour; once some are set, a state that matches none of
    // them gets a clear one instead.
    if (shadowColors_.empty()) return std::nullopt;
    return forState(shadowColors_, state, gfx::Color::clear());
}

void Button::setReversesTitleShadowWhenHighlighted(bool on) {
    reversesTitleShadow_ = on;
    DisplayState::noteChange();
}

void Button::setImage(std::shared_ptr<gfx::Image> image, std::uint32_t state) {
    images_[state] = std::move(image);
    updateTitle();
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

void Button::setContentEdgeInsets(const gfx::EdgeInsets& insets) {
    contentInsets_ = insets;
    DisplayState::noteChange();
}

void Button::setTitleEdgeInsets(const gfx::EdgeInsets& insets) {
    titleInsets_ = insets;
    DisplayState::noteChange();
}

void Button::setImageEdgeInsets(const gfx::EdgeInsets& insets) {
    imageInsets_ = insets;
    DisplayState::noteChange();
}

void Button::updateTitle() {
    titleLabel_->setText(currentTitle());
    titleLabel_->setTextColor(titleColorForState(state()));
    titleLabel_->setShadowColor(titleShadowColorForState(state()));
    imageView_->setImage(currentImage());
}

void Button::setHighlighted(bool highlighted) {
    // The base goes first, as updateTitle() looks its values up by the state() that this call
    // changes.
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

gfx::Size Button::titleSize() const {
    if (currentTitle().empty()) return {};
    gfx::TextLayout title(currentTitle(), titleLabel_->font());
    title.setLineLimit(1);
    return title.measure({0, 0});
}

// Centres image and title as one group, the image on the left. In 100 by 44 without insets, a 20
// by 20 image and a 50 by 18 title leave 30 points over, so the image starts at x 15, y 12 and the
// title at x 35, y 13.
Button::Placement Button::place(const gfx::Rect& bounds) const {
    gfx::Rect content = inset(bounds, contentInsets_);
    auto image = currentImage();
    gfx::Size imageSize = image ? image->size() : gfx::Size();
    gfx::Size title = titleSize();
    // The image keeps its full width and the title gets what is left: in 100 points, a 120 point
    // title beside a 20 point image is cut to 80.
    double titleWidth = std::min(title.width, std::max(0.0, content.width() - imageSize.width));
    double x = content.x() + (content.width() - imageSize.width - titleWidth) / 2;
    Placement p;
    p.image = {x, content.y() + (content.height() - imageSize.height) / 2, imageSize.width, imageSize.height};
    p.title = {x + imageSize.width, content.y() + (content.height() - title.height) / 2, titleWidth, title.height};
    // Applied after centring, so these insets shift or shrink one part without moving the other.
    p.image = inset(p.image, imageInsets_);
    p.title = inset(p.title, titleInsets_);
    return p;
}

gfx::Rect Button::titleRect() const { return place(bounds()).title; }

gfx::Rect Button::imageRect() const { return place(bounds()).image; }

gfx::Size Button::sizeThatFits(gfx::Size) const {
    if (isSymbol(type_)) return {kSymbolSize, kSymbolSize};
    gfx::Size title = titleSize();
    gfx::Size image;
    if (auto img = currentImage()) image = img->size();
    // With neither title nor image, the background sets the size, and the content insets are not
    // added.
    if (auto bg = backgroundImageForState(state()); bg && title.width == 0 && image.width == 0) return bg->size();
    // Padding is added for a title only. A 60 by 18 title with a 20 by 20 image gives width 60 +
    // 20 + 16 = 96 and height max(18 + 8, 20) = 26, before insets.
    double width = title.width + image.width + (title.width > 0 ? 2 * kTitlePadding : 0);
    double height = std::max(title.height + (title.height > 0 ? kTitlePadding : 0), image.height);
    return {width + contentInsets_.left + contentInsets_.right, height + contentInsets_.top + contentInsets_.bottom};
}

// No subview is positioned here; drawRect() gets the places from place() each time.
void Button::layoutSubviews() { updateTitle(); }

void Button::drawSymbol(gfx::Context& context, const gfx::Rect& rect) const {
    // Shrinks to fit a smaller rect but does not grow past 22 points.
    double size = std::min({kSymbolSize, rect.width(), rect.height()});
    gfx::Rect circle(rect.midX() - size / 2, rect.midY() - size / 2, size, size);
    gfx::Color colour = type_ == ButtonType::InfoLight ? gfx::Color::white() : Style::tint();
    if (isHighlighted()) colour = colour.withAlpha(0.4);
    context.setStrokeColor(colour);
    context.setLineWidth(1.5);
    context.beginPath();
    // The inset of 1 keeps the 1.5 wide stroke, which reaches 0.75 outside its path, within the
    // circle.
    context.addEllipse(circle.insetBy(1, 1));
    context.strokePath();
    context.setLineWidth(2);
    context.beginPath();
    if (type_ == ButtonType::ContactAdd) {
        context.moveTo({circle.midX() - size / 4, circle.midY()});
        context.lineTo({circle.midX() + size / 4, circle.midY()});
        context.moveTo({circle.midX(), circle.midY() - size / 4});
        context.lineTo({circle.midX(), circle.midY() + size / 4});
    } else {
        // At size 22 the stem runs from 2.75 above the centre to 5.5 below it, and the dot sits
        // 5.5 above. The stem is stroked here because the return skips the final stroke, which
        // serves the plus.
        context.moveTo({circle.midX(), circle.midY() - size / 8});
        context.lineTo({circle.midX(), circle.midY() + size / 4});
        context.strokePath();
        context.setFillColor(colour);
        context.fillEllipse(gfx::Rect(circle.midX() - 1.5, circle.midY() - size / 4 - 1.5, 3, 3));
        return;
    }
    context.strokePath();
}

void Button::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    std::uint32_t s = state();
    if (isSymbol(type_)) {
        drawSymbol(context, rect);
        return;
    }
    // The pressed fill goes down first, so a background image is painted over it.
    if (type_ == ButtonType::RoundedRect && isHighlighted()) {
        context.setFillColor(kRoundedRectTitle);
        context.beginPath();
        context.addRoundedRect(rect, layer().cornerRadius());
        context.fillPath();
    }
    if (auto bg = backgroundImageForState(s)) context.drawImage(*bg, rect);
    // Saved after the background is drawn, so the fade of a disabled button touches just its image
    // and title. The alpha is multiplied with the context's own: 0.8 becomes 0.4.
    context.saveState();
    context.setAlpha(context.alpha() * (isEnabled() ? 1.0 : 0.5));
    Placement p = place(rect);
    if (auto image = currentImage()) context.drawImage(*image, p.image);
    if (p.title.width() > 0) {
        gfx::Size offset = titleLabel_->shadowOffset();
        bool reversed = reversesTitleShadow_ && isHighlighted();
        // Flipped on the label for this one drawing and then put back, or the next pressed drawing
        // would flip it again.
        if (reversed) titleLabel_->setShadowOffset({-offset.width, -offset.height});
        titleLabel_->drawRect(context, p.title);
        if (reversed) titleLabel_->setShadowOffset(offset);
    }
    context.restoreState();
}

core::Result<void> Button::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "buttonType") {
        auto type = buttonTypeFrom(value);
        if (!type) {
            return V::failure("property 'buttonType' must be \"custom\", \"roundedRect\", \"detailDisclosure\", \"infoLight\", "
                    "\"infoDark\" or \"contactAdd\"");
        }
        setButtonType(*type);
        return {};
    }
    if (name == "title") return V::apply(V::string(value), name, [&](auto t) { setTitle(t); });
    if (name == "highlightedTitle")
        return V::apply(V::string(value), name, [&](auto t) { setTitle(t, ControlStateHighlighted); });
    if (name == "selectedTitle")
        return V::apply(V::string(value), name, [&](auto t) { setTitle(t, ControlStateSelected); });
    if (name == "titleColor") return V::apply(V::color(value), name, [&](auto c) { setTitleColor(c); });
    if (name == "highlightedTitleColor")
        return V::apply(V::color(value), name, [&](auto c) { setTitleColor(c, ControlStateHighlighted); });
    if (name == "selectedTitleColor")
        return V::apply(V::color(value), name, [&](auto c) { setTitleColor(c, ControlStateSelected); });
    if (name == "titleShadowColor")
        return V::apply(V::color(value), name, [&](auto c) { setTitleShadowColor(c); });
    // The label itself keeps the shadow offset and, below, the font, so they hold for all states,
    // unlike the values stored by state.
    if (name == "titleShadowOffset")
        return V::apply(V::size(value), name, [&](auto o) { titleLabel_->setShadowOffset(o); });
    if (name == "reversesTitleShadowWhenHighlighted")
        return V::apply(V::boolean(value), name, [&](auto b) { setReversesTitleShadowWhenHighlighted(b); });
    if (name == "font") return V::apply(V::font(value), name, [&](auto f) { titleLabel_->setFont(f); });
    if (name == "image") return V::apply(V::image(value), name, [&](auto i) { setImage(i); });
    if (name == "highlightedImage")
        return V::apply(V::image(value), name, [&](auto i) { setImage(i, ControlStateHighlighted); });
    if (name == "selectedImage")
        return V::apply(V::image(value), name, [&](auto i) { setImage(i, ControlStateSelected); });
    if (name == "backgroundImage")
        return V::apply(V::image(value), name, [&](auto i) { setBackgroundImage(i); });
    if (name == "highlightedBackgroundImage")
        return V::apply(V::image(value), name, [&](auto i) { setBackgroundImage(i, ControlStateHighlighted); });
    if (name == "selectedBackgroundImage")
        return V::apply(V::image(value), name, [&](auto i) { setBackgroundImage(i, ControlStateSelected); });
    if (name == "contentEdgeInsets")
        return V::apply(V::insets(value), name, [&](auto i) { setContentEdgeInsets(i); });
    if (name == "titleEdgeInsets") return V::apply(V::insets(value), name, [&](auto i) { setTitleEdgeInsets(i); });
    if (name == "imageEdgeInsets") return V::apply(V::insets(value), name, [&](auto i) { setImageEdgeInsets(i); });
    return Control::setProperty(name, value);
}

}  // namespace ui
