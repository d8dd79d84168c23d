#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/JSON.h"

// Reads any bytes; whatever reads must write, and read back to an equal value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto value = core::JSON::read(input);
    if (!value) return 0;
    auto text = core::JSON::write(*value);
    if (!text) std::abort();
    auto again = core::JSON::read(*text);
    if (!again || !(*again == *value)) std::abort();
    (void)value->description();
    return 0;
}
