/*
 * Keeps a stack of items and rebuilds what the bar shows from the top two. Stack changes, a change
 * to either of those two items, and layout all go through showTopItem, which takes down the shown
 * views, picks left, title and right views and places them from the current bounds. A tap on the
 * back button runs the back action, or pops the bar's own item when none is set.
 */
#include "ui/NavigationBar.h"

#include <algorithm>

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
    : BarView(frame), backButton_(std::make_shared<Button>()), titleLabel_(std::make_shared<Label>()) {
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
    // Pops even the last item, leaving an empty bar; the navigation controller's own pop stops at
    // its root instead.
    if (items_.empty()) return nullptr;
    auto item = items_.back();
    items_.pop_back();
    showTopItem();
    return item;
}

std::shared_ptr<NavigationItem> NavigationBar::topItem() const { return items_.empty() ? nullptr : items_.back(); }

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
    // With items A, B, C the size is 3, so index 1 gives B.
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

std::string NavigationBar::backButtonTitle() const {
    auto back = backItem();
    if (!back) return {};
    if (back->backBarButtonItem() && !back->backBarButtonItem()->title().empty()) return back->backBarButtonItem()->title();
    if (!back->title().empty()) return back->title();
    return "Back";
}

void NavigationBar::setBackgroundImage(std::shared_ptr<gfx::Image> image) {
    backgroundImage_ = std::move(image);
    DisplayState::noteChange();
}

void NavigationBar::itemChanged(const NavigationItem& item) {
    // Compares by identity. Items deeper in the stack don't affect what is shown, and their titles
    // and buttons are read afresh when a pop brings them up.
    if (topItem().get() == &item || backItem().get() == &item) showTopItem();
}

void NavigationBar::layoutSubviews() { showTopItem(); }

void NavigationBar::showTopItem() {
    if (!sharedView()) return;
    removeShownViews();
    auto top = topItem();
    if (!top) return;
    const double w = bounds().width(), h = bounds().height();

    std::shared_ptr<View> left;
    if (top->leftBarButtonItem()) {
        left = top->leftBarButtonItem()->view();
    } else if (backItem() && !top->hidesBackButton()) {
        // This runs on every layout pass, so the earlier action must go first; otherwise handlers
        // would pile up and one tap would go back several times.
        backButton_->removeAllActions();
        std::weak_ptr<core::Object> weak = weak_from_this();
        backButton_->addAction(TouchUpInside, [weak](Control&) {
            auto self = std::dynamic_pointer_cast<NavigationBar>(weak.lock());
            if (!self) return;
            // Read at tap time, so a back action set or cleared after the button was prepared
            // still counts.
            if (self->backAction_) self->backAction_();
            else self->popNavigationItem(true);
        });
        backButton_->setTitle(backButtonTitle());
        gfx::Size fit = backButton_->sizeThatFits({0, 0});
        // At least 50 wide but no more than a third of the bar, and the cap wins. On a bar 320
        // wide, a fit of 30 gives 50 and a fit of 200 gives about 106.7.
        backButton_->setBounds(gfx::Rect(0, 0, std::min(std::max(fit.width, 50.0), w / 3), 30));
        left = backButton_;
    }
    std::shared_ptr<View> right = top->rightBarButtonItem() ? top->rightBarButtonItem()->view() : nullptr;

    // The room left for the title. On a bar 320 wide with a left view of 50 and no right view,
    // leftEdge becomes 5 + 50 + 6 = 61 and rightEdge stays 315.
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
    // With edges 61 and 315, a title 100 wide is centred at x = 110, while one 240 wide would
    // start at 40 and is moved to 61. The inner max keeps the upper limit from dropping below the
    // lower one, which std::clamp requires, when the title is wider than the room.
    double x = std::clamp((w - ts.width) / 2, leftEdge, std::max(leftEdge, rightEdge - ts.width));
    title->setFrame(gfx::Rect(x, (h - ts.height) / 2, ts.width, ts.height));

    for (const auto& view : {left, title, right})
        if (view) showView(view);
}

void NavigationBar::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    // An image replaces both the gradient and the dark line along the bottom edge.
    if (backgroundImage_) {
        context.drawImage(*backgroundImage_, rect);
        return;
    }
    drawBarGradient(context, rect);
    context.setFillColor(gfx::Color::fromWhite(0, 0.3));
    context.fillRect(gfx::Rect(rect.x(), rect.maxY() - 1, rect.width(), 1));
}

core::Result<void> NavigationBar::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "backgroundImage")
        return V::apply(V::image(value), name, [&](auto i) { setBackgroundImage(i); });
    if (name == "barStyle") {
        const auto* text = value.asString();
        if (!text || (*text != "default" && *text != "black" && *text != "blackTranslucent")) {
            return V::failure("property 'barStyle' must be \"default\", \"black\" or \"blackTranslucent\"");
        }
        setBarStyle(*text == "default" ? BarStyle::Default : *text == "black" ? BarStyle::Black : BarStyle::BlackTranslucent);
        return {};
    }
    if (name == "items") {
        SOLVRA_TRY_ASSIGN(auto items, V::objects<NavigationItem>(value, name));
        setItems(items);
        return {};
    }
    return BarView::setProperty(name, value);
}

}  // namespace ui
