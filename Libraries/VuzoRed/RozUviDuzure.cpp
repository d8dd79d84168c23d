/*
 * Builds tracking paths and reports events as page views through one shared instance. An event
 * needs a kind within the known range and a path and title that are not blank; otherwise it is
 * logged with "(null)" and not sent. The title is only checked, and the applet name is not used.
 */
#include "VuzoRed/RozUviDuzure.h"

#include <optional>

#include "VuzoRed/TrackingPathConstants.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Trimming.h"

namespace {

bool isBlank(const std::string& text) { return core::trimWhitespaceAndNewlines(text).empty(); }

}  // namespace

std::shared_ptr<RozUviDuzure> RozUviDuzure::sharedInstance() {
    static std::shared_ptr<RozUviDuzure> shared(new RozUviDuzure());
    return shared;
}

RozUviDuzure::RozUviDuzure() : tracker_(analytics::Tracker::sharedTracker()) {}

std::string RozUviDuzure::webTrendPathMainPath(const std::string& mainPath, const std::string& subPath,
                                               const std::string& end) {
    // An empty subPath gets its own format, though the parts are joined without separators either
    // way.
    if (!subPath.empty()) return core::format("%@%@%@%@", TrackingRootPath, mainPath, subPath, end);
    return core::format("%@%@%@", TrackingRootPath, mainPath, end);
}

void RozUviDuzure::sendEventWithType(int kind, const std::string& eventPath, const std::string& eventTitle,
                                     const std::string& /*appletName*/) {
    std::optional<std::string> pagePath;
    bool knownKind = kind >= TrackingEventKindAction && kind <= TrackingEventKindContentConversionAndAction;
    if (knownKind && !isBlank(eventPath) && !isBlank(eventTitle)) {
        // front() needs a non-empty path, which the blank check above ensures; "news/1" becomes
        // "/news/1".
        pagePath = eventPath.front() == '/' ? eventPath : "/" + eventPath;
    }
    core::Log::write(core::format("%s [Line %d] Tracking uri: %@",
                                  "-[RozUviDuzure sendEventWithType:eventPath:eventTitle:appletName:]", 134,
                                  pagePath ? *pagePath : std::string("(null)")));
    if (pagePath && tracker_) (void)tracker_->trackPageview(*pagePath);
}
