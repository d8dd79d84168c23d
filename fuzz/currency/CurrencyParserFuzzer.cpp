// Reads arbitrary bytes as a rate list into a store kept in a temporary home. The store
// lives across inputs, as it does across the app's successive lists.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzHome.h"
#include "core/Clock.h"
#include "currency-and-locations/APCurrencyParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzHome::install("currency", SOLVRA_APP_RESOURCES);
    // The parse's start pause passes at once on a manual clock driven from this thread.
    core::ManualClock::install(core::RealClock().now());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parser = std::make_shared<APCurrencyParser>();
    parser->boolByParsingData(core::Data(data, data + size));
    return 0;
}
