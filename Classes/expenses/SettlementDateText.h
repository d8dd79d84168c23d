#pragma once

#include <optional>
#include <string>

#include "core/Date.h"

// A settlement's date as its list row and its editor show it: two-digit day, two-digit month
// and the four-digit calendar year, separated by full stops ("31.12.2024"). Empty for no date.
class SettlementDateText {
public:
    static constexpr const char* kPattern = "dd.MM.yyyy";

    static std::string text(const std::optional<core::Date>& date);
};
