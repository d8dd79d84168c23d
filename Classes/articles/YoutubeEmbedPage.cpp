/*
 * Fills one HTML template with the frame's size, the video's embed address and its title, both
 * texts entity-encoded before they enter the markup.
 */
#include "articles/YoutubeEmbedPage.h"

#include "VuzoRed/EntityEncoder.h"
#include "articles/YoutubeVideoId.h"
#include "core/Format.h"

std::string YoutubeEmbedPage::html(const YoutubeItem& item) {
    const std::string source = EntityEncoder::encode(YoutubeVideoId::embedLink(item.youtubeId()));
    // Arguments follow the placeholders in order: height before width, and the address three
    // times.
    return core::format(
        "<html><head><style>body{background-color:transparent;color:blue}</style></head>"
        "<body style=\"margin:0\"><iframe height=\"%d\" width=\"%d\" src=\"%@\">"
        "<p>%@</p><p><a href=\"%@\">%@</a></p></iframe></body></html>",
        kFrameHeight, kFrameWidth, source, EntityEncoder::encode(item.videoTitle()), source, source);
}
