/*
 * Takes a cell from the table's reuse queue or builds one, so the selected background is set just
 * once, when a cell is created.
 */
#include "persons/AIPersonCell.h"

#include "ui/ImageView.h"
#include "ui/NamedImages.h"

std::shared_ptr<ui::TableViewCell> AIPersonCell::dequeue(ui::TableView& table) {
    if (auto cell = table.dequeueReusableCellWithIdentifier(kIdentifier)) return cell;
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kIdentifier);
    cell->setSelectedBackgroundView(
        std::make_shared<ui::ImageView>(ui::NamedImages::image("TuvSelectedTableCellGreenBkg.png")));
    return cell;
}
