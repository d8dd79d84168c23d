#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/URL.h"

// Query strings of command URLs: "+" stands for a blank, percent escapes are UTF-8, and a key
// may occur several times.
using QueryComponents = std::map<std::string, std::vector<std::string>>;

// "+" becomes a blank, then the percent escapes are removed; nullopt when an escape is
// malformed or the bytes are not UTF-8.
std::optional<std::string> stringByDecodingURLFormat(const std::string& text);
// A blank becomes "+"; "+", "&", "=", "#", "%" and what a URL cannot hold are percent-escaped,
// so that every text survives the way back.
std::string stringByEncodingURLFormat(const std::string& text);
// Pairs split at "&", then "="; a part with fewer than two pieces, or one that does not
// decode, is skipped, and pieces after the second are dropped. Values keep their order.
QueryComponents dictionaryFromQueryComponents(const std::string& query);
QueryComponents queryComponents(const core::URL& url);
// "k=v&k=w", keys in order; empty for no pairs.
std::string stringFromQueryComponents(const QueryComponents& components);
