/*
 * Builds complete HTML documents as strings. Each builder makes its player element, page wraps it
 * in the common shell, and dimension formats the sizes; nothing is kept between calls.
 */
#include "insurance-and-pension/PensionVideoPage.h"

#include <algorithm>
#include <cstdio>

#include "shell/BizSettings.h"
#include "soap/XMLText.h"

std::string PensionVideoPage::introPage(gfx::Size size, const std::string& videoID) {
    // A rejected id still yields a valid document with an empty body, so callers can load the
    // result without a check of their own.
    if (!isVideoID(videoID)) return page("");
    const std::string source =
        "https://" + soap::escapeText(BizSettings::stringForKey(kVideoServiceHostSetting)) + "/embed/" + videoID;
    return page("<iframe class=\"youtube-player\" type=\"text/html\" width=\"" + dimension(size.width) + "\" height=\"" +
                dimension(size.height) + "\" src=\"" + source + "\" frameborder=\"0\"></iframe>");
}

std::string PensionVideoPage::embedPage(gfx::Size size, const std::string& source) {
    return page("<embed id=\"yt\" src=\"" + soap::escapeText(source) +
                "\" type=\"application/x-shockwave-flash\" width=\"" + dimension(size.width) + "\" height=\"" +
                dimension(size.height) + "\"></embed>");
}

// The allowed characters need no escaping in a path or attribute, which is why introPage appends
// the id as it is. For example "ab_1-2" passes, while "a/b" and an empty id fail.
bool PensionVideoPage::isVideoID(const std::string& videoID) {
    return !videoID.empty() && videoID.size() <= 64 && std::all_of(videoID.begin(), videoID.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::string PensionVideoPage::page(const std::string& body) {
    return "<html><head><style type=\"text/css\">body {background-color: transparent; color: white;}</style></head>"
           "<body style=\"margin:0\">" + body + "</body></html>";
}

// Gives two decimals, so 320 becomes "320.00" and 212.5 becomes "212.50".
std::string PensionVideoPage::dimension(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%1.2f", value);
    return text;
}
