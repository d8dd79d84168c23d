/*
 * Joins the three path parts with webTrendPathMainPath and sends the result as one event through
 * the shared tracker; kind and title pass through unchanged.
 */
#include "assistance/AssistanceTracking.h"

#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingPathConstants.h"

void AssistanceTracking::track(int kind, const std::string& mainPath, const std::string& subPath, const std::string& end,
                               const std::string& title) {
    RozUviDuzure::sharedInstance()->sendEventWithType(kind, RozUviDuzure::webTrendPathMainPath(mainPath, subPath, end),
                                                      title, TrackingAppletRadoduza);
}
