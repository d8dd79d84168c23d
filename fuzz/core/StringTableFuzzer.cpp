/*
 * Parses arbitrary bytes as a string table; the result is dropped, so only crashes count.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    (void)core::StringTable::parse(input);
    return 0;
}
