#pragma once

#include <optional>

#include "ui/Control.h"

namespace ui {

// A row of dots, one per page, the current one marked. A tap right of the current dot moves
// one page on, left of it one page back, and sends value changed. With hidesForSinglePage it
// draws nothing for one page, without touching its hidden flag.
class PageControl : public Control {
public:
    PageControl() = default;
    explicit PageControl(const gfx::Rect& frame) : Control(frame) {}

    std::string className() const override { return "PageControl"; }

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return current_; }
    // Clamped to the pages.
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);
    // When on, a tap changes currentPage but the dots show the old page until updateCurrentPageDisplay.
    bool defersCurrentPageDisplay() const { return defers_; }
    void setDefersCurrentPageDisplay(bool defers) { defers_ = defers; }
    void updateCurrentPageDisplay();
    int displayedPage() const { return displayed_; }

    gfx::Color pageIndicatorTintColor() const;
    void setPageIndicatorTintColor(std::optional<gfx::Color> color);
    gfx::Color currentPageIndicatorTintColor() const;
    void setCurrentPageIndicatorTintColor(std::optional<gfx::Color> color);

    gfx::Size sizeForNumberOfPages(int pages) const;
    // The dot of a page, in the bounds.
    gfx::Rect dotRect(int page) const;

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    int pages_ = 0;
    int current_ = 0;
    int displayed_ = 0;
    bool hidesForSinglePage_ = false;
    bool defers_ = false;
    std::optional<gfx::Color> dotTint_;
    std::optional<gfx::Color> currentTint_;
};

}  // namespace ui
