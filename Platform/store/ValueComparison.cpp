/*
 * Compares dynamically typed values in three ways: equality, an order that can be undefined, and a
 * sort comparison that always gives an answer. Numbers of different kinds are compared by value,
 * through decimals if either side is one and otherwise without rounding integers to doubles.
 * String options work by folding both sides to a common form first, which the substring, prefix,
 * suffix and wildcard tests share. An empty optional means that two values have no order, as with
 * NaN or mixed kinds.
 */
#include "store/ValueComparison.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "store/ManagedObject.h"

namespace store {

namespace {

using Kind = core::Value::Kind;

bool isDecimalLike(const core::Value& value) { return value.kind() == Kind::Decimal || value.kind() == Kind::Number; }

// Empty for infinities, NaN and values that aren't numbers. Seventeen significant digits identify
// a double exactly, so the real 0.1 is passed on as 0.10000000000000001.
std::optional<core::Decimal> toDecimal(const core::Value& value) {
    switch (value.kind()) {
        case Kind::Decimal: return value.asDecimal();
        case Kind::Number: return core::Decimal::fromString(*value.numberText());
        case Kind::Bool: return core::Decimal(static_cast<std::int64_t>(*value.asBool()));
        case Kind::Integer: return core::Decimal(*value.asInt64());
        case Kind::Real: {
            double d = *value.asDouble();
            if (!std::isfinite(d)) return std::nullopt;
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", d);
            return core::Decimal::fromString(text);
        }
        default: return std::nullopt;
    }
}

std::int64_t toInteger(const core::Value& value) {
    if (value.kind() == Kind::Bool) return *value.asBool() ? 1 : 0;
    return *value.asInt64();
}

// Avoids turning the integer into a double, which rounds beyond 2^53: 9007199254740993 against
// 9007199254740992.0 gives 1, where a conversion would make them equal.
std::optional<int> compareIntegerWithDouble(std::int64_t i, double d) {
    if (std::isnan(d)) return std::nullopt;
    // The bounds are 2^63 and -2^63. Casting a double outside them to int64 is undefined, so these
    // cases must be settled before the cast; -2^63 itself still fits.
    if (d >= 9223372036854775808.0) return -1;
    if (d < -9223372036854775808.0) return 1;
    auto whole = static_cast<std::int64_t>(d);
    if (i != whole) return i < whole ? -1 : 1;
    // The cast drops the fraction, so equal whole parts need another look: 3 against 3.5 leaves
    // 0.5 and gives -1, while -3 against -3.5 leaves -0.5 and gives 1.
    double fraction = d - static_cast<double>(whole);
    if (fraction > 0) return -1;
    if (fraction < 0) return 1;
    return 0;
}

int sign(int value) { return (value > 0) - (value < 0); }

std::optional<int> compareNumbers(const core::Value& a, const core::Value& b) {
    if (isDecimalLike(a) || isDecimalLike(b)) {
        auto da = toDecimal(a), db = toDecimal(b);
        if (!da || !db) return std::nullopt;
        auto result = da->compare(*db);
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }
    bool aInteger = a.kind() != Kind::Real, bInteger = b.kind() != Kind::Real;
    if (aInteger && bInteger) {
        auto x = toInteger(a), y = toInteger(b);
        return (x > y) - (x < y);
    }
    if (aInteger) return compareIntegerWithDouble(toInteger(a), *b.asDouble());
    if (bInteger) {
        auto result = compareIntegerWithDouble(toInteger(b), *a.asDouble());
        // The operands were swapped for the call, so the sign is turned back.
        if (result) return -*result;
        return std::nullopt;
    }
    double x = *a.asDouble(), y = *b.asDouble();
    if (std::isnan(x) || std::isnan(y)) return std::nullopt;
    return (x > y) - (x < y);
}

// Splits by code point, so that "?" in a pattern matches a character outside the basic plane as
// one, not as two surrogates.
std::vector<UChar32> codePoints(const std::string& text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    std::vector<UChar32> points;
    points.reserve(static_cast<size_t>(unicode.length()));
    for (int32_t i = 0; i < unicode.length(); i = unicode.moveIndex32(i, 1)) points.push_back(unicode.char32At(i));
    return points;
}

const ManagedObject* managedObject(const core::Value& value) {
    return dynamic_cast<const ManagedObject*>(value.asObject().get());
}

// The numeric kinds share a rank so that sortCompare orders them by value and not by kind.
int kindRank(const core::Value& value) {
    switch (value.kind()) {
        case Kind::Null: return 0;
        case Kind::Bool:
        case Kind::Integer:
        case Kind::Real:
        case Kind::Decimal:
        case Kind::Number: return 1;
        case Kind::String: return 2;
        case Kind::Date: return 3;
        case Kind::Data: return 4;
        case Kind::Array: return 5;
        case Kind::Dictionary: return 6;
        case Kind::Object: return 7;
    }
    return 8;
}

}  // namespace

bool ValueComparison::isNumber(const core::Value& value) {
    switch (value.kind()) {
        case Kind::Bool:
        case Kind::Integer:
        case Kind::Real:
        case Kind::Decimal:
        case Kind::Number: return true;
        default: return false;
    }
}

// Null equals only null, and NaN equals nothing, itself included. Numbers match across kinds, so
// true equals 1. The options reach strings inside arrays and dictionaries, but dictionary keys are
// compared exactly.
bool ValueComparison::equal(const core::Value& a, const core::Value& b, StringOptions options) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    if (isNumber(a) && isNumber(b)) {
        auto result = compareNumbers(a, b);
        return result && *result == 0;
    }
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case Kind::String:
            if (!options.any()) return *a.asString() == *b.asString();
            return fold(*a.asString(), options) == fold(*b.asString(), options);
        case Kind::Date: return *a.asDate() == *b.asDate();
        case Kind::Data: return *a.asData() == *b.asData();
        case Kind::Array: {
            const auto& x = *a.asArray();
            const auto& y = *b.asArray();
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i)
                if (!equal(x[i], y[i], options)) return false;
            return true;
        }
        case Kind::Dictionary: {
            const auto& x = *a.asDictionary();
            const auto& y = *b.asDictionary();
            if (x.size() != y.size()) return false;
            // Walking both in step relies on equal dictionaries iterating their keys in the same
            // order.
            for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
                if (i->first != j->first || !equal(i->second, j->second, options)) return false;
            return true;
        }
        case Kind::Object: {
            const auto* x = managedObject(a);
            const auto* y = managedObject(b);
            // Two separate instances count as equal if they carry the same objectID.
            if (x && y) return x == y || x->objectID() == y->objectID();
            return a.asObject() == b.asObject();
        }
        default: return false;
    }
}

std::optional<int> ValueComparison::order(const core::Value& a, const core::Value& b, StringOptions options) {
    if (a.isNull() || b.isNull()) return std::nullopt;
    if (isNumber(a) && isNumber(b)) return compareNumbers(a, b);
    if (a.kind() != b.kind()) return std::nullopt;
    switch (a.kind()) {
        case Kind::String:
            // Compares the bytes, so "Z" comes before "a". The sign is taken because compare() may
            // return any magnitude.
            if (!options.any()) return sign(a.asString()->compare(*b.asString()));
            return sign(fold(*a.asString(), options).compare(fold(*b.asString(), options)));
        case Kind::Date: {
            auto x = a.asDate()->timeIntervalSince1970(), y = b.asDate()->timeIntervalSince1970();
            return (x > y) - (x < y);
        }
        default: return std::nullopt;
    }
}

// Unlike order(), it never comes back empty: nulls sort first, different kinds go by rank, and
// arrays and dictionaries tie among themselves.
int ValueComparison::sortCompare(const core::Value& a, const core::Value& b, bool caseInsensitive) {
    int rankA = kindRank(a), rankB = kindRank(b);
    if (rankA != rankB) return rankA < rankB ? -1 : 1;
    switch (rankA) {
        case 0: return 0;
        case 1: {
            if (auto result = compareNumbers(a, b)) return *result;
            bool nanA = a.kind() == Kind::Real && std::isnan(*a.asDouble());
            bool nanB = b.kind() == Kind::Real && std::isnan(*b.asDouble());
            // NaN sorts before the other numbers: with only a as NaN this is 0 - 1 = -1, and two
            // NaNs tie.
            return nanB - nanA;
        }
        // Both sides are strings here, for which order() always has a result, so the dereference
        // holds.
        case 2: return *order(a, b, StringOptions{caseInsensitive, false});
        case 3: return *order(a, b);
        case 4: {
            const auto& x = *a.asData();
            const auto& y = *b.asData();
            if (x < y) return -1;
            return y < x ? 1 : 0;
        }
        case 7: {
            const auto* x = managedObject(a);
            const auto* y = managedObject(b);
            if (x && y) return sign(x->objectID().uriRepresentation().compare(y->objectID().uriRepresentation()));
            return 0;
        }
        default: return 0;
    }
}

// Decomposition splits "é" into "e" and a combining mark, which is then dropped; with case folding
// too, "É" also ends as "e". Folding can change the length, as "ß" becomes "ss". If ICU reports an
// error, the diacritics stay.
std::string ValueComparison::fold(const std::string& text, StringOptions options) {
    if (!options.any()) return text;
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    if (options.diacriticInsensitive) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
        if (U_SUCCESS(status)) {
            icu::UnicodeString decomposed = nfd->normalize(unicode, status);
            if (U_SUCCESS(status)) {
                icu::UnicodeString stripped;
                for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
                    UChar32 c = decomposed.char32At(i);
                    if (u_charType(c) != U_NON_SPACING_MARK) stripped.append(c);
                }
                unicode = stripped;
            }
        }
    }
    if (options.caseInsensitive) unicode.foldCase(U_FOLD_CASE_DEFAULT);
    std::string result;
    unicode.toUTF8String(result);
    return result;
}

// An empty part is found in every text.
bool ValueComparison::contains(const std::string& text, const std::string& part, StringOptions options) {
    if (!options.any()) return text.find(part) != std::string::npos;
    return fold(text, options).find(fold(part, options)) != std::string::npos;
}

bool ValueComparison::beginsWith(const std::string& text, const std::string& prefix, StringOptions options) {
    std::string t = fold(text, options), p = fold(prefix, options);
    return t.compare(0, p.size(), p) == 0 && t.size() >= p.size();
}

// The length is tested first, since the subtraction would wrap around for a suffix longer than the
// text.
bool ValueComparison::endsWith(const std::string& text, const std::string& suffix, StringOptions options) {
    std::string t = fold(text, options), s = fold(suffix, options);
    return t.size() >= s.size() && t.compare(t.size() - s.size(), s.size(), s) == 0;
}

// The pattern must cover the whole text, and "*" and "?" can't be escaped.
bool ValueComparison::like(const std::string& text, const std::string& pattern, StringOptions options) {
    auto t = codePoints(fold(text, options));
    auto p = codePoints(fold(pattern, options));
    // Iterative wildcard matching: remember the last star and retry from there.
    size_t ti = 0, pi = 0, starP = std::string::npos, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && p[pi] == t[ti]))) {
            ++ti;
            ++pi;
        } else if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starT = ti;
        } else if (starP != std::string::npos) {
            // Lets the last star take one more character and tries again. For "abcb" and "a*b",
            // the first "b" matches too early; the star then grows to "b" and to "bc", and the
            // last "b" completes the match.
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    // Stars left over match nothing, but any other remainder of the pattern means that the text
    // was too short.
    return pi == p.size();
}

// Counts UTF-16 units, not bytes or characters: an emoji outside the basic plane counts as 2.
std::int64_t ValueComparison::utf16Length(const std::string& text) {
    return icu::UnicodeString::fromUTF8(text).length();
}

}  // namespace store
