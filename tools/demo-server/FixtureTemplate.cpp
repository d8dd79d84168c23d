/*
 * Replaces the "{{kind:argument}}" placeholders of a text in one pass from left to right. render
 * copies the text between placeholders and asks value for each replacement; where value has none,
 * the placeholder is copied with its braces. Filled-in text is not searched again.
 */
#include "demo-server/FixtureTemplate.h"

#include <optional>

namespace demo {

namespace {

constexpr std::string_view kOpen = "{{";
constexpr std::string_view kClose = "}}";

std::optional<std::string> formattedTime(const std::string& format, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[256];
    std::size_t length = std::strftime(buffer, sizeof buffer, format.c_str(), &local);
    // strftime answers 0 for a result that does not fit the buffer and also for an empty one, so
    // "{{now:}}" stays as written.
    if (length == 0) return std::nullopt;
    return std::string(buffer, length);
}

std::optional<std::string> value(const std::string& placeholder, const DemoSettings& settings, std::time_t now) {
    // Only the first colon divides, so "now:%H:%M" gives the kind "now" and the format "%H:%M".
    auto colon = placeholder.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string kind = placeholder.substr(0, colon);
    const std::string argument = placeholder.substr(colon + 1);
    if (kind == "now") return formattedTime(argument, now);
    if (kind == "setting") return settings.text(argument);
    return std::nullopt;
}

}  // namespace

bool FixtureTemplate::hasPlaceholders(const std::string& text) { return text.find(kOpen) != std::string::npos; }

std::string FixtureTemplate::render(const std::string& text, const DemoSettings& settings, std::time_t now) {
    std::string output;
    output.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        auto open = text.find(kOpen, position);
        auto close = open == std::string::npos ? open : text.find(kClose, open + kOpen.size());
        // Without a closing mark nothing more can be filled; the append after the loop copies the
        // rest unchanged.
        if (close == std::string::npos) break;
        output.append(text, position, open - position);
        auto filled = value(text.substr(open + kOpen.size(), close - open - kOpen.size()), settings, now);
        output += filled ? *filled : text.substr(open, close + kClose.size() - open);
        position = close + kClose.size();
    }
    output.append(text, position, std::string::npos);
    return output;
}

}  // namespace demo
