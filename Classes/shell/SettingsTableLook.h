#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "ui/TableViewCell.h"
#include "ui/View.h"

// The look of the grouped settings tables: the grey section headers, the row fonts and
// colours, the green selected background by the row's place in its section, and the grey
// disclosure mark.
class SettingsTableLook {
public:
    static constexpr const char* kCellIdentifier = "SettingsCell";
    static constexpr double kRowHeight = 44;
    static constexpr double kHeaderHeight = 35;

    // A 320 × 35 view with the section title.
    static std::shared_ptr<ui::View> headerView(const std::string& title);
    // A reused value-style row, or a new one.
    static std::shared_ptr<ui::TableViewCell> dequeueCell(ui::TableView& table);
    // Title and detail fonts and colours.
    static void styleCell(ui::TableViewCell& cell);
    // The selected background of row `row` of a section of `rows` rows.
    static std::shared_ptr<ui::View> selectedBackground(std::size_t row, std::size_t rows);
    // The grey disclosure mark, white while highlighted.
    static std::shared_ptr<ui::View> disclosureAccessory();
};
