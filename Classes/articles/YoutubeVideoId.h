#pragma once

#include <optional>
#include <string>
#include <string_view>

// The id of a video in the feed and the addresses built from it. Only an id of letters,
// digits, "-" and "_" (1 to 64 of them) is taken, so that nothing of the feed's text becomes
// markup or a path of its own.
class YoutubeVideoId {
public:
    static constexpr std::size_t kMaxLength = 64;

    // The last path component of an entry's id text, when it is such an id.
    static std::optional<std::string> fromEntryId(std::string_view text);
    static bool isValid(std::string_view id);

    // https://VideoServiceHost/v/ID
    static std::string videoLink(const std::string& id);
    // https://VideoThumbnailHost/vi/ID/hqdefault.jpg
    static std::string imageLink(const std::string& id);
    // https://VideoServiceHost/embed/ID
    static std::string embedLink(const std::string& id);
};
