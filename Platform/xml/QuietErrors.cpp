/*
 * Swaps libxml2's generic error handler for one that drops messages, then restores the saved
 * handler and context on destruction.
 */
#include "xml/QuietErrors.h"

#include <libxml/globals.h>

namespace xml {
namespace {

void dropMessage(void*, const char*, ...) {}

}  // namespace

QuietErrors::QuietErrors() : previous_(xmlGenericError), previousContext_(xmlGenericErrorContext) {
    xmlSetGenericErrorFunc(nullptr, dropMessage);
}

QuietErrors::~QuietErrors() { xmlSetGenericErrorFunc(previousContext_, previous_); }

}  // namespace xml
