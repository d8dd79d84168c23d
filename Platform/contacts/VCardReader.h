#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contacts/Person.h"

namespace contacts {

// Reads the people of vCard 2.1, 3.0 and 4.0 text (a leading byte-order mark is passed
// over). A card that cannot be read (cut off before its end, an unknown character set, an
// over-long line) is left out and described in `problems` (by its position, never by its
// content); the other cards still load. A picture on an over-long line is left out of
// its card alone and described in `leftOut`.
class VCardReader {
public:
    struct Result {
        std::vector<Person> people;
        std::vector<std::string> problems;
        std::vector<std::string> leftOut;
    };

    static Result read(std::string_view text);
};

}  // namespace contacts
