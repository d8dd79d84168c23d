// Reads arbitrary bytes as the more-apps feed, and each accepted app's title as an image key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/MoreAppsModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const auto& entry : MoreAppsModel::acceptedEntries(bytes, "no.tuv.solvra")) {
        (void)entry.app->applicationAddress();
        (void)MoreAppsModel::imageTargetOfKey(entry.app->title());
    }
    (void)MoreAppsModel::imageTargetOfKey(std::string(bytes));
    return 0;
}
