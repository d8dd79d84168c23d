// Reads arbitrary bytes as the video feed; every entry kept must carry a plain video id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "articles/YoutubeFeedParser.h"
#include "articles/YoutubeVideoId.h"

namespace {

std::string home;

void removeHome() { std::filesystem::remove_all(home); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "solvra-fuzz-videos-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    home = pattern;
    std::atexit(removeHome);
    setenv("SOLVRA_HOME", home.c_str(), 1);
    setenv("SOLVRA_RESOURCES", SOLVRA_APP_RESOURCES, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto items = YoutubeFeedParser::parse(std::string(reinterpret_cast<const char*>(data), size));
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!YoutubeVideoId::isValid(items[i]->youtubeId()) || items[i]->itemIndex() != i) std::abort();
    return 0;
}
