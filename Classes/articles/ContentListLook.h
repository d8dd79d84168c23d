#pragma once

#include <memory>

#include "ui/Label.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/View.h"

// The look the content lists share: grey backgrounds, shadow images, title labels, the
// disclosure marks of rows and the search bar above the rows.
class ContentListLook {
public:
    static constexpr double kBackgroundGrey = 0.961;
    static constexpr double kEvenRowGrey = 0.996;
    static constexpr double kSeparatorGrey = 0.863;
    static constexpr double kSearchBarHeight = 44;

    // Background, footer and corner shadow, separator colour.
    static void apply(ui::View& screen, ui::TableView& table);
    static void styleTitleLabel(ui::Label& label);
    // Odd rows (from 0) take the background grey, even rows a lighter one.
    static void colourRow(ui::TableViewCell& cell, std::size_t row);
    // An image view of the dark disclosure mark; the white one while highlighted.
    static std::shared_ptr<ui::View> disclosureMark();
    static void highlightDisclosureMark(ui::TableViewCell& cell, bool highlighted);
    static std::shared_ptr<ui::SearchBar> makeSearchBar(double width);
    // The list scrolls so far that its header (the search bar) is just out of sight.
    static void hideHeader(ui::TableView& table);
    // The localized error text of the lists.
    static std::string errorText();
};
