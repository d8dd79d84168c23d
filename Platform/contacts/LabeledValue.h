#pragma once

#include <string>

namespace contacts {

// One entry of a multi-valued property (a phone number, an e-mail address) with its label.
struct LabeledValue {
    std::string label;
    std::string value;
    bool operator==(const LabeledValue&) const = default;
};

// The labels the address book knows. Anything else read from a card is "other".
namespace labels {
inline constexpr const char* kMobile = "mobile";
inline constexpr const char* kMain = "main";
inline constexpr const char* kHome = "home";
inline constexpr const char* kWork = "work";
inline constexpr const char* kFax = "fax";
inline constexpr const char* kPager = "pager";
inline constexpr const char* kOther = "other";
}  // namespace labels

}  // namespace contacts
