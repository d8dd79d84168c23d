/*
 * Checks locale-aware string ordering, both for sorting and for equality under a chosen strength.
 * Results are weak orderings, so equivalent strings need not be identical.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "core/Collation.h"

namespace {

TEST(Collation, NorwegianOrderPutsAeOeAaAfterZ) {
    std::vector<std::string> names = {"\u00c5se", "\u00d8ystein", "Zara", "\u00c6gir", "anna", "Ola"};
    // Comparing bytes would put anna after the capitals; here case does not decide, and the three
    // Norwegian letters follow z.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return core::localizedCompare(a, b, "nb_NO") < 0;
    });
    const std::vector<std::string> expected = {"anna", "Ola", "Zara", "\u00c6gir", "\u00d8ystein", "\u00c5se"};
    EXPECT_EQ(names, expected);
}

TEST(Collation, SecondaryStrengthIgnoresCaseButNotAccents) {
    // Without a strength argument case is ignored but the ring still counts; Tertiary makes case
    // count as well.
    EXPECT_EQ(core::localizedCompare("\u00e5se", "\u00c5SE", "nb_NO"), std::weak_ordering::equivalent);
    EXPECT_NE(core::localizedCompare("ase", "\u00e5se", "nb_NO"), std::weak_ordering::equivalent);
    EXPECT_NE(core::localizedCompare("\u00e5se", "\u00c5SE", "nb_NO", core::CollationStrength::Tertiary),
              std::weak_ordering::equivalent);
}

TEST(Collation, CaseInsensitiveCompare) {
    EXPECT_EQ(core::caseInsensitiveCompare("\u00c6\u00d8\u00c5", "\u00e6\u00f8\u00e5"), std::weak_ordering::equivalent);
    // Letters need not match one to one: the sharp s equals SS.
    EXPECT_EQ(core::caseInsensitiveCompare("Stra\u00dfe", "STRASSE"), std::weak_ordering::equivalent);
    EXPECT_EQ(core::caseInsensitiveCompare("abc", "ABD"), std::weak_ordering::less);
    EXPECT_EQ(core::caseInsensitiveCompare("b", "A"), std::weak_ordering::greater);
}

TEST(Collation, ThreadsCompareWithDifferentLocalesAtOnce) {
    // Swedish orders "Ä" before "Ö"; Norwegian has "Æ" before "Ø"; each thread keeps its own rules.
    std::vector<std::thread> threads;
    // One slot per thread, sized beforehand, so the threads count without a lock and nothing moves
    // while they write. The slots are read after the joins.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 500; ++i) {
                const bool norwegian = (t % 2) == 0;
                // In English these are variants of A and O, so the first is less; in Norwegian
                // they are letters of their own and the order is reversed.
                const auto order = core::localizedCompare("\u00c5", "\u00d8", norwegian ? "nb_NO" : "en_US");
                const auto expected = norwegian ? std::weak_ordering::greater : std::weak_ordering::less;
                if (order != expected) ++failures[static_cast<std::size_t>(t)];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
