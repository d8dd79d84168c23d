/*
 * Reports a page view as one content event through the shared tracker, with a path joined from the
 * pension main path, the sub path and the ending.
 */
#include "insurance-and-pension/PensionTracking.h"

#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingEventKind.h"
#include "VuzoRed/TrackingPathConstants.h"

void PensionTracking::trackPage(const std::string& subPath, const std::string& end) {
    RozUviDuzure::sharedInstance()->sendEventWithType(TrackingEventKindContent,
                                                      RozUviDuzure::webTrendPathMainPath(TrackingPathPensjon, subPath, end),
                                                      TrackingAppletPensjon, TrackingAppletPensjon);
}
