#pragma once

#include <memory>

#include "core/Log.h"
#include "ui/InterfaceLoader.h"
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
    static constexpr double kBarTitleWidth = 240;
    static constexpr double kBarTitleHeight = 20;

    // Background, footer and corner shadow, separator colour.
    static void apply(ui::View& screen, ui::TableView& table);
    static void styleTitleLabel(ui::Label& label);
    // A bar's title view of 240 × 20: the title look, centred, on a clear background.
    static std::shared_ptr<ui::Label> makeBarTitleLabel();
    static void styleCentredTitleLabel(ui::Label& label, const std::string& text);
    // Odd rows (from 0) take the background grey, even rows a lighter one.
    static void colourRow(ui::TableViewCell& cell, std::size_t row);
    // An image view of the dark disclosure mark; the white one while highlighted.
    static std::shared_ptr<ui::View> disclosureMark();
    static void highlightDisclosureMark(ui::TableViewCell& cell, bool highlighted);
    static std::shared_ptr<ui::SearchBar> makeSearchBar(double width);
    // Cancel button shown, grey tint.
    static void styleSearchBar(ui::SearchBar& bar);
    // The list scrolls so far that its header (the search bar) is just out of sight.
    static void hideHeader(ui::TableView& table);
    // Empties the bar, ends its editing and scrolls the header out of sight again.
    static void endSearch(ui::SearchBar& bar, ui::TableView* table);
    // A reused row, or one loaded from the row's interface file with the screen as owner (the
    // file fills the screen's row outlet, which is handed over and cleared).
    template <class Cell>
    static std::shared_ptr<Cell> row(ui::TableView& table, ui::InterfaceOwner& screen, std::shared_ptr<Cell>& outlet) {
        auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCellWithIdentifier(Cell::kIdentifier));
        if (cell) return cell;
        if (auto loaded = ui::InterfaceLoader::load(Cell::kIdentifier, &screen); !loaded)
            core::Log::error(loaded.error().description());
        cell = std::move(outlet);
        if (!cell) cell = std::make_shared<Cell>();
        cell->setReuseIdentifier(Cell::kIdentifier);
        return cell;
    }
    // The localized error text of the lists.
    static std::string errorText();
};
