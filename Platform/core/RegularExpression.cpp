/*
 * Compiles patterns with ICU and runs searches and replacements over UTF-8 text. Each call
 * converts its text to UTF-16, gives the shared pattern a matcher of its own and converts what was
 * found back to UTF-8. Since a matcher holds the state of one search and the pattern is only read,
 * calls do not disturb each other. Failures while matching are not returned as errors: they end in
 * no match, a shorter list or the original text.
 */
#include "core/RegularExpression.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include "core/Log.h"
#include "core/detail/IcuText.h"

namespace core {

struct RegularExpression::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

using detail::toUnicode;
using detail::toUtf8;

// Bounds the work of one match (in ICU's steps of about a millisecond), so that a
// pattern that backtracks badly on some text gives up instead of hanging.
constexpr int32_t kTimeLimit = 5000;

// The matcher refers to the input without copying it, so the caller must keep that string alive
// and unchanged while matching. Null means no matcher could be made, which callers treat as
// nothing found.
std::unique_ptr<icu::RegexMatcher> matcherFor(const icu::RegexPattern& pattern, const icu::UnicodeString& input) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(input, status));
    if (U_FAILURE(status)) return nullptr;
    matcher->setTimeLimit(kTimeLimit, status);
    return matcher;
}

RegularExpression::Match matchFrom(icu::RegexMatcher& matcher, const icu::UnicodeString& input) {
    RegularExpression::Match match;
    // groupCount() leaves out group 0, hence the <=. For (a)|(b) on "b", group 1 has start -1 and
    // gets an empty entry in both lists, so that indexes still equal group numbers.
    for (int32_t group = 0; group <= matcher.groupCount(); ++group) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t start = matcher.start(group, status);
        const int32_t end = matcher.end(group, status);
        if (U_FAILURE(status) || start < 0) {
            match.groups.emplace_back();
            match.ranges.emplace_back();
            continue;
        }
        match.groups.emplace_back(toUtf8(input.tempSubStringBetween(start, end)));
        match.ranges.emplace_back(Range{static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)});
    }
    return match;
}

void logFailure(const char* what, UErrorCode status) {
    Log::warning(std::string("regular expression: ") + what + " stopped: " + u_errorName(status));
}

}  // namespace

Result<RegularExpression> RegularExpression::compile(std::string_view pattern, Options options) {
    uint32_t flags = 0;
    if (options.caseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
    if (options.anchorsMatchLines) flags |= UREGEX_MULTILINE;
    if (options.dotMatchesLineSeparators) flags |= UREGEX_DOTALL;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    auto compiled = std::make_shared<Compiled>();
    compiled->pattern.reset(icu::RegexPattern::compile(toUnicode(pattern), flags, parseError, status));
    if (U_FAILURE(status) || !compiled->pattern) {
        Value::Dictionary userInfo;
        if (parseError.offset >= 0) userInfo[kPatternOffsetKey] = Value(static_cast<long long>(parseError.offset));
        return Error::make(kErrorDomain, InvalidPattern, u_errorName(status), std::move(userInfo));
    }
    return RegularExpression(std::move(compiled));
}

std::size_t RegularExpression::numberOfCaptureGroups() const {
    UErrorCode status = U_ZERO_ERROR;
    // A matcher without input is enough to ask for the count: (a)(b) gives 2. A failure gives 0.
    std::unique_ptr<icu::RegexMatcher> matcher(compiled_->pattern->matcher(status));
    return U_SUCCESS(status) ? static_cast<std::size_t>(matcher->groupCount()) : 0;
}

std::optional<RegularExpression::Match> RegularExpression::firstMatch(std::string_view text) const {
    const icu::UnicodeString input = toUnicode(text);
    auto matcher = matcherFor(*compiled_->pattern, input);
    if (!matcher) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    if (!matcher->find(status)) {
        // find() is also false when the search broke off, for instance at the time limit; only the
        // status tells that from no match.
        if (U_FAILURE(status)) logFailure("search", status);
        return std::nullopt;
    }
    return matchFrom(*matcher, input);
}

std::vector<RegularExpression::Match> RegularExpression::matches(std::string_view text) const {
    std::vector<Match> found;
    const icu::UnicodeString input = toUnicode(text);
    auto matcher = matcherFor(*compiled_->pattern, input);
    if (!matcher) return found;
    UErrorCode status = U_ZERO_ERROR;
    while (matcher->find(status)) found.push_back(matchFrom(*matcher, input));
    // Matches found before a failure are kept and returned.
    if (U_FAILURE(status)) logFailure("search", status);
    return found;
}

std::string RegularExpression::replaceAll(std::string_view text, std::string_view replacementTemplate) const {
    const icu::UnicodeString input = toUnicode(text);
    auto matcher = matcherFor(*compiled_->pattern, input);
    if (!matcher) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString replaced = matcher->replaceAll(toUnicode(replacementTemplate), status);
    // A replacement that breaks off gives back the whole original text, not a partly replaced one.
    if (U_FAILURE(status)) {
        logFailure("replacement", status);
        return std::string(text);
    }
    return toUtf8(replaced);
}

}  // namespace core
