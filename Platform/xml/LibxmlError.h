#pragma once

#include <libxml/xmlerror.h>

#include "xml/ParseError.h"

namespace xml {

// A libxml2 error as our value: its code, line and message without the trailing newline.
ParseError toParseError(const xmlError& error);

}  // namespace xml
