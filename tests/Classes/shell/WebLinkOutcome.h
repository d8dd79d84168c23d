#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/ShellLinkConfirmation.h"
#include "ui/AlertView.h"
#include "ui/RecordingURLOpener.h"

namespace shelltest {

// Where a web page's request went: loaded in the page, handed to the desktop browser as it
// was, held for the person's confirmation, nowhere, or more than one of these (a fault).
enum class LinkOutcome { InThePage, Browser, AfterConfirmation, Refused, Mixed };

inline const char* describe(LinkOutcome outcome) {
    switch (outcome) {
        case LinkOutcome::InThePage: return "in the page";
        case LinkOutcome::Browser: return "to the browser";
        case LinkOutcome::AfterConfirmation: return "after confirmation";
        case LinkOutcome::Refused: return "refused";
        case LinkOutcome::Mixed: return "mixed";
    }
    return "?";
}

// Asks the page's rule about the address and sees what came of it; alerts are taken down after.
inline LinkOutcome outcomeOf(const std::function<bool(const std::string&)>& decide, ui::RecordingURLOpener& opener,
                             const std::string& address) {
    opener.clear();
    ui::AlertView::dismissAllWithoutNotifying();
    const bool allowed = decide(address);
    const auto alerts = ui::AlertView::visibleAlerts();
    ui::AlertView::dismissAllWithoutNotifying();
    const bool opened = !opener.openedURLs().empty();
    if (int(allowed) + int(opened) + int(!alerts.empty()) > 1) return LinkOutcome::Mixed;
    if (allowed) return LinkOutcome::InThePage;
    if (opened) return opener.openedURLs() == std::vector<std::string>{address} ? LinkOutcome::Browser : LinkOutcome::Mixed;
    if (alerts.empty()) return LinkOutcome::Refused;
    return alerts.size() == 1 && std::dynamic_pointer_cast<ShellLinkConfirmation>(alerts.front())
               ? LinkOutcome::AfterConfirmation
               : LinkOutcome::Mixed;
}

}  // namespace shelltest
