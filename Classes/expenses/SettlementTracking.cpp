#include "expenses/SettlementTracking.h"

#include "VuzoRed/RozUviDuzure.h"

void SettlementTracking::track(int kind, const std::string& mainPath, const std::string& end, const std::string& title) {
    RozUviDuzure::sharedInstance()->sendEventWithType(kind, RozUviDuzure::webTrendPathMainPath(mainPath, "", end), title,
                                                      kAppletName);
}
