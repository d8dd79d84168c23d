#pragma once

#include "core/Decimal.h"

// The lengths of the in and out bars of an account card: the larger 30-day sum gets the
// full length, the smaller its share of it, and a share below one percent a sliver.
struct CampaignBarWidths {
    static constexpr double kFullWidth = 150;
    static constexpr double kSliverWidth = 1.5;

    double in = 0;
    double out = 0;

    // A sum of 0 or less counts as 0 (its row shows a 1-point gray mark instead of a bar).
    static CampaignBarWidths forSums(const core::Decimal& in, const core::Decimal& out);
};
