/*
 * Compares text in two ways: by Unicode case folding alone, or by the ICU collation rules of a
 * locale at a chosen strength. Either way both inputs become ICU strings, and ICU's signed result
 * is reduced to a weak ordering. The locale comparison borrows its collator from a cache held per
 * thread, and uses plain code point order when there is no collator or the comparison fails.
 */
#include "core/Collation.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <unicode/coll.h>
#include <unicode/unistr.h>

#include "core/Log.h"
#include "core/detail/IcuText.h"

namespace core {

namespace {

using detail::toUnicode;

std::weak_ordering ordering(int result) {
    if (result < 0) return std::weak_ordering::less;
    if (result > 0) return std::weak_ordering::greater;
    return std::weak_ordering::equivalent;
}

icu::Collator::ECollationStrength icuStrength(CollationStrength strength) {
    switch (strength) {
        case CollationStrength::Primary: return icu::Collator::PRIMARY;
        case CollationStrength::Secondary: return icu::Collator::SECONDARY;
        case CollationStrength::Tertiary: return icu::Collator::TERTIARY;
    }
    return icu::Collator::SECONDARY;
}

// Collators are costly to open; keep one per locale and strength. A collator is
// not safe for concurrent use, so each thread keeps its own.
icu::Collator* collator(const char* locale, CollationStrength strength) {
    // The map owns the collators and drops none, so a returned pointer stays good until its thread
    // ends. Strength is part of the key because it is set on the collator itself.
    thread_local std::map<std::pair<std::string, CollationStrength>, std::unique_ptr<icu::Collator>> cache;
    auto key = std::make_pair(std::string(locale ? locale : ""), strength);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second.get();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> opened(icu::Collator::createInstance(icu::Locale(key.first.c_str()), status));
    if (U_FAILURE(status) || !opened) {
        Log::warning("collation: no collator for locale \"" + key.first + "\"");
        // The null is cached too, so a failing locale is tried and logged once per thread and
        // strength.
        opened.reset();
    } else {
        opened->setStrength(icuStrength(strength));
    }
    return cache.emplace(key, std::move(opened)).first->second.get();
}

}  // namespace

std::weak_ordering caseInsensitiveCompare(std::string_view a, std::string_view b) {
    return ordering(toUnicode(a).caseCompare(toUnicode(b), U_FOLD_CASE_DEFAULT));
}

std::weak_ordering localizedCompare(std::string_view a, std::string_view b, const char* locale,
                                    CollationStrength strength) {
    icu::Collator* c = collator(locale, strength);
    if (!c) return ordering(toUnicode(a).compareCodePointOrder(toUnicode(b)));
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult result = c->compare(toUnicode(a), toUnicode(b), status);
    if (U_FAILURE(status)) return ordering(toUnicode(a).compareCodePointOrder(toUnicode(b)));
    return ordering(static_cast<int>(result));
}

}  // namespace core
