#include "articles/ArticleRowText.h"

#include "VuzoRed/NSStringRM.h"
#include "core/DateFormatter.h"
#include "core/Format.h"

std::string ArticleRowText::dateText(core::Date date) {
    core::DateFormatter formatter("dd.MM.yyyy");
    return formatter.stringFromDate(date);
}

ArticleRowText ArticleRowText::make(const std::optional<core::Date>& published, const std::string& description) {
    const std::string decoded = NSStringRM::stringByDecodingXMLEntities(description);
    if (!published) return {decoded, 0};
    const std::string date = dateText(*published);
    // Digits and points only: the date's bytes are its UTF-16 units and its upper case.
    return {core::format("%@ - %@", date, decoded), date.size()};
}
