/*
 * Copies a libxml2 error into a ParseError, turning a null message into an empty string and
 * trimming trailing newlines and spaces.
 */
#include "xml/LibxmlError.h"

namespace xml {

ParseError toParseError(const xmlError& error) {
    ParseError result;
    result.code = error.code;
    result.line = error.line;
    result.message = error.message ? error.message : "";
    while (!result.message.empty() && (result.message.back() == '\n' || result.message.back() == ' ')) {
        result.message.pop_back();
    }
    return result;
}

}  // namespace xml
