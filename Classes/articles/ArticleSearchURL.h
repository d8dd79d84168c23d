#pragma once

#include <optional>
#include <string>

// The address of a search: the template's one "%@" replaced by the typed text, which is
// escaped as one query value ("&", "=", "?", "#", "/" and "+" included) so that it can
// never add or change a parameter. The template itself is only escaped where it holds
// characters that may not stand in a URL. nullopt when the template holds no "%@".
std::optional<std::string> articleSearchURL(const std::string& searchTemplate, const std::string& typedText);
