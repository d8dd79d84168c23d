#pragma once

#include <string>

// The converter applet's page views: the root path, a main path, no sub-path and an end,
// under the applet name "Valutakalkulator".
class CurrencyTracking {
public:
    static constexpr const char* kAppletName = "Valutakalkulator";
    static constexpr const char* kConverterPath = "/Valutakalkulator";
    static constexpr const char* kRateListPath = "/KursListe";

    static void track(int kind, const std::string& mainPath, const std::string& end, const std::string& title);
};
