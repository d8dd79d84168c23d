#pragma once

#include <string>

#include "gfx/Size.h"

// The small HTML pages that embed the pension videos, loaded with no base address: a
// transparent body with white text and no margin around one player element of the given size.
// Every value put into an attribute is escaped.
class PensionVideoPage {
public:
    static constexpr const char* kVideoServiceHostSetting = "VideoServiceHost";
    static constexpr const char* kIntroVideoIDSetting = "PensionIntroVideoID";

    // An inline frame with the video service's secure embed address of the video id; without
    // the frame when the id is not one of letters, digits, "-" and "_" (at most 64).
    static std::string introPage(gfx::Size size, const std::string& videoID);
    // An embed element of the given source.
    static std::string embedPage(gfx::Size size, const std::string& source);
    static bool isVideoID(const std::string& videoID);

private:
    static std::string page(const std::string& body);
    static std::string dimension(double value);
};
