#include "shell/AITextFieldCell.h"

#include <functional>

#include "core/Log.h"
#include "ui/InterfaceLoader.h"

namespace {

template <class T>
std::shared_ptr<T> findIdentified(const std::shared_ptr<ui::View>& root, const std::string& identifier) {
    if (!root) return nullptr;
    if (root->accessibilityIdentifier() == identifier)
        if (auto typed = std::dynamic_pointer_cast<T>(root)) return typed;
    for (const auto& child : root->subviews())
        if (auto found = findIdentified<T>(child, identifier)) return found;
    return nullptr;
}

}  // namespace

void AITextFieldCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    auto self = std::static_pointer_cast<ui::View>(sharedView());
    descriptionLabel_ = findIdentified<ui::Label>(self, "descriptionLabel");
    editTextField_ = findIdentified<ui::TextField>(self, "editTextField");
}

std::shared_ptr<AITextFieldCell> AITextFieldCell::loadFromInterface() {
    auto result = ui::InterfaceLoader::load(kInterfaceName);
    if (!result) {
        core::Log::error(result.error);
        return nullptr;
    }
    return result.first<AITextFieldCell>();
}
