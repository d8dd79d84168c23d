/*
 * Turns a screen's class name into a page view: "TripListViewController" becomes the end piece
 * "/TripList", joined to the travel-insurance path and sent through RozUviDuzure.
 */
#include "VuzoRed/UsageTrackingHelper.h"

#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingPathConstants.h"
#include "core/Substrings.h"

void UsageTrackingHelper::trackOpeningViewController(const std::string& className) {
    // The slash is added here because the joining adds none.
    std::string end = "/" + core::replaceAll(className, "ViewController", "");
    std::string path = RozUviDuzure::webTrendPathMainPath(TrackingPathReiseforsikring, "", end);
    RozUviDuzure::sharedInstance()->sendEventWithType(TrackingEventKindContent, path, TrackingTitlePageOpened,
                                                      TrackingAppletReiseforsikring);
}
