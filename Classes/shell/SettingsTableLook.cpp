/*
 * Builds the shared pieces of a settings table: section header, cell, selected background and
 * arrow. A table fetches a cell with dequeueCell and passes it to styleCell, since a new cell
 * comes back without these fonts and colours. The selected background is chosen by row, so it has
 * to be made for the row's current place in its section.
 */
#include "shell/SettingsTableLook.h"

#include "gfx/Font.h"
#include "shell/CustomBackgroundViewForTableViewCell.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NamedImages.h"
#include "ui/TableView.h"

namespace {

// Falls back to the system font of the same size and weight when the named font is missing.
gfx::Font font(const char* name, double size, bool bold) {
    return gfx::Font::named(name, size).value_or(bold ? gfx::Font::boldSystemFont(size) : gfx::Font::systemFont(size));
}

gfx::Color detailGrey() { return gfx::Color::fromRGB255(127, 127, 127); }

}  // namespace

std::shared_ptr<ui::View> SettingsTableLook::headerView(const std::string& title) {
    auto header = std::make_shared<ui::View>(gfx::Rect(0, 0, 320, kHeaderHeight));
    auto label = std::make_shared<ui::Label>(gfx::Rect(20, 5, 300, kHeaderHeight));
    label->setBackgroundColor(gfx::Color::clear());
    label->setTextColor(detailGrey());
    label->setFont(font("Arial-BoldMT", 14, true));
    label->setShadowColor(gfx::Color::white());
    // The white shadow lies one point below the grey text.
    label->setShadowOffset({0, 1});
    label->setText(title);
    header->addSubview(label);
    return header;
}

std::shared_ptr<ui::TableViewCell> SettingsTableLook::dequeueCell(ui::TableView& table) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // A new cell carries the same identifier, so the table can find it for reuse later.
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, kCellIdentifier);
    return cell;
}

void SettingsTableLook::styleCell(ui::TableViewCell& cell) {
    cell.textLabel()->setTextColor(gfx::Color(0.2, 0.2, 0.2, 1));
    cell.textLabel()->setFont(font("Arial-BoldMT", 14, true));
    // The detail label is checked because a cell may come without one.
    if (auto detail = cell.detailTextLabel()) {
        detail->setTextColor(detailGrey());
        detail->setFont(font("ArialMT", 14, false));
    }
}

std::shared_ptr<ui::View> SettingsTableLook::selectedBackground(std::size_t row, std::size_t rows) {
    auto background = std::make_shared<CustomBackgroundViewForTableViewCell>();
    // The image is used as a repeating pattern. No border colour is set, so the outline stays
    // clear.
    background->setFillColor(gfx::Color::pattern(ui::NamedImages::image("TuvSelectedTableCellGreenBkg.png")));
    // A sole row is both first and last, so it is tested before either. With three rows, row 0 is
    // top, 1 middle and 2 bottom.
    if (rows == 1) background->setPosition(CellPositionSingle);
    else if (row == 0) background->setPosition(CellPositionTop);
    else if (row + 1 == rows) background->setPosition(CellPositionBottom);
    else background->setPosition(CellPositionMiddle);
    return background;
}

std::shared_ptr<ui::View> SettingsTableLook::disclosureAccessory() {
    auto accessory = std::make_shared<ui::ImageView>(ui::NamedImages::image("accessorydisclosure_grey.png"));
    // The white arrow takes over while the image view is highlighted.
    accessory->setHighlightedImage(ui::NamedImages::image("accessorydisclosure_white.png"));
    return accessory;
}
