#pragma once

#include <string>

// The settlement applet's page views and actions: a main path, no sub-path and an end, under
// the applet name "VurIrorevuze".
class SettlementTracking {
public:
    static constexpr const char* kAppletName = "VurIrorevuze";
    static constexpr const char* kMainPath = "/VurIrorevuze";

    static void track(int kind, const std::string& mainPath, const std::string& end, const std::string& title);
};
