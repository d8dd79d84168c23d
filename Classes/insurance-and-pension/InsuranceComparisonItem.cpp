/*
 * Builds a comparison line from three localized texts whose keys share the same section and row
 * numbers.
 */
#include "insurance-and-pension/InsuranceComparisonItem.h"

#include <cstdio>

#include "ZIRaradoroz/RMLocalizedString.h"

std::string InsuranceComparisonItem::keyFor(const char* format, int section, int row) {
    // The longest key from the three formats has 38 characters, even with two 11-character
    // numbers, so it fits.
    char key[64];
    std::snprintf(key, sizeof key, format, section, row);
    return key;
}

// The row comes first here but second in the key: row 2 of section 1 reads "BasisBestTitle_1_2".
InsuranceComparisonItem InsuranceComparisonItem::localizedItemForRow(int row, int section) {
    return InsuranceComparisonItem(rmLocalizedString(keyFor("BasisBestTitle_%d_%d", section, row)),
                                   rmLocalizedString(keyFor("Basis_%d_%d", section, row)),
                                   rmLocalizedString(keyFor("Best_%d_%d", section, row)));
}
