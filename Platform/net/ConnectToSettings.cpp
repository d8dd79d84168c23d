/*
 * Turns the environment variable into connect-to rules and looks addresses up in them. Nothing is
 * cached: each query reads and splits the variable again through entries(), and fieldsOf() checks
 * every entry's form. Lookups pass over malformed entries, so a caller that must not ignore one
 * asks malformedEntry() first, as loadabilityError() does.
 */
#include "net/ConnectToSettings.h"

#include <cstdlib>

#include <algorithm>
#include <tuple>

namespace net {

namespace {

// An empty port is accepted, as it stands for any port or the original one. The length limit keeps
// std::stoi in range.
bool isPort(const std::string& text) {
    if (text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    return text.empty() || std::stoi(text) <= 65535;
}

// The entry's four fields, or none when it is not of the HOST:PORT:HOST:PORT form.
std::optional<std::vector<std::string>> fieldsOf(const std::string& entry) {
    // Starts with one empty field, and each colon outside brackets opens another.
    // "example.com:443:[::1]:8443" gives "example.com", "443", "[::1]" and "8443"; the brackets
    // stay in the field.
    std::vector<std::string> fields(1);
    bool bracketed = false;
    for (char c : entry) {
        if (c == '[') bracketed = true;
        if (c == ']') bracketed = false;
        if (c == ':' && !bracketed) fields.emplace_back();
        else fields.back() += c;
    }
    if (bracketed || fields.size() != 4 || !isPort(fields[1]) || !isPort(fields[3])) return std::nullopt;
    return fields;
}

// Host names compare in ASCII, whatever the process locale.
std::string lowerHost(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return host;
}

std::string withoutBrackets(const std::string& host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') return host.substr(1, host.size() - 2);
    return host;
}

}  // namespace

std::vector<std::string> ConnectToSettings::entries() {
    const char* value = std::getenv("SOLVRA_CONNECT_TO");
    std::vector<std::string> entries;
    if (!value) return entries;
    std::string entry;
    for (const char* c = value;; ++c) {
        // The terminating zero counts as a separator, so the last entry is stored before the loop
        // ends. Runs of separators add nothing.
        const bool separator = *c == '\0' || *c == ',' || *c == ' ' || *c == '\t' || *c == '\n';
        if (!separator) {
            entry += *c;
            continue;
        }
        if (!entry.empty()) entries.push_back(std::move(entry));
        // A moved-from string has no specified content, so it is emptied before the next entry.
        entry.clear();
        if (*c == '\0') break;
    }
    return entries;
}

std::optional<std::string> ConnectToSettings::malformedEntry() {
    for (auto& entry : entries()) {
        if (!fieldsOf(entry)) return entry;
    }
    return std::nullopt;
}

// The fields of the first well-formed entry for this host and port.
std::optional<std::vector<std::string>> ConnectToSettings::matchingEntry(const Address& address) {
    // Both sides lose their brackets and upper case before comparing, so "[::1]" matches "::1".
    const std::string host = lowerHost(withoutBrackets(address.host));
    for (auto& entry : entries()) {
        auto fields = fieldsOf(entry);
        if (!fields) continue;
        const auto& [fromHost, fromPort] = std::tie((*fields)[0], (*fields)[1]);
        if (!fromHost.empty() && lowerHost(withoutBrackets(fromHost)) != host) continue;
        if (!fromPort.empty() && fromPort != address.port) continue;
        return fields;
    }
    return std::nullopt;
}

ConnectToSettings::Address ConnectToSettings::connectAddress(const Address& address) {
    auto fields = matchingEntry(address);
    if (!fields) return {withoutBrackets(address.host), address.port};
    // These are references into `fields`, which has to stay alive while they are used.
    const auto& [toHost, toPort] = std::tie((*fields)[2], (*fields)[3]);
    return {toHost.empty() ? withoutBrackets(address.host) : withoutBrackets(toHost), toPort.empty() ? address.port : toPort};
}

bool ConnectToSettings::maps(const Address& address) { return matchingEntry(address).has_value(); }

std::vector<ConnectToSettings::Address> ConnectToSettings::namedHosts() {
    std::vector<Address> named;
    for (auto& entry : entries()) {
        auto fields = fieldsOf(entry);
        if (fields && !(*fields)[0].empty()) named.push_back({withoutBrackets((*fields)[0]), (*fields)[1]});
    }
    return named;
}

}  // namespace net
