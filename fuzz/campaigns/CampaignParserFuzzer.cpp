// Reads arbitrary bytes as a campaign feed in each dialect; the first byte picks the dialect.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "campaigns/APCampaignParser.h"

namespace {

std::string home;

void removeHome() { std::filesystem::remove_all(home); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "solvra-fuzz-campaigns-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    home = pattern;
    std::atexit(removeHome);
    setenv("SOLVRA_HOME", home.c_str(), 1);
    setenv("SOLVRA_RESOURCES", SOLVRA_APP_RESOURCES, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const kTypes[] = {"RSSFeed", "TwitterFeed", "PublishableContentFeed", "YouTube",
                                         "FacebookFeed", "Other"};
    if (size == 0) return 0;
    auto element = std::make_shared<APCampaignElement>();
    element->setTypeString(kTypes[data[0] % 6]);
    auto parser = std::make_shared<APCampaignParser>();
    parser->setCampaignElement(element);
    parser->parseData(core::Data(data + 1, data + size));
    return 0;
}
