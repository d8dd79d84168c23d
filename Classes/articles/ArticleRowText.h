#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/Date.h"

// What an article row says under its title: "dd.MM.yyyy - description" with the entities
// of the description decoded; the date part (its first boldLength UTF-16 units) upper-cased
// for the bold prefix. Without a date the row shows the description alone.
struct ArticleRowText {
    std::string text;
    std::size_t boldLength = 0;

    static ArticleRowText make(const std::optional<core::Date>& published, const std::string& description);
    // "dd.MM.yyyy" with the calendar year, in the device's time zone.
    static std::string dateText(core::Date date);
};
