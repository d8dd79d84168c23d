#pragma once

#include <string>

// Error alerts whose title and text come from "<key>_TITLE" and "<key>_DESCRIPTION".
class RMErrorHandler {
public:
    static void showErrorMessage(const std::string& errorKey);
    static void showErrorMessage(const std::string& errorKey, const std::string& defaultMessage);
};
