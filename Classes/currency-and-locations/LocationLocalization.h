#pragma once

#include <string>

// The texts the locator shows, looked up by key with an empty default.
class LocationLocalization {
public:
    static std::string text(const std::string& key);
};
