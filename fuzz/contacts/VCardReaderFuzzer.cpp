#include <cstddef>
#include <cstdint>
#include <string_view>

#include "contacts/VCardReader.h"
#include "contacts/VCardWriter.h"

// Reads arbitrary bytes as vCard text; every person read must write and read back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto result = contacts::VCardReader::read(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& person : result.people) {
        auto again = contacts::VCardReader::read(contacts::VCardWriter::write(person));
        if (again.people.size() != 1) __builtin_trap();
    }
    return 0;
}
