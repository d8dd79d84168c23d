/*
 * Turns a title key and a message key into localized text and shows them in an alert with a single
 * button. The empty list adds no buttons beside it, and callers may pass a null delegate when they
 * need no callbacks.
 */
#include "shell/BizMessageAlert.h"

#include <vector>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "ui/AlertView.h"

void BizMessageAlert::show(const std::string& titleKey, const std::string& messageKey,
                           const std::shared_ptr<ui::AlertViewDelegate>& delegate) {
    auto localization = RMLocalizationSystem::sharedLocalSystem();
    auto alert = std::make_shared<ui::AlertView>(localization->localizedStringForKey(titleKey),
                                                 localization->localizedStringForKey(messageKey), delegate,
                                                 localization->localizedStringForKey("CommonOkKey"),
                                                 std::vector<std::string>{});
    alert->show();
}
