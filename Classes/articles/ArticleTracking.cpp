/*
 * Sends article events with one fixed kind, category and label; a missing sub-path is passed on as
 * empty.
 */
#include "articles/ArticleTracking.h"

#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingEventKind.h"

void trackArticleScreen(const std::optional<std::string>& subPath, const std::string& end) {
    RozUviDuzure::sharedInstance()->sendEventWithType(
        TrackingEventKindContent, RozUviDuzure::webTrendPathMainPath("/Startside", subPath.value_or(""), end), "Feed",
        "Startside");
}
