#pragma once

#include <string>

// Tracks the opening of a travel-insurance screen by its class name.
class UsageTrackingHelper {
public:
    // A content page view of TrackingRootPath + "/Reiseforsikring/" + the class name with
    // every "ViewController" removed, titled "PageOpened", applet "Reiseforsikring".
    static void trackOpeningViewController(const std::string& className);
};
