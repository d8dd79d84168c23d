#pragma once

#include <string>

// One line of the Basis/Best comparison: what is compared, the Basis value and the Best value.
class InsuranceComparisonItem {
public:
    InsuranceComparisonItem(std::string itemComparedName, std::string operandAText, std::string operandBText)
        : itemComparedName_(std::move(itemComparedName)),
          operandAText_(std::move(operandAText)),
          operandBText_(std::move(operandBText)) {}

    // The key of a line's text: the format ("BasisBestTitle_%d_%d", "Basis_%d_%d", "Best_%d_%d")
    // filled with the section, then the row.
    static std::string keyFor(const char* format, int section, int row);
    // The line of the string tables at that row of that section.
    static InsuranceComparisonItem localizedItemForRow(int row, int section);

    const std::string& itemComparedName() const { return itemComparedName_; }
    const std::string& operandAText() const { return operandAText_; }
    const std::string& operandBText() const { return operandBText_; }

private:
    std::string itemComparedName_;
    std::string operandAText_;
    std::string operandBText_;
};
