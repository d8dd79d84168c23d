#include "net/ConnectToSettings.h"

#include <cstdlib>

namespace net {

std::vector<std::string> ConnectToSettings::entries() {
    const char* value = std::getenv("SOLVRA_CONNECT_TO");
    std::vector<std::string> entries;
    if (!value) return entries;
    std::string entry;
    for (const char* c = value;; ++c) {
        const bool separator = *c == '\0' || *c == ',' || *c == ' ' || *c == '\t' || *c == '\n';
        if (!separator) {
            entry += *c;
            continue;
        }
        if (!entry.empty()) entries.push_back(std::move(entry));
        entry.clear();
        if (*c == '\0') break;
    }
    return entries;
}

}  // namespace net
