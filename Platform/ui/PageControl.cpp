/*
 * Keeps a page count and two page indexes, and draws one dot per page. current_ is the page the
 * control is on, while displayed_ is the one the dots mark; they differ only after a tap with
 * deferred display, until updateCurrentPageDisplay or setCurrentPage brings them together. Taps
 * and drawing both use dotRect, so the tap boundary always matches the marked dot.
 */
#include "ui/PageControl.h"

#include <algorithm>

#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"
#include "ui/Style.h"

namespace ui {

// Negative counts become 0. The current page is then set again to clamp it to the new count: on
// page 4 of 5, a change to 3 pages leaves page 2.
void PageControl::setNumberOfPages(int pages) {
    pages_ = std::max(0, pages);
    setCurrentPage(current_);
}

void PageControl::setCurrentPage(int page) {
    // The inner max keeps the upper bound at 0 when there are no pages, since clamp needs a range
    // that is not reversed.
    current_ = std::clamp(page, 0, std::max(0, pages_ - 1));
    // Setting the page in code moves the marked dot at once, even when display is deferred, and
    // sends no value changed event.
    displayed_ = current_;
    DisplayState::noteChange();
}

void PageControl::setHidesForSinglePage(bool hides) {
    hidesForSinglePage_ = hides;
    DisplayState::noteChange();
}

void PageControl::updateCurrentPageDisplay() {
    displayed_ = current_;
    DisplayState::noteChange();
}

gfx::Color PageControl::pageIndicatorTintColor() const { return dotTint_.value_or(gfx::Color::fromWhite(1, 0.35)); }

void PageControl::setPageIndicatorTintColor(std::optional<gfx::Color> color) {
    dotTint_ = color;
    DisplayState::noteChange();
}

gfx::Color PageControl::currentPageIndicatorTintColor() const { return currentTint_.value_or(gfx::Color::white()); }

void PageControl::setCurrentPageIndicatorTintColor(std::optional<gfx::Color> color) {
    currentTint_ = color;
    DisplayState::noteChange();
}

gfx::Size PageControl::sizeForNumberOfPages(int pages) const {
    if (pages <= 0) return {0, 36};
    // Dots, the gaps between them, and one more spacing at each end: 3 pages take 3 dots and 4
    // spacings.
    return {pages * Style::kPageDot + (pages - 1) * Style::kPageDotSpacing + 2 * Style::kPageDotSpacing, 36};
}

gfx::Size PageControl::sizeThatFits(gfx::Size) const { return sizeForNumberOfPages(pages_); }

gfx::Rect PageControl::dotRect(int page) const {
    double row = pages_ * Style::kPageDot + std::max(0, pages_ - 1) * Style::kPageDotSpacing;
    // Centres the row in the bounds, then steps by one dot and one gap per page. With 3 pages, dot
    // 1 sits on the middle of the bounds.
    double x = bounds().x() + (bounds().width() - row) / 2 + page * (Style::kPageDot + Style::kPageDotSpacing);
    return {x, bounds().midY() - Style::kPageDot / 2, Style::kPageDot, Style::kPageDot};
}

void PageControl::touchesEnded(const TouchSet& touches, const Event& event) {
    // Read before the base class handles the lift, so the test below uses the state the touch
    // ended in.
    bool tracking = isTracking();
    Control::touchesEnded(touches, event);
    if (!tracking || touches.empty() || pages_ < 2) return;
    gfx::Point p = touches.front()->locationInView(this);
    if (!bounds().contains(p)) return;
    double mark = dotRect(displayed_).midX();
    // The side is judged against the dot the user sees, but the step starts from the real page.
    // With deferred display, two taps right of dot 1 reach page 3 while dot 1 stays marked.
    int page = std::clamp(p.x > mark ? current_ + 1 : current_ - 1, 0, pages_ - 1);
    // A tap past either end clamps back to the same page and sends no event.
    if (page == current_) return;
    current_ = page;
    if (!defers_) displayed_ = current_;
    DisplayState::noteChange();
    sendActionsForControlEvents(ValueChanged);
}

void PageControl::drawRect(gfx::Context& context, const gfx::Rect&) {
    if (pages_ == 0 || (hidesForSinglePage_ && pages_ == 1)) return;
    for (int page = 0; page < pages_; ++page) {
        context.setFillColor(page == displayed_ ? currentPageIndicatorTintColor() : pageIndicatorTintColor());
        context.fillEllipse(dotRect(page));
    }
}

core::Result<void> PageControl::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "numberOfPages")
        return V::apply(V::integer(value), name, [&](auto n) { setNumberOfPages(int(n)); });
    if (name == "currentPage") return V::apply(V::integer(value), name, [&](auto n) { setCurrentPage(int(n)); });
    if (name == "hidesForSinglePage")
        return V::apply(V::boolean(value), name, [&](auto b) { setHidesForSinglePage(b); });
    if (name == "pageIndicatorTintColor")
        return V::apply(V::color(value), name, [&](auto c) { setPageIndicatorTintColor(c); });
    if (name == "currentPageIndicatorTintColor")
        return V::apply(V::color(value), name, [&](auto c) { setCurrentPageIndicatorTintColor(c); });
    return Control::setProperty(name, value);
}

}  // namespace ui
