#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Date.h"

namespace core::detail {

// ISO 8601 dates in UTC: "2023-11-14T22:13:20Z", with milliseconds when the date has them.
std::string isoDateText(Date date);
// Reads "YYYY-MM-DDTHH:MM:SS[.fraction]Z"; nullopt for anything else or an impossible date.
std::optional<Date> parseIsoDate(std::string_view text);

// The readable form "2023-11-14 22:13:20 +0000".
std::string readableDateText(Date date);

}  // namespace core::detail
