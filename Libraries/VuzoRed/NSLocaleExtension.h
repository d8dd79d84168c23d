#pragma once

#include <string>

// The two shared locales of the date and string helpers.
class NSLocaleExtension {
public:
    // "nb_NO": formatting and comparing.
    static const std::string& sharedNorwegianLocale();
    // "no_NB": parsing dates unless a caller brings its own locale.
    static const std::string& sharedParseLocale();
};
