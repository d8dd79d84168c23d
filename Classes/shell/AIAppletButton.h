#pragma once

#include <memory>

#include "gfx/Point.h"
#include "shell/APAppletWrapper.h"
#include "ui/Button.h"
#include "shell/AILabel.h"

// One springboard tile: the applet's icon (its "Down" image while pressed) with the localized
// title under it.
class AIAppletButton : public ui::Button {
public:
    static constexpr double kSize = 70;
    static constexpr double kTitleWidthFactor = 1.4;

    AIAppletButton() = default;
    AIAppletButton(std::shared_ptr<APAppletWrapper> applet, gfx::Point origin);
    // The tile at the origin, with its title label.
    static std::shared_ptr<AIAppletButton> buttonWithApplet(std::shared_ptr<APAppletWrapper> applet, gfx::Point origin);

    std::string className() const override { return "AIAppletButton"; }

    const std::shared_ptr<APAppletWrapper>& appletWrapper() const { return appletWrapper_; }
    const std::shared_ptr<AILabel>& appletTitle() const { return appletTitle_; }
    void setTitleForApplet();

    gfx::Point origin() const { return frame().origin; }
    void setOrigin(gfx::Point origin);
    int width() const { return static_cast<int>(frame().width()); }
    int height() const { return static_cast<int>(frame().height()); }

    // The button handles its touches, then passes them on to its next responder, so the wall
    // behind it also sees a drag that starts on a tile.
    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;

private:
    std::shared_ptr<APAppletWrapper> appletWrapper_;
    std::shared_ptr<AILabel> appletTitle_;
};
