// Feeds arbitrary bytes to the token reply reader, then persists and re-reads the
// token: what was read must survive the round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "oauth/Client.h"
#include "oauth/FormEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    oauth::decodeForm(text);
    oauth::Client client("key", "secret", "provider");
    if (!client.setKeysForResponseString(text)) return 0;
    oauth::Client restored("key", "secret");
    if (!restored.setKeysForResponseString(client.persistenceResponseString())) std::abort();
    if (restored.token() != client.token() || restored.tokenSecret() != client.tokenSecret()) std::abort();
    return 0;
}
