#pragma once

#include <string>

#include "contacts/Person.h"

namespace contacts {

// Writes a person as one vCard 3.0 card: CRLF line ends, lines folded at 75 bytes
// (never inside a UTF-8 sequence), text escaped, the picture in Base64.
class VCardWriter {
public:
    static std::string write(const Person& person);
};

}  // namespace contacts
