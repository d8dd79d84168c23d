/*
 * Keeps the full-screen and playing flags of one movie and hands its URL to the application's
 * opener.
 */
#include "media/MoviePlayerController.h"

#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "ui/Application.h"

namespace media {

void MoviePlayerController::setFullscreen(bool fullscreen, bool) {
    if (fullscreen_ && !fullscreen) {
        // Posted before the flag is cleared, and only on a change from true to false.
        core::NotificationCenter::defaultCenter().post(kWillExitFullscreenNotification, this);
    }
    fullscreen_ = fullscreen;
}

bool MoviePlayerController::play() {
    playing_ = ui::Application::shared().openURL(contentURL_);
    if (!playing_) core::Log::warning("media: no program took the movie");
    return playing_;
}

}  // namespace media
