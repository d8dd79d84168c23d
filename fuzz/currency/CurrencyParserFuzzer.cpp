// Reads arbitrary bytes as a rate list into a store kept in a temporary home. The store
// lives across inputs, as it does across the app's successive lists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Clock.h"
#include "currency-and-locations/APCurrencyParser.h"

namespace {

std::string home;

void removeHome() { std::filesystem::remove_all(home); }

}  // namespace

// The home goes in TMPDIR (a memory file system makes the store's saves cheap) and is
// removed at exit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "solvra-fuzz-currency-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    home = pattern;
    std::atexit(removeHome);
    setenv("SOLVRA_HOME", home.c_str(), 1);
    setenv("SOLVRA_RESOURCES", SOLVRA_APP_RESOURCES, 1);
    // The parse's start pause passes at once on a manual clock driven from this thread.
    core::ManualClock::install(core::RealClock().now());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parser = std::make_shared<APCurrencyParser>();
    parser->boolByParsingData(core::Data(data, data + size));
    return 0;
}
