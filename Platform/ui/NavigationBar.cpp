#include "ui/NavigationBar.h"

#include <algorithm>

#include "gfx/Gradient.h"
#include "ui/Button.h"
#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"
#include "ui/Label.h"

namespace ui {

namespace {
constexpr double kMargin = 5;
constexpr double kGap = 6;
}  // namespace

NavigationBar::NavigationBar() : NavigationBar(gfx::Rect(0, 0, 320, kHeight)) {}

NavigationBar::NavigationBar(const gfx::Rect& frame)
    : View(frame), backButton_(std::make_shared<Button>()), titleLabel_(std::make_shared<Label>()) {
    setAutoresizingMask(FlexibleWidth);
    titleLabel_->setFont(gfx::Font::boldSystemFont(20));
    titleLabel_->setTextColor(gfx::Color::white());
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    backButton_->setAccessibilityIdentifier("NavigationBarBackButton");
    backButton_->layer().setCornerRadius(5);
    backButton_->layer().setBorderWidth(1);
    backButton_->layer().setBorderColor(gfx::Color::fromWhite(0, 0.4));
    backButton_->setBackgroundColor(gfx::Color::fromWhite(1, 0.15));
    backButton_->titleLabel()->setFont(gfx::Font::boldSystemFont(12));
}

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool) {
    items_ = std::move(items);
    auto self = std::static_pointer_cast<NavigationBar>(sharedView());
    for (const auto& item : items_) item->setBar(self);
    showTopItem();
}

void NavigationBar::pushNavigationItem(const std::shared_ptr<NavigationItem>& item, bool) {
    if (!item) return;
    item->setBar(std::static_pointer_cast<NavigationBar>(sharedView()));
    items_.push_back(item);
    showTopItem();
}

std::shared_ptr<NavigationItem> NavigationBar::popNavigationItem(bool) {
    if (items_.empty()) return nullptr;
    auto item = items_.back();
    items_.pop_back();
    showTopItem();
    return item;
}

std::shared_ptr<NavigationItem> NavigationBar::topItem() const { return items_.empty() ? nullptr : items_.back(); }

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

std::string NavigationBar::backButtonTitle() const {
    auto back = backItem();
    if (!back) return {};
    if (back->backBarButtonItem() && !back->backBarButtonItem()->title().empty()) return back->backBarButtonItem()->title();
    if (!back->title().empty()) return back->title();
    return "Back";
}

void NavigationBar::setBarStyle(BarStyle style) {
    barStyle_ = style;
    DisplayState::noteChange();
}

void NavigationBar::setTintColor(const gfx::Color& color) {
    tintColor_ = color;
    DisplayState::noteChange();
}

void NavigationBar::setBackgroundImage(std::shared_ptr<gfx::Image> image) {
    backgroundImage_ = std::move(image);
    DisplayState::noteChange();
}

void NavigationBar::itemChanged(const NavigationItem& item) {
    if (topItem().get() == &item || backItem().get() == &item) showTopItem();
}

gfx::Size NavigationBar::sizeThatFits(gfx::Size size) const { return {size.width > 0 ? size.width : bounds().width(), kHeight}; }

void NavigationBar::layoutSubviews() { showTopItem(); }

void NavigationBar::showTopItem() {
    if (!sharedView()) return;
    for (const auto& view : shown_)
        if (view->superview().get() == this) view->removeFromSuperview();
    shown_.clear();
    auto top = topItem();
    if (!top) return;
    const double w = bounds().width(), h = bounds().height();

    std::shared_ptr<View> left;
    if (top->leftBarButtonItem()) {
        left = top->leftBarButtonItem()->view();
    } else if (backItem() && !top->hidesBackButton()) {
        backButton_->removeAllActions();
        std::weak_ptr<core::Object> weak = weak_from_this();
        backButton_->addAction(TouchUpInside, [weak](Control&) {
            auto self = std::dynamic_pointer_cast<NavigationBar>(weak.lock());
            if (!self) return;
            if (self->backAction_) self->backAction_();
            else self->popNavigationItem(true);
        });
        backButton_->setTitle(backButtonTitle());
        gfx::Size fit = backButton_->sizeThatFits({0, 0});
        backButton_->setBounds(gfx::Rect(0, 0, std::min(std::max(fit.width, 50.0), w / 3), 30));
        left = backButton_;
    }
    std::shared_ptr<View> right = top->rightBarButtonItem() ? top->rightBarButtonItem()->view() : nullptr;

    double leftEdge = kMargin, rightEdge = w - kMargin;
    if (left) {
        gfx::Size s = left->bounds().size;
        left->setFrame(gfx::Rect(kMargin, (h - s.height) / 2, s.width, s.height));
        leftEdge = kMargin + s.width + kGap;
    }
    if (right) {
        gfx::Size s = right->bounds().size;
        right->setFrame(gfx::Rect(w - kMargin - s.width, (h - s.height) / 2, s.width, s.height));
        rightEdge = w - kMargin - s.width - kGap;
    }
    std::shared_ptr<View> title = top->titleView();
    if (!title) {
        titleLabel_->setText(top->title());
        titleLabel_->setFrame(gfx::Rect(0, 0, std::max(0.0, rightEdge - leftEdge), h));
        title = titleLabel_;
    }
    // Centred on the bar where it fits, else in the room between the buttons.
    gfx::Size ts = title == titleLabel_ ? gfx::Size(std::min(titleLabel_->sizeThatFits({0, 0}).width,
                                                             std::max(0.0, rightEdge - leftEdge)), h)
                                        : title->bounds().size;
    double x = std::clamp((w - ts.width) / 2, leftEdge, std::max(leftEdge, rightEdge - ts.width));
    title->setFrame(gfx::Rect(x, (h - ts.height) / 2, ts.width, ts.height));

    for (const auto& view : {left, title, right}) {
        if (!view) continue;
        addSubview(view);
        shown_.push_back(view);
    }
}

void NavigationBar::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    if (backgroundImage_) {
        context.drawImage(*backgroundImage_, rect);
        return;
    }
    gfx::Color base = barStyle_ == BarStyle::Default ? tintColor_ : gfx::Color::fromWhite(0.1, translucent_ ? 0.8 : 1);
    auto lighter = gfx::Color(std::min(1.0, base.r() + 0.15), std::min(1.0, base.g() + 0.15),
                              std::min(1.0, base.b() + 0.15), base.a());
    context.saveState();
    context.clipToRect(rect);
    context.drawLinearGradient(gfx::Gradient({lighter, base}), {rect.x(), rect.y()}, {rect.x(), rect.maxY()});
    context.restoreState();
    context.setFillColor(gfx::Color::fromWhite(0, 0.3));
    context.fillRect(gfx::Rect(rect.x(), rect.maxY() - 1, rect.width(), 1));
}

bool NavigationBar::setProperty(const std::string& name, const core::Value& value, std::string& error) {
    using V = InterfaceValues;
    if (name == "tintColor") return V::apply(V::color(value), error, name, [&](auto c) { setTintColor(c); });
    if (name == "translucent") return V::apply(V::boolean(value), error, name, [&](auto b) { setTranslucent(b); });
    if (name == "backgroundImage")
        return V::apply(V::image(value), error, name, [&](auto i) { setBackgroundImage(i); });
    if (name == "barStyle") {
        const auto* text = value.asString();
        if (!text || (*text != "default" && *text != "black" && *text != "blackTranslucent")) {
            error = "property 'barStyle' must be \"default\", \"black\" or \"blackTranslucent\"";
            return false;
        }
        setBarStyle(*text == "default" ? BarStyle::Default : *text == "black" ? BarStyle::Black : BarStyle::BlackTranslucent);
        return true;
    }
    if (name == "items") {
        auto items = V::objects<NavigationItem>(value, error, name);
        if (!items) return false;
        setItems(*items);
        return true;
    }
    return View::setProperty(name, value, error);
}

}  // namespace ui
