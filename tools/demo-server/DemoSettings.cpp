/*
 * Reads a property list into a map of its text entries and derives lowercase host names from them.
 * read() builds the object and no method changes it afterwards; hosts() puts each key through
 * host(), which takes the value itself or the host of the address it holds.
 */
#include "demo-server/DemoSettings.h"

#include "core/CaseMapping.h"
#include "core/PropertyList.h"
#include "core/URL.h"

namespace demo {

namespace {

std::optional<std::string> addressHost(const std::string& value) {
    auto url = core::URL::parse(value);
    // A plain word or an address with another scheme, such as "ftp:", names no host.
    if (!url || (url->scheme() != "https" && url->scheme() != "http") || url->host().empty()) return std::nullopt;
    return core::lowercase(url->host());
}

}  // namespace

std::optional<DemoSettings> DemoSettings::read(const std::string& path, std::string& error) {
    auto plist = core::PropertyList::readFile(path);
    const core::Value::Dictionary* entries = plist ? plist->asDictionary() : nullptr;
    if (!entries) {
        error = "cannot read the settings " + path +
                (plist ? ": not a dictionary" : ": " + plist.error().localizedDescription());
        return std::nullopt;
    }
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : *entries) {
        // Entries of other types are dropped, so text() answers nullopt for them as for a missing
        // key.
        if (const std::string* text = value.asString()) texts.emplace(key, *text);
    }
    return DemoSettings(std::move(texts));
}

std::optional<std::string> DemoSettings::text(const std::string& key) const {
    auto found = texts_.find(key);
    if (found == texts_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> DemoSettings::host(const std::string& key) const {
    auto value = text(key);
    if (!value || value->empty()) return std::nullopt;
    // The key decides, not the look of the value, and the match is case-sensitive.
    if (key.find("Host") != std::string::npos) return core::lowercase(*value);
    return addressHost(*value);
}

std::set<std::string> DemoSettings::hosts() const {
    std::set<std::string> hosts;
    for (const auto& [key, value] : texts_) {
        if (auto found = host(key)) hosts.insert(*found);
    }
    return hosts;
}

}  // namespace demo
