#pragma once

#include <string>

// The locator's usage events: path "/Kart" + sub-path + end, the title or "VisPoi" when it
// has none, applet "Kart".
class MapTracking {
public:
    static constexpr const char* kDefaultTitle = "VisPoi";

    static void trackEventWithType(int kind, const std::string& subPath, const std::string& pathEnd,
                                   const std::string& title);
};
