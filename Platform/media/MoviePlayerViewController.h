#pragma once

#include <memory>

#include "media/MoviePlayerController.h"
#include "ui/ViewController.h"

namespace media {

// A full-screen movie screen: when it appears it hands the movie to the desktop's player;
// its Done button (or done()) leaves full screen, which posts the will-exit-full-screen
// notification, and dismisses the screen.
class MoviePlayerViewController : public ui::ViewController {
public:
    explicit MoviePlayerViewController(core::URL contentURL);

    std::string className() const override { return "MoviePlayerViewController"; }

    MoviePlayerController& moviePlayer() { return *player_; }

    void done();

    void loadView() override;
    void viewDidAppear(bool animated) override;
    bool prefersStatusBarHidden() const override { return true; }

private:
    std::unique_ptr<MoviePlayerController> player_;
    bool started_ = false;
};

// Presents the movie screen modally and full screen.
void presentMoviePlayerViewController(ui::ViewController& presenter,
                                      const std::shared_ptr<MoviePlayerViewController>& player, bool animated = true);

}  // namespace media
