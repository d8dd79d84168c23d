#pragma once

#include <string>

#include "articles/YoutubeItem.h"

// The small player page of one video: a transparent body with blue text and no margin that
// holds one inline frame of 316 × 200 on the video's embed address. An engine that shows no
// frames shows the frame's fallback instead: the video's title and a link to the address.
class YoutubeEmbedPage {
public:
    static constexpr int kFrameWidth = 316;
    static constexpr int kFrameHeight = 200;

    static std::string html(const YoutubeItem& item);
};
