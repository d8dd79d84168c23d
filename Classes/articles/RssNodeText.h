#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xml/Node.h"

// The text content of the last node a query relative to `node` selects, or nullopt.
std::optional<std::string> rssLastText(const xml::Node& node, std::string_view xpath);
