/*
 * Joins the sub-path and path end into one tracking path and passes it to the shared sender, with
 * the default title when the caller's is empty.
 */
#include "MapTracking.h"

#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingPathConstants.h"

void MapTracking::trackEventWithType(int kind, const std::string& subPath, const std::string& pathEnd,
                                     const std::string& title) {
    std::string path = RozUviDuzure::webTrendPathMainPath(TrackingPathKart, subPath, pathEnd);
    RozUviDuzure::sharedInstance()->sendEventWithType(kind, path, title.empty() ? kDefaultTitle : title,
                                                      TrackingAppletKart);
}
