#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/PropertyList.h"

// Reads any bytes; whatever reads must write, and its writing must read back to the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto value = core::PropertyList::read(input);
    if (!value) return 0;
    auto first = core::PropertyList::write(*value);
    if (!first) std::abort();
    auto again = core::PropertyList::read(*first);
    if (!again) std::abort();
    auto second = core::PropertyList::write(*again);
    if (!second || *second != *first) std::abort();
    (void)value->description();
    return 0;
}
