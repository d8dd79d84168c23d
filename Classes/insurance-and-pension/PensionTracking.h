#pragma once

#include <string>

// The pension screens' page views: content under "/Pensjon", titled and named "Pensjon".
class PensionTracking {
public:
    static void trackPage(const std::string& subPath, const std::string& end);
};
