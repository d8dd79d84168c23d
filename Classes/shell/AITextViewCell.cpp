/*
 * Builds a table row from an interface file and looks up its label and multi-line text view by
 * identifier once the objects are awake.
 */
#include "shell/AITextViewCell.h"

#include "core/Log.h"
#include "shell/IdentifiedSubview.h"
#include "ui/InterfaceLoader.h"

void AITextViewCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    auto self = sharedView();
    descriptionLabel_ = IdentifiedSubview::find<ui::Label>(self, "descriptionLabel");
    editTextView_ = IdentifiedSubview::find<ui::TextView>(self, "editTextView");
}

// The error is logged here, so callers need only check for null.
std::shared_ptr<AITextViewCell> AITextViewCell::loadFromInterface() {
    auto result = ui::InterfaceLoader::load(kInterfaceName);
    if (!result) {
        core::Log::error(result.error().localizedDescription());
        return nullptr;
    }
    return result->first<AITextViewCell>();
}
