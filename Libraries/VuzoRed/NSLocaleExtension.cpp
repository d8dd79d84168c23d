/*
 * Keeps both identifiers in function-local statics, so the returned references stay valid between
 * calls.
 */
#include "VuzoRed/NSLocaleExtension.h"

const std::string& NSLocaleExtension::sharedNorwegianLocale() {
    static const std::string locale = "nb_NO";
    return locale;
}

const std::string& NSLocaleExtension::sharedParseLocale() {
    static const std::string locale = "no_NB";
    return locale;
}
