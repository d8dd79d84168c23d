/*
 * Builds a table row from an interface file and looks up its label and text field by identifier
 * once the file's objects are awake.
 */
#include "shell/AITextFieldCell.h"

#include "core/Log.h"
#include "shell/IdentifiedSubview.h"
#include "ui/InterfaceLoader.h"

void AITextFieldCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    auto self = sharedView();
    descriptionLabel_ = IdentifiedSubview::find<ui::Label>(self, "descriptionLabel");
    editTextField_ = IdentifiedSubview::find<ui::TextField>(self, "editTextField");
}

// The error is logged here, so callers need only check for null.
std::shared_ptr<AITextFieldCell> AITextFieldCell::loadFromInterface() {
    auto result = ui::InterfaceLoader::load(kInterfaceName);
    if (!result) {
        core::Log::error(result.error().localizedDescription());
        return nullptr;
    }
    return result->first<AITextFieldCell>();
}
