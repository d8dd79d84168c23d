// Feeds arbitrary bytes to the SOAP reply reader and walks what it found.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "soap/ReplyReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto reply = soap::ReplyReader::read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (reply.result) {
        std::size_t total = reply.result->text().size() + reply.result->name().size();
        for (const auto& child : reply.result->children()) total += child.text().size() + child.attributes().size();
        if (total == static_cast<std::size_t>(-1)) return 1;
    }
    return 0;
}
