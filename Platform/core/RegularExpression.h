#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Range.h"
#include "core/Result.h"

namespace core {

// A compiled regular expression (ICU syntax) over UTF-8 text. Ranges in matches are
// in UTF-16 code units, as the platform reports them. Copies share the compiled
// pattern, and one expression may be used from several threads at once.
class RegularExpression {
public:
    struct Options {
        bool caseInsensitive = false;
        bool anchorsMatchLines = false;  // "^" and "$" at every line
        bool dotMatchesLineSeparators = false;
    };

    static constexpr const char* kErrorDomain = "core.RegularExpression";
    enum ErrorCode : long { InvalidPattern = 1 };
    // The user info's key for where in the pattern it failed, when known.
    static constexpr const char* kPatternOffsetKey = "PatternOffset";

    struct Match {
        // Group 0 is the whole match; a group that took no part is nullopt.
        std::vector<std::optional<std::string>> groups;
        std::vector<std::optional<Range>> ranges;

        const std::string& text() const { return *groups.front(); }
        Range range() const { return *ranges.front(); }
    };

    // An error (described by ICU's error name) for a pattern that does not compile.
    static Result<RegularExpression> compile(std::string_view pattern, Options options);
    static Result<RegularExpression> compile(std::string_view pattern) { return compile(pattern, Options()); }

    std::size_t numberOfCaptureGroups() const;

    std::optional<Match> firstMatch(std::string_view text) const;
    std::vector<Match> matches(std::string_view text) const;
    bool matchesAnywhere(std::string_view text) const { return firstMatch(text).has_value(); }

    // Every match replaced by the template, in which "$1" stands for a group and "\$"
    // for a dollar sign.
    std::string replaceAll(std::string_view text, std::string_view replacementTemplate) const;

private:
    struct Compiled;
    explicit RegularExpression(std::shared_ptr<const Compiled> compiled) : compiled_(std::move(compiled)) {}
    std::shared_ptr<const Compiled> compiled_;
};

}  // namespace core
