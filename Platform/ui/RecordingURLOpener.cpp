/*
 * Answers from a set of allowed schemes, and logs each open request before checking its scheme, so
 * refused URLs are recorded too.
 */
#include "ui/RecordingURLOpener.h"

namespace ui {

void RecordingURLOpener::setCanOpenScheme(const std::string& scheme, bool canOpen) {
    if (canOpen) schemes_.insert(scheme);
    else schemes_.erase(scheme);
}

bool RecordingURLOpener::canOpenURL(const core::URL& url) const { return schemes_.count(url.scheme()) > 0; }

bool RecordingURLOpener::openURL(const core::URL& url) {
    opened_.push_back(url.absoluteString());
    return canOpenURL(url);
}

}  // namespace ui
