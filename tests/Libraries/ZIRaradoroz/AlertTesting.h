#pragma once

#include <memory>
#include <string>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "ZIRaradoroz/RMAlertView.h"
#include "ui/Animator.h"

// The text the string tables give a key (the framework's keys are display texts).
inline std::string localizedText(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key, "");
}

// The alert on top of those shown, when it is an RMAlertView.
inline std::shared_ptr<RMAlertView> visibleAlert() {
    const auto alerts = ui::AlertView::visibleAlerts();
    return alerts.empty() ? nullptr : std::dynamic_pointer_cast<RMAlertView>(alerts.back());
}

// No alert on screen before and after.
class NoAlerts {
public:
    NoAlerts() { ui::AlertView::dismissAllWithoutNotifying(); }
    ~NoAlerts() { ui::AlertView::dismissAllWithoutNotifying(); }
};

// No alert on screen, and alerts come and go at once, while it lives.
class InstantAlerts : public NoAlerts {
public:
    InstantAlerts() { ui::Animator::setAnimationsEnabled(false); }
    ~InstantAlerts() { ui::Animator::setAnimationsEnabled(true); }
};
