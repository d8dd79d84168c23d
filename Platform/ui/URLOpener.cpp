/*
 * Builds the completion form on the plain one, returning at once and reporting through the main
 * queue.
 */
#include "ui/URLOpener.h"

#include "core/RunLoop.h"

namespace ui {

bool URLOpener::openURL(const core::URL& url, Completion completion) {
    bool started = openURL(url);
    if (completion) core::dispatchMain([completion = std::move(completion), started] { completion(started); });
    return started;
}

}  // namespace ui
