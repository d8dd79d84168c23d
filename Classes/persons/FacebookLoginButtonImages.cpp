/*
 * Draws the login button's faces in code and keeps each finished one for the life of the process.
 * The connection state and style choose a caption key, the key gives the localized text, and that
 * text is part of the key under which the drawing is kept, so a change of language leads to a new
 * drawing.
 */
#include "persons/FacebookLoginButtonImages.h"

#include <map>
#include <tuple>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "gfx/BitmapContext.h"
#include "gfx/Font.h"
#include "gfx/TextLayout.h"

std::string FacebookLoginButtonImages::captionKey(bool connected, int style) {
    // Tested before the style, so every style shares one signed-in face; style 2, for example, has
    // a face when signed in and none when signed out.
    if (connected) return "FacebookLogoutButtonKey";
    if (style == 0) return "FacebookLoginButtonKey";
    if (style == 1) return "FacebookLoginWithFacebookButtonKey";
    return "";
}

std::shared_ptr<gfx::Image> FacebookLoginButtonImages::image(bool connected, int style, bool pressed) {
    const std::string key = captionKey(connected, style);
    if (key.empty()) return nullptr;
    const std::string caption = RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key);
    // One drawing per face and caption text, so that a face shown again is the same image.
    static std::map<std::tuple<bool, bool, bool, std::string>, std::shared_ptr<gfx::Image>> drawn;
    // The second part tells the narrow face from the wide one. Signed in it is true whatever the
    // style, so styles 0 and 1 share one drawing.
    const auto drawnKey = std::make_tuple(connected, connected || style == 0, pressed, caption);
    if (auto it = drawn.find(drawnKey); it != drawn.end()) return it->second;
    const double width = connected || style == 0 ? 100 : 200;
    const double height = 32;
    gfx::BitmapContext bitmap(gfx::Size{width, height}, 2.0);
    if (!bitmap.isValid()) return nullptr;
    auto& context = bitmap.context();
    // Pressing scales each colour channel: the signed-out blue goes from 0.6 to 0.48.
    const double shade = pressed ? 0.8 : 1.0;
    const gfx::Color face = connected ? gfx::Color(0.42 * shade, 0.45 * shade, 0.5 * shade, 1)
                                      : gfx::Color(0.23 * shade, 0.35 * shade, 0.6 * shade, 1);
    context.beginPath();
    context.addRoundedRect(gfx::Rect(0, 0, width, height), 5);
    context.setFillColor(face);
    context.fillPath();
    // The mark: a white "f" on a lighter square.
    context.beginPath();
    context.addRoundedRect(gfx::Rect(4, 4, 24, 24), 3);
    context.setFillColor(gfx::Color(1, 1, 1, 0.18));
    context.fillPath();
    auto bold = gfx::Font::named("Arial-BoldMT", 20).value_or(gfx::Font::boldSystemFont(20));
    gfx::TextLayout mark("f", bold);
    mark.setAlignment(gfx::TextAlignment::Center);
    mark.draw(context, gfx::Rect(4, 4, 24, 24), gfx::Color::white());
    gfx::TextLayout text(caption, gfx::Font::named("Arial-BoldMT", 13).value_or(gfx::Font::boldSystemFont(13)));
    text.setAlignment(gfx::TextAlignment::Center);
    text.setLineLimit(1);
    text.setLineBreakMode(gfx::LineBreakMode::TruncateTail);
    const double textHeight = text.measure(gfx::Size{width - 38, height}).height;
    // The caption starts at 32, past the mark that ends at 28, and stops 6 short of the right
    // edge: on the narrow face it is 62 wide and ends at 94. Half of the height left over goes
    // above it.
    text.draw(context, gfx::Rect(32, (height - textHeight) / 2, width - 38, textHeight), gfx::Color::white());
    auto image = bitmap.makeImage();
    // A failed drawing is not kept, so the next request tries again.
    if (image) drawn[drawnKey] = image;
    return image;
}
