#pragma once

#include <string_view>

#include "soap/Reply.h"

namespace soap {

// Reads a SOAP 1.1 reply body (libxml2, no entity expansion, no network). A fault
// anywhere in the document gives a fault; otherwise the result element under the
// envelope's body, matched by the envelope namespace whatever the prefix. Bytes that
// are not well-formed XML, or XML without an envelope and body, give an error.
class ReplyReader {
public:
    static Reply read(std::string_view bytes);
};

}  // namespace soap
