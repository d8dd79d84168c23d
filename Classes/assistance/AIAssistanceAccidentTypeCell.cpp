/*
 * Shows one accident code as a localized label and draws its checked or unchecked look.
 * setAccidentType stores the code and redraws everything, ending in markCell or unMarkCell
 * according to checked_. The position flags are plain setters that redraw nothing, so they have to
 * be set before the redraw that should use them.
 */
#include "assistance/AIAssistanceAccidentTypeCell.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "shell/CustomBackgroundViewForTableViewCell.h"
#include "shell/FirstInterfaceObject.h"
#include "shell/IdentifiedSubview.h"
#include "ui/ImageView.h"
#include "ui/NamedImages.h"

// The code is placed in the middle of the key: "STA" gives "AIAssistanceAccidentTypeSTAKey".
std::string AIAssistanceAccidentTypeCell::labelKeyForCode(const std::string& code) {
    return "AIAssistanceAccidentType" + code + "Key";
}

void AIAssistanceAccidentTypeCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    accidentTypeLabel_ = IdentifiedSubview::find<ui::Label>(sharedView(), "accidentTypeLabel");
}

std::shared_ptr<AIAssistanceAccidentTypeCell> AIAssistanceAccidentTypeCell::loadFromInterface() {
    return firstInterfaceObject<AIAssistanceAccidentTypeCell>(kIdentifier);
}

void AIAssistanceAccidentTypeCell::setAccidentType(const std::string& code) {
    accidentType_ = code;
    refreshTableCell();
}

// Sets the check state as well as the look, so a later refreshCheckBox paints the same state
// again.
void AIAssistanceAccidentTypeCell::markCell() {
    setSelected(true);
    checked_ = true;
    auto background = std::make_shared<CustomBackgroundViewForTableViewCell>(frame());
    background->setFillColor(gfx::Color::pattern(ui::NamedImages::image("list_selected.png")));
    background->setBorderColor(gfx::Color::fromWhite(171.0 / 255.0));
    // Picks the background's position from the flags as they are at this moment. First wins over
    // last, so a row that is both gets the top shape.
    background->setPosition(first_ ? CellPositionTop : last_ ? CellPositionBottom : CellPositionMiddle);
    setSelectedBackgroundView(background);
    // The chosen row's face is a light green shared with the receipt groups: dark green text
    // and tick stand out on it where white would not.
    if (accidentTypeLabel_) accidentTypeLabel_->setTextColor(gfx::Color::fromRGB255(0, 85, 73));
    setAccessoryView(std::make_shared<ui::ImageView>(ui::NamedImages::image("list_check_grn.png")));
}

// Undoes each thing markCell sets. A reused cell would otherwise keep the green text, tick and
// background of the row it showed before.
void AIAssistanceAccidentTypeCell::unMarkCell() {
    checked_ = false;
    setSelected(false);
    setSelectedBackgroundView(nullptr);
    if (accidentTypeLabel_) accidentTypeLabel_->setTextColor(gfx::Color::fromWhite(0.2));
    setAccessoryView(nullptr);
}

void AIAssistanceAccidentTypeCell::refreshCheckBox() {
    if (checked_) markCell();
    else unMarkCell();
}

// Also repaints the check state, so the background is rebuilt with the current position flags.
void AIAssistanceAccidentTypeCell::refreshTableCell() {
    if (accidentTypeLabel_)
        accidentTypeLabel_->setText(RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(labelKeyForCode(accidentType_)));
    refreshCheckBox();
}
