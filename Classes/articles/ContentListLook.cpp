/*
 * Gives the content lists a common look: greys, title labels, row colours, disclosure marks and
 * the search bar. The functions keep no state; they change the view they are given or return a new
 * one. The search bar sits in the table's header, and scrolling past that header is how it is put
 * out of sight, both when a list appears and when a search ends.
 */
#include "articles/ContentListLook.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "ui/ImageView.h"
#include "ui/NamedImages.h"

namespace {

// Level runs from 0 for black to 1 for white, fully opaque; byte values therefore have to be
// divided by 255 first.
gfx::Color grey(double level) { return gfx::Color::fromWhite(level, 1); }

}  // namespace

void ContentListLook::apply(ui::View& screen, ui::TableView& table) {
    screen.setBackgroundColor(grey(kBackgroundGrey));
    table.setBackgroundColor(grey(kBackgroundGrey));
    auto shadow = ui::NamedImages::image("TuvTableBottomShadow.png");
    // The image is shared, but the footer and the screen get a view of their own, as one view
    // cannot sit in two places.
    table.setTableFooterView(std::make_shared<ui::ImageView>(shadow));
    screen.addSubview(std::make_shared<ui::ImageView>(shadow));
    table.setSeparatorColor(grey(kSeparatorGrey));
}

void ContentListLook::styleTitleLabel(ui::Label& label) {
    label.setTextColor(grey(1));
    // Falls back to the bold system font of the same size when the named font is not found.
    label.setFont(gfx::Font::named("Arial-BoldMT", 20).value_or(gfx::Font::boldSystemFont(20)));
    // 77 / 255 is about 0.30, a dark grey behind the white text.
    label.setShadowColor(grey(77.0 / 255.0));
    label.setShadowOffset(gfx::Size(0, -1));
}

std::shared_ptr<ui::Label> ContentListLook::makeBarTitleLabel() {
    return std::make_shared<ui::Label>(gfx::Rect(0, 0, kBarTitleWidth, kBarTitleHeight));
}

void ContentListLook::styleCentredTitleLabel(ui::Label& label, const std::string& text) {
    styleTitleLabel(label);
    label.setTextAlignment(gfx::TextAlignment::Center);
    label.setBackgroundColor(gfx::Color::clear());
    label.setText(text);
}

void ContentListLook::colourRow(ui::TableViewCell& cell, std::size_t row) {
    // Rows count from zero: row 0 takes the even grey, row 1 the background grey, row 2 the even
    // grey again.
    cell.setBackgroundColor(grey(row % 2 == 1 ? kBackgroundGrey : kEvenRowGrey));
}

std::shared_ptr<ui::View> ContentListLook::disclosureMark() {
    return std::make_shared<ui::ImageView>(ui::NamedImages::image("accessorydisclosure_dark.png"));
}

void ContentListLook::highlightDisclosureMark(ui::TableViewCell& cell, bool highlighted) {
    // A cell without an accessory, or with one that is not an image view, is left as it is.
    if (auto mark = std::dynamic_pointer_cast<ui::ImageView>(cell.accessoryView()))
        mark->setImage(ui::NamedImages::image(highlighted ? "accessorydisclosure_white.png" : "accessorydisclosure_dark.png"));
}

std::shared_ptr<ui::SearchBar> ContentListLook::makeSearchBar(double width) {
    auto bar = std::make_shared<ui::SearchBar>(gfx::Rect(0, 0, width, kSearchBarHeight));
    styleSearchBar(*bar);
    return bar;
}

void ContentListLook::styleSearchBar(ui::SearchBar& bar) {
    bar.setShowsCancelButton(true);
    bar.setCancelTitle(rmLocalizedString("CommonAbortKey"));
    bar.setTintColor(grey(105.0 / 255.0));
}

void ContentListLook::hideHeader(ui::TableView& table) {
    const auto& header = table.tableHeaderView();
    // The offset equals the header's height: a header 44 high scrolls the table by 44, so the
    // first row stands at the top. Without a header the offset is 0.
    table.setContentOffset(gfx::Point(0, header ? header->frame().height() : 0), false);
}

void ContentListLook::endSearch(ui::SearchBar& bar, ui::TableView* table) {
    // The text is emptied before the keyboard focus is given up, and the bar is then scrolled
    // away; a null table skips just that last step.
    bar.setText("");
    bar.resignFirstResponder();
    if (table) hideHeader(*table);
}

std::string ContentListLook::errorText() { return rmLocalizedString("WebViewErrorMessageKey"); }
