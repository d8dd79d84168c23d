/*
 * Looks up an alert's title and text from one error key and shows them with a single OK button.
 */
#include "RMErrorHandler.h"

#include "RMAlertView.h"
#include "RMLocalizedString.h"

void RMErrorHandler::showErrorMessage(const std::string& errorKey) {
    showErrorMessage(errorKey, rmLocalizedString("An error has occured. \nPlease try again later"));
}

void RMErrorHandler::showErrorMessage(const std::string& errorKey, const std::string& defaultMessage) {
    const std::string titleKey = errorKey + "_TITLE";
    const std::string descriptionKey = errorKey + "_DESCRIPTION";
    const std::string title = rmLocalizedString(titleKey);
    const std::string description = rmLocalizedString(descriptionKey);
    // A lookup that returns its own key counts as no translation: without entries for "LOGIN", the
    // title is "LOGIN" and the text is the default message.
    RMAlertView::make(title == titleKey ? errorKey : title, description == descriptionKey ? defaultMessage : description,
                      {"OK"})
        ->show();
}
