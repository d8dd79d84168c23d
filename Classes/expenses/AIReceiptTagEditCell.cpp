/*
 * Turns the loaded row into a working name entry: it looks up the text field and the save button
 * by accessibility identifier, styles the button and passes a tap on it to the delegate as the
 * typed name. The identifiers must match the interface file, because a part that isn't found stays
 * null and its setup is skipped.
 */
#include "expenses/AIReceiptTagEditCell.h"

#include <functional>

#include "ZIRaradoroz/RMLocalizedString.h"
#include "ui/NamedImages.h"

namespace {

// Searches depth first and tests the root before its children, so with duplicate identifiers the
// first in subview order wins. Null comes back for a null root or when nothing matches.
std::shared_ptr<ui::View> findByIdentifier(const std::shared_ptr<ui::View>& root, const std::string& identifier) {
    if (!root) return nullptr;
    if (root->accessibilityIdentifier() == identifier) return root;
    for (const auto& sub : root->subviews())
        if (auto found = findByIdentifier(sub, identifier)) return found;
    return nullptr;
}

}  // namespace

void AIReceiptTagEditCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    titleTextField_ = std::dynamic_pointer_cast<ui::TextField>(findByIdentifier(contentView(), "titleTextField"));
    saveButton_ = std::dynamic_pointer_cast<ui::Button>(findByIdentifier(contentView(), "saveButton"));
    auto self = std::static_pointer_cast<AIReceiptTagEditCell>(sharedView());
    if (titleTextField_) titleTextField_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self));
    if (!saveButton_) return;
    if (auto blank = ui::NamedImages::image("btn_blank.png")) saveButton_->setBackgroundImage(blank->stretchable(10, 5));
    saveButton_->setTitle(rmLocalizedString("CommonSaveKey"));
    saveButton_->setTitleColor(gfx::Color(0.914, 0.522, 0.129, 1), ui::ControlStateNormal);
    saveButton_->setTitleColor(gfx::Color(1, 1, 1, 1), ui::ControlStateHighlighted);
    saveButton_->setTitleShadowColor(gfx::Color(1, 1, 1, 1), ui::ControlStateNormal);
    saveButton_->setTitleShadowColor(gfx::Color::fromWhite(0.498, 1), ui::ControlStateHighlighted);
    saveButton_->titleLabel()->setShadowOffset({0, 1});
    saveButton_->setReversesTitleShadowWhenHighlighted(true);
    // The cell holds the button and the button holds this action, so capturing the cell strongly
    // would form a cycle that keeps both alive.
    std::weak_ptr<AIReceiptTagEditCell> weak = self;
    saveButton_->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto cell = weak.lock()) cell->didPressSaveButton();
    });
}

void AIReceiptTagEditCell::didPressSaveButton() {
    if (!titleTextField_ || titleTextField_->text().empty()) return;
    if (auto listener = delegate()) listener->didPressSaveButtonForNewTagName(titleTextField_->text());
}

bool AIReceiptTagEditCell::textFieldShouldReturn(ui::TextField& field) {
    // Giving up first responder status is what puts the keyboard away.
    field.resignFirstResponder();
    return true;
}
