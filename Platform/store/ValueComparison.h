#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Value.h"

namespace store {

// Options of a string comparison: [c] case-insensitive, [d] diacritic-insensitive.
struct StringOptions {
    bool caseInsensitive = false;
    bool diacriticInsensitive = false;
    bool any() const { return caseInsensitive || diacriticInsensitive; }
};

// The one meaning of equality and order that predicates and sorting use, in memory and in
// the store (the store's SQL functions and collations call these).
class ValueComparison {
public:
    // Null equals only null; numbers compare numerically across kinds (exactly, decimals
    // included); managed objects compare by object ID; other objects by identity.
    static bool equal(const core::Value& a, const core::Value& b, StringOptions options = {});
    // Negative, zero or positive; nullopt when either side is null or the kinds do not compare.
    static std::optional<int> order(const core::Value& a, const core::Value& b, StringOptions options = {});
    // A total order for sorting: null first, then numbers, strings, dates, data, others.
    static int sortCompare(const core::Value& a, const core::Value& b, bool caseInsensitive);

    static bool contains(const std::string& text, const std::string& part, StringOptions options);
    static bool beginsWith(const std::string& text, const std::string& prefix, StringOptions options);
    static bool endsWith(const std::string& text, const std::string& suffix, StringOptions options);
    // '*' matches any run of characters, '?' exactly one; the whole text must match.
    static bool like(const std::string& text, const std::string& pattern, StringOptions options);

    // Case folded and/or with diacritics removed, as the options ask (UTF-8 in and out).
    static std::string fold(const std::string& text, StringOptions options);
    // The length in UTF-16 code units, as the platform counts string lengths.
    static std::int64_t utf16Length(const std::string& text);
    // Numeric kinds: Bool, Integer, Real, Decimal, Number.
    static bool isNumber(const core::Value& value);
};

}  // namespace store
