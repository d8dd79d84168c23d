#pragma once

#include <string>

// Chooses between the bar images of the older and the newer look.
class NavigationBarImageUtil {
public:
    // The name unchanged before version 7.0, else the name followed by "_ios7".
    static std::string backgroundImageForRunningVersionForImageName(const std::string& imageName);
};
