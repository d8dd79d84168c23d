/*
 * Fills one list row from a ServiceLocation. The labels are looked up by identifier when the
 * interface file is unpacked; later the table sets an office and calls setupContentOfCell, which
 * copies its texts into the labels that were found. The cell does not watch the office, so a new
 * distance shows only after another call.
 */
#include "AIMapTableCell.h"

#include <cstdio>

#include "ServiceLocation.h"
#include "shell/IdentifiedSubview.h"
#include "ui/InterfaceLoader.h"

void AIMapTableCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    auto self = sharedView();
    contentTypeLabel_ = IdentifiedSubview::find<AILabel>(self, "contentTypeLabel");
    contentNameLabel_ = IdentifiedSubview::find<AILabel>(self, "contentNameLabel");
    distanceLabel_ = IdentifiedSubview::find<AILabel>(self, "distanceLabel");
}

std::shared_ptr<AIMapTableCell> AIMapTableCell::loadFromInterface() {
    auto loaded = ui::InterfaceLoader::load(kIdentifier);
    // Null when the interface file yields nothing; AIMapTableView then makes a bare cell in code.
    return loaded ? loaded->first<AIMapTableCell>() : nullptr;
}

std::string AIMapTableCell::distanceText(double kilometres) {
    char text[48];
    // Rounds to one decimal, so 0.26 gives "0.3 km"; snprintf cuts overlong text at 47 characters
    // instead of writing past the buffer.
    std::snprintf(text, sizeof text, "%1.1f km", kilometres);
    return text;
}

void AIMapTableCell::setupContentOfCell() {
    if (!office_) return;
    // A place without a name sets an empty text, which clears the name a reused cell showed
    // before.
    if (contentNameLabel_) contentNameLabel_->setText(std::string(office_->name().value_or("")));
    if (distanceLabel_) distanceLabel_->setText(distanceText(office_->distance()));
    setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    setContentTypeForOffice();
}

void AIMapTableCell::setContentTypeForOffice() {
    if (contentTypeLabel_ && office_) contentTypeLabel_->setText(office_->typeName());
}
