/*
 * An alert that shows only when no other is visible, and that remembers a delegate of any object
 * type beside the one its base class uses.
 */
#include "RMAlertView.h"

#include <optional>

#include "helpers/RMFrameworkLog.h"

RMAlertView::RMAlertView(const std::string& title, const std::string& message,
                         const std::vector<std::string>& buttonTitles)
    : ui::AlertView(title, message, {}, std::nullopt, buttonTitles) {}

std::shared_ptr<RMAlertView> RMAlertView::make(const std::string& title, const std::string& message,
                                               const std::vector<std::string>& buttonTitles) {
    // The constructor is private, so std::make_shared can't be used.
    return std::shared_ptr<RMAlertView>(new RMAlertView(title, message, buttonTitles));
}

std::vector<std::string> RMAlertView::buttonTitles() const {
    std::vector<std::string> titles;
    for (int i = 0; i < numberOfButtons(); ++i) titles.push_back(buttonTitleAtIndex(i));
    return titles;
}

void RMAlertView::setDelegate(std::weak_ptr<core::Object> delegate) {
    delegate_ = std::move(delegate);
    // The base class gets a null pointer when the object is gone or is not an AlertViewDelegate,
    // while delegate() still answers any living object.
    ui::AlertView::setDelegate(std::dynamic_pointer_cast<ui::AlertViewDelegate>(delegate_.lock()));
}

bool RMAlertView::isUIAlertViewVisible() { return !ui::AlertView::visibleAlerts().empty(); }

void RMAlertView::show() {
    // A refused alert is logged and dropped, not queued; the caller has to call show() again.
    if (isUIAlertViewVisible()) {
        rmFrameworkLog("-[RMAlertView show]", __LINE__, "Already showing UIAlertView");
        return;
    }
    ui::AlertView::show();
}
