// Reads arbitrary bytes as the video feed; every entry kept must carry a plain video id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzHome.h"
#include "articles/YoutubeFeedParser.h"
#include "articles/YoutubeVideoId.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzHome::install("videos", SOLVRA_APP_RESOURCES);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto items = YoutubeFeedParser::parse(std::string(reinterpret_cast<const char*>(data), size));
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!YoutubeVideoId::isValid(items[i]->youtubeId()) || items[i]->itemIndex() != i) std::abort();
    return 0;
}
