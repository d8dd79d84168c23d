#pragma once

#include <optional>
#include <string>
#include <vector>

#include "contacts/LabeledValue.h"
#include "core/Value.h"

namespace contacts {

// One person of the address book.
struct Person {
    std::string firstName;
    std::string lastName;
    std::string nickname;
    std::vector<LabeledValue> phoneNumbers;
    std::vector<LabeledValue> emailAddresses;
    std::optional<core::Data> imageData;  // the picture's encoded bytes (JPEG, PNG, ...)

    bool hasImageData() const { return imageData.has_value() && !imageData->empty(); }
    bool operator==(const Person&) const = default;
};

}  // namespace contacts
