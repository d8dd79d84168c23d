#pragma once

#include <memory>
#include <string>

#include "gfx/Color.h"
#include "gfx/Font.h"
#include "gfx/Point.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"

// The fonts, colours and small views that the card fronts and backs share.
class CampaignCardLook {
public:
    static constexpr double kCardWidth = 320;
    static constexpr double kCardHeight = 170;
    static constexpr double kCentreX = kCardWidth / 2;

    static gfx::Color titleTeal() { return gfx::Color(0, 108 / 255.0, 111 / 255.0, 1); }
    static gfx::Color inBarTop() { return gfx::Color(0, 135 / 255.0, 137 / 255.0, 1); }
    static gfx::Color inBarBottom() { return gfx::Color(0, 86 / 255.0, 91 / 255.0, 1); }
    static gfx::Color outBarTop() { return gfx::Color(231 / 255.0, 106 / 255.0, 11 / 255.0, 1); }
    static gfx::Color outBarBottom() { return gfx::Color(182 / 255.0, 83 / 255.0, 9 / 255.0, 1); }
    static gfx::Color lightText() { return gfx::Color::fromWhite(1, 0.6); }

    static gfx::Font arial(double size);
    static gfx::Font arialBold(double size);
    // The text of a key in the chosen language.
    static std::string text(const std::string& key);

    // A one-line label with a clear background, fitted to its text.
    static std::shared_ptr<ui::Label> fittedLabel(const std::string& text, const gfx::Font& font,
                                                  const gfx::Color& color);
    // The teal title line with its light shadow, centred at the top of the card.
    static std::shared_ptr<ui::Label> titleLine(const std::string& text);
    // A light-gray line of status text centred on the card at height y.
    static std::shared_ptr<ui::Label> statusLine(const std::string& text, double y);
    // The gray spinner, turning, centred at `centre`.
    static std::shared_ptr<ui::ActivityIndicatorView> spinner(gfx::Point centre);
    // The 21 x 21 reload button centred at `centre`.
    static std::shared_ptr<ui::Button> reloadButton(gfx::Point centre);
};
