#pragma once

#include <string>

#include "core/URL.h"

namespace media {

// Plays one movie by handing its URL to the desktop's player, once per play().
class MoviePlayerController {
public:
    static constexpr const char* kWillExitFullscreenNotification =
        "UIMoviePlayerControllerWillExitFullscreenNotification";
    static constexpr const char* kPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";

    explicit MoviePlayerController(core::URL contentURL) : contentURL_(std::move(contentURL)) {}

    const core::URL& contentURL() const { return contentURL_; }
    bool isFullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen, bool animated = false);

    // False when no program took the movie.
    bool play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

private:
    core::URL contentURL_;
    bool fullscreen_ = false;
    bool playing_ = false;
};

}  // namespace media
