/*
 * Each getter reads the property list afresh through currencySection and then looks up one key of
 * that section, so nothing is kept between calls. The type of each value is checked before use,
 * and a missing key or a value of another type ends in nullopt or an empty list.
 */
#include "currency-and-locations/CurrencySettings.h"

#include "core/Bundle.h"
#include "core/PropertyList.h"

namespace {

// A result always holds a dictionary, which is why the callers dereference asDictionary() without
// a check.
std::optional<core::Value> currencySection() {
    auto path = core::Bundle::main()->pathForResource("LocalizedData", "plist");
    if (!path) return std::nullopt;
    auto root = core::PropertyList::readFile(*path);
    if (!root || !root->asDictionary()) return std::nullopt;
    auto found = root->asDictionary()->find("Currency");
    if (found == root->asDictionary()->end() || !found->second.asDictionary()) return std::nullopt;
    return found->second;
}

}  // namespace

std::optional<std::string> CurrencySettings::getLocalCurrencyCode() {
    auto section = currencySection();
    if (!section) return std::nullopt;
    auto found = section->asDictionary()->find("LocalCurrency");
    if (found == section->asDictionary()->end() || !found->second.asString()) return std::nullopt;
    return *found->second.asString();
}

std::vector<std::string> CurrencySettings::getPriorityCurrencies() {
    std::vector<std::string> codes;
    auto section = currencySection();
    if (!section) return codes;
    auto found = section->asDictionary()->find("PriorityCurrencies");
    if (found == section->asDictionary()->end() || !found->second.asArray()) return codes;
    // File order is kept and entries that are not strings are skipped: "EUR", 5, "USD" gives EUR
    // and USD.
    for (const auto& entry : *found->second.asArray())
        if (const auto* code = entry.asString()) codes.push_back(*code);
    return codes;
}
