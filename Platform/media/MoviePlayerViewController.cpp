/*
 * Shows a black screen with a note and a Done button while the movie itself is opened elsewhere.
 * Presenting sets the player's full-screen flag first, and done() clears it, which is what posts
 * the exit notification. Both flags of the movie live in the player object that this screen owns.
 */
#include "media/MoviePlayerViewController.h"

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Screen.h"

namespace media {

MoviePlayerViewController::MoviePlayerViewController(core::URL contentURL)
    : player_(std::make_unique<MoviePlayerController>(std::move(contentURL))) {}

void MoviePlayerViewController::loadView() {
    auto frame = ui::Screen::main().bounds();
    auto root = std::make_shared<ui::View>(frame);
    root->setBackgroundColor(gfx::Color::black());
    auto note = std::make_shared<ui::Label>(gfx::Rect(20, frame.size.height / 2 - 30, frame.size.width - 40, 60));
    note->setText("The movie plays in the desktop's player.");
    note->setTextColor(gfx::Color::white());
    note->setNumberOfLines(0);
    note->setTextAlignment(gfx::TextAlignment::Center);
    auto doneButton = std::make_shared<ui::Button>(ui::ButtonType::RoundedRect);
    doneButton->setFrame(gfx::Rect(8, 8, 70, 30));
    doneButton->setTitle("Done");
    doneButton->setAccessibilityIdentifier("done");
    // The screen keeps the view and its button, so a strong capture in the action could keep all
    // of them alive in a cycle.
    std::weak_ptr<MoviePlayerViewController> weakSelf =
        std::static_pointer_cast<MoviePlayerViewController>(sharedController());
    doneButton->addAction(ui::TouchUpInside, [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->done();
    });
    root->addSubview(note);
    root->addSubview(doneButton);
    setView(root);
}

void MoviePlayerViewController::viewDidAppear(bool) {
    // A screen can appear again after another one covered it; the flag keeps the movie from being
    // opened twice.
    if (started_) return;
    started_ = true;
    player_->play();
}

void MoviePlayerViewController::done() {
    player_->stop();
    // Posts nothing when full screen was not set, so a second done() stays silent.
    player_->setFullscreen(false, true);
    if (presentingViewController()) dismissViewControllerAnimated(true);
}

void presentMoviePlayerViewController(ui::ViewController& presenter,
                                      const std::shared_ptr<MoviePlayerViewController>& player, bool animated) {
    player->moviePlayer().setFullscreen(true, animated);
    presenter.presentViewController(player, animated);
}

}  // namespace media
