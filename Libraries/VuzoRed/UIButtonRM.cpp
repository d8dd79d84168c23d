/*
 * Localizes a button in place; the title is both key and result, so a second call looks up the
 * translation.
 */
#include "VuzoRed/UIButtonRM.h"

#include "LocalizationSystem/RMLocalizationSystem.h"

void UIButtonRM::RMLocalize(ui::Button& button) {
    auto localization = RMLocalizationSystem::sharedLocalSystem();
    button.setTitle(localization->localizedStringForKey(button.titleForState(ui::ControlStateNormal), ""),
                    ui::ControlStateNormal);
}
