/*
 * Builds the fonts, labels, spinner and reload button shared by the account cards. The functions
 * hold no state: a call creates a new view and hands it to the caller, who adds it to a card. The
 * title and status lines both start from fittedLabel and then only adjust and centre the result.
 */
#include "campaigns/CampaignCardLook.h"

#include <algorithm>

#include "ZIRaradoroz/RMLocalizedString.h"
#include "ui/NamedImages.h"

namespace {

// Centred on the 320-point card, a title of this width leaves 20 points free on either side.
constexpr double kTitleWidthLimit = 280;

}  // namespace

// The named lookup can come back empty, in which case the system font of the same size stands in.
gfx::Font CampaignCardLook::arial(double size) {
    return gfx::Font::named("ArialMT", size).value_or(gfx::Font::systemFont(size));
}

gfx::Font CampaignCardLook::arialBold(double size) {
    return gfx::Font::named("Arial-BoldMT", size).value_or(gfx::Font::boldSystemFont(size));
}

std::string CampaignCardLook::text(const std::string& key) { return rmLocalizedString(key); }

std::shared_ptr<ui::Label> CampaignCardLook::fittedLabel(const std::string& text, const gfx::Font& font,
                                                         const gfx::Color& color) {
    auto label = std::make_shared<ui::Label>();
    label->setBackgroundColor(gfx::Color::clear());
    label->setFont(font);
    label->setTextColor(color);
    label->setNumberOfLines(1);
    label->setText(text);
    // Sizing comes after the font and the text, since both determine the fitted frame.
    label->sizeToFit();
    return label;
}

std::shared_ptr<ui::Label> CampaignCardLook::titleLine(const std::string& text) {
    auto label = fittedLabel(text, arialBold(12), titleTeal());
    label->setShadowColor(lightText());
    label->setShadowOffset({0, 1});
    // A long account name is cut off at the end rather than run off the card.
    gfx::Rect frame = label->frame();
    label->setFrame({frame.x(), frame.y(), std::min(frame.width(), kTitleWidthLimit), frame.height()});
    // Centring follows the width cut, which keeps the left edge: a 350-point title becomes 280
    // wide and then spans x 20 to 300.
    label->setCenter({kCentreX, 25});
    return label;
}

std::shared_ptr<ui::Label> CampaignCardLook::statusLine(const std::string& text, double y) {
    auto label = fittedLabel(text, arial(12), gfx::Color::lightGray());
    label->setCenter({kCentreX, y});
    return label;
}

std::shared_ptr<ui::ActivityIndicatorView> CampaignCardLook::spinner(gfx::Point centre) {
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    spinner->setCenter(centre);
    spinner->startAnimating();
    return spinner;
}

std::shared_ptr<ui::Button> CampaignCardLook::reloadButton(gfx::Point centre) {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::RoundedRect);
    button->setFrame({0, 0, 21, 21});
    button->setCenter(centre);
    button->setBackgroundImage(ui::NamedImages::image("btn_reload.png"));
    return button;
}
