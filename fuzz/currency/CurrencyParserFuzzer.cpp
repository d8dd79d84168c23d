// Reads arbitrary bytes as a rate list into a store kept in a temporary home. The store
// lives across inputs, as it does across the app's successive lists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "currency-and-locations/APCurrencyParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static char home[] = "/tmp/solvra-fuzz-currency-XXXXXX";
    if (!mkdtemp(home)) std::abort();
    setenv("SOLVRA_HOME", home, 1);
    setenv("SOLVRA_RESOURCES", SOLVRA_APP_RESOURCES, 1);
    APCurrencyParser::setStartPause(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parser = std::make_shared<APCurrencyParser>();
    parser->boolByParsingData(core::Data(data, data + size));
    return 0;
}
