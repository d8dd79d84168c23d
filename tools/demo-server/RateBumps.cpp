/*
 * Rewrites the rates inside a rate list and copies everything between them untouched. The factor
 * applies to the rates of the list passed in, so bumps add up and do not compound.
 */
#include "demo-server/RateBumps.h"

#include <regex>

#include "core/Decimal.h"
#include "core/Format.h"

namespace demo {

std::string RateBumps::apply(const std::string& list) const {
    // Read once, so that a bump on another thread cannot change the factor halfway.
    const int bumps = count_;
    if (bumps == 0) return list;
    // 1 + bumps / 100, exactly.
    const core::Decimal factor = core::Decimal::one() + core::Decimal(bumps, -2);
    static const std::regex rate(R"(<(kjop|salg|midtkurs)>([0-9]+(?:\.[0-9]+)?)</(kjop|salg|midtkurs)>)");
    std::string moved;
    auto last = list.cbegin();
    for (std::sregex_iterator it(list.begin(), list.end(), rate), end; it != end; ++it) {
        const std::smatch& match = *it;
        moved.append(last, match[0].first);
        auto value = core::Decimal::fromString(match[2].str());
        // The pattern lets the opening and closing names differ; such a match is copied as it
        // stands.
        if (match[1] != match[3] || !value) {
            moved += match[0].str();
        } else {
            // After 2 bumps the factor is 1.02, and 10.5 is written as 10.7100.
            moved += "<" + match[1].str() + ">" + core::format("%0.4f", *value * factor) + "</" + match[1].str() + ">";
        }
        last = match[0].second;
    }
    moved.append(last, list.cend());
    return moved;
}

}  // namespace demo
