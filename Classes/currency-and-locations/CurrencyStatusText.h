#pragma once

#include <string>

// The status line of the converter and the rate list: the selected exchange type and the date
// of the stored rate list.
class CurrencyStatusText {
public:
    static std::string text();
};
