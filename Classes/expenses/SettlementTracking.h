#pragma once

#include <optional>
#include <string>

// The settlement applet's page views and actions: a main path, no sub-path and an end, under
// the applet name "VurIrorevuze".
class SettlementTracking {
public:
    static constexpr const char* kAppletName = "VurIrorevuze";
    static constexpr const char* kMainPath = "/VurIrorevuze";

    struct Place {
        std::string mainPath;
        std::string page;
    };
    // The place of a settlement tab by how the settlement list opened the settlement (the
    // third component of the navigation path): a new one or an existing one. Anything else
    // keeps the place as it is.
    static void choosePlace(const std::optional<std::string>& navigationPath, const Place& whenNew, const Place& whenEdit,
                            std::string& mainPath, std::string& page);
    static void track(int kind, const std::string& mainPath, const std::string& end, const std::string& title);
};
