/*
 * Picks the main path and page name for a settlement screen from the way it was reached, and sends
 * events to the shared tracker. choosePlace() writes into the caller's strings, and track() takes
 * such a main path.
 */
#include "expenses/SettlementTracking.h"

#include "VuzoRed/RozUviDuzure.h"
#include "core/Substrings.h"

void SettlementTracking::choosePlace(const std::optional<std::string>& navigationPath, const Place& whenNew,
                                     const Place& whenEdit, std::string& mainPath, std::string& page) {
    if (!navigationPath) return;
    // "/" first splits off an empty component, which counts as the first.
    const auto components = core::split(*navigationPath, "/");
    // "/Start/SettlementListViewControllerNew" splits into "", "Start" and the list name, which
    // therefore has index 2.
    if (components.size() < 3) return;
    const Place* chosen = nullptr;
    if (components[2] == "SettlementListViewControllerNew") chosen = &whenNew;
    else if (components[2] == "SettlementListViewControllerEdit") chosen = &whenEdit;
    if (!chosen) return;
    // Both values change together or not at all, so a page never ends up under another place's
    // path.
    mainPath = chosen->mainPath;
    page = chosen->page;
}

void SettlementTracking::track(int kind, const std::string& mainPath, const std::string& end, const std::string& title) {
    RozUviDuzure::sharedInstance()->sendEventWithType(kind, RozUviDuzure::webTrendPathMainPath(mainPath, "", end), title,
                                                      kAppletName);
}
