/*
 * Compares names character by character in lower case, so the map's ordering and the equality test
 * agree on which names are the same.
 */
#include "net/HTTPHeaderFields.h"

#include <algorithm>
#include <cctype>

namespace net {

namespace {
// tolower is undefined for negative values, hence the cast to unsigned first.
unsigned char lower(char c) { return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c))); }
}  // namespace

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lower(x) < lower(y); });
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace net
