/*
 * Sends each page view as one event through the shared RozUviDuzure instance, with an empty string
 * for the sub-path.
 */
#include "currency-and-locations/CurrencyTracking.h"

#include "VuzoRed/RozUviDuzure.h"

void CurrencyTracking::track(int kind, const std::string& mainPath, const std::string& end, const std::string& title) {
    RozUviDuzure::sharedInstance()->sendEventWithType(kind, RozUviDuzure::webTrendPathMainPath(mainPath, "", end), title,
                                                      kAppletName);
}
