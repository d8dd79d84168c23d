/*
 * Turns two sums into bar widths: the larger gets the full width and the smaller its share of it.
 */
#include "campaigns/CampaignBarWidths.h"

#include <charconv>
#include <string>

namespace {

// Keeps NaN and negative sums out of the comparisons and the ratio.
core::Decimal nonNegative(const core::Decimal& sum) {
    return sum.isNaN() || sum.isNegative() ? core::Decimal::zero() : sum;
}

// The larger sum must be above zero, which forSums ensures by handling two zeros first. Sums of 25
// and 100 give a quarter of the full width; a ratio under 0.01, zero included, gives the sliver.
double smallerWidth(const core::Decimal& smaller, const core::Decimal& larger) {
    const core::Decimal ratio = smaller / larger;
    if (ratio < core::Decimal(1, -2)) return CampaignBarWidths::kSliverWidth;
    // Only the bar's length leaves the decimal world.
    const std::string text =
        (ratio * core::Decimal(static_cast<std::int64_t>(CampaignBarWidths::kFullWidth))).toString();
    double width = 0;
    std::from_chars(text.data(), text.data() + text.size(), width);
    return width;
}

}  // namespace

CampaignBarWidths CampaignBarWidths::forSums(const core::Decimal& inSum, const core::Decimal& outSum) {
    const core::Decimal in = nonNegative(inSum), out = nonNegative(outSum);
    if (in.isZero() && out.isZero()) return {0, 0};
    if (in == out) return {kFullWidth, kFullWidth};
    if (in > out) return {kFullWidth, smallerWidth(out, in)};
    return {smallerWidth(in, out), kFullWidth};
}
