/*
 * Cuts a video id out of feed text and builds the player, thumbnail and embed addresses from an
 * id. fromEntryId takes the last path component and returns it only if isValid accepts it. The
 * address builders do not check the id again; they escape it and read their host from the settings
 * at each call.
 */
#include "articles/YoutubeVideoId.h"

#include <algorithm>

#include "core/PercentEscaping.h"
#include "shell/BizSettings.h"

namespace {

// The part after the last "/", trailing slashes left aside.
std::string_view lastPathComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const auto slash = path.rfind('/');
    // Text without a slash is its own last component, and "a/b-1/" gives "b-1". A lone "/" is
    // returned as it is and then fails isValid.
    if (slash == std::string_view::npos || path.size() == 1) return path;
    return path.substr(slash + 1);
}

// The ranges are plain ASCII, so the bytes of a letter such as "æ" are refused whatever the
// locale.
bool isIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string secureAddress(const char* hostSetting, const std::string& path) {
    return "https://" + BizSettings::stringForKey(hostSetting) + path;
}

std::string segment(const std::string& id) { return core::addPercentEscapes(id, core::PercentEscapeSet::IllegalAndReserved); }

}  // namespace

bool YoutubeVideoId::isValid(std::string_view id) {
    return !id.empty() && id.size() <= kMaxLength && std::all_of(id.begin(), id.end(), isIdCharacter);
}

std::optional<std::string> YoutubeVideoId::fromEntryId(std::string_view text) {
    const auto id = lastPathComponent(text);
    if (!isValid(id)) return std::nullopt;
    return std::string(id);
}

std::string YoutubeVideoId::videoLink(const std::string& id) { return secureAddress("VideoServiceHost", "/v/" + segment(id)); }

std::string YoutubeVideoId::imageLink(const std::string& id) {
    return secureAddress("VideoThumbnailHost", "/vi/" + segment(id) + "/hqdefault.jpg");
}

std::string YoutubeVideoId::embedLink(const std::string& id) {
    return secureAddress("VideoServiceHost", "/embed/" + segment(id));
}
