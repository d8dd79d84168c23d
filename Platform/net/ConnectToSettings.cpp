#include "net/ConnectToSettings.h"

#include <cstdlib>

namespace net {

namespace {

bool isPort(const std::string& text) {
    if (text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    return text.empty() || std::stoi(text) <= 65535;
}

bool isWellFormed(const std::string& entry) {
    std::vector<std::string> fields(1);
    bool bracketed = false;
    for (char c : entry) {
        if (c == '[') bracketed = true;
        if (c == ']') bracketed = false;
        if (c == ':' && !bracketed) fields.emplace_back();
        else fields.back() += c;
    }
    return !bracketed && fields.size() == 4 && isPort(fields[1]) && isPort(fields[3]);
}

}  // namespace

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

std::optional<std::string> ConnectToSettings::malformedEntry() {
    for (auto& entry : entries()) {
        if (!isWellFormed(entry)) return entry;
    }
    return std::nullopt;
}

}  // namespace net
