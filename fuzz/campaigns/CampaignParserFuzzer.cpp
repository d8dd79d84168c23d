// Reads arbitrary bytes as a campaign feed in each dialect; the first byte picks the dialect.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzHome.h"
#include "campaigns/APCampaignParser.h"

// Runs once before the first input, so the home and resources are set before a parser exists.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzHome::install("campaigns", SOLVRA_APP_RESOURCES);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const kTypes[] = {"RSSFeed", "TwitterFeed", "PublishableContentFeed", "YouTube",
                                         "FacebookFeed", "Other"};
    // An empty input has no byte to pick a dialect with.
    if (size == 0) return 0;
    auto element = std::make_shared<APCampaignElement>();
    // A first byte of 8 gives index 2, PublishableContentFeed. The 6 must match the table's
    // length.
    element->setTypeString(kTypes[data[0] % 6]);
    auto parser = std::make_shared<APCampaignParser>();
    parser->setCampaignElement(element);
    parser->parseData(core::Data(data + 1, data + size));
    return 0;
}
