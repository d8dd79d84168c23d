/*
 * Prepares libxml2 once per process and supplies the option flags for XML and HTML parses.
 */
#include "xml/SafeSettings.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <mutex>

#include "core/Log.h"
#include "core/LoggableText.h"

namespace xml {
namespace {

// Returning null gives libxml2 no input for the entity, so nothing is opened.
xmlParserInputPtr refuseExternalEntity(const char* url, const char* /*id*/, xmlParserCtxtPtr /*context*/) {
    core::Log::warning("xml: refused to load external entity " + (url ? core::loggableURL(url) : std::string("(no address)")));
    return nullptr;
}

}  // namespace

void SafeSettings::install() {
    static std::once_flag once;
    // Threads that arrive during the first call wait until the loader is installed.
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternalEntity);
    });
}

int SafeSettings::xmlParseOptions() {
    return XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
}

int SafeSettings::htmlParseOptions() {
    // RECOVER lets malformed HTML still yield a tree.
    return HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER;
}

}  // namespace xml
