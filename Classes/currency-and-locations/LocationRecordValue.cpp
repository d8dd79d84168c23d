#include "LocationRecordValue.h"

#include <charconv>
#include <cmath>

#include "core/Scanner.h"
#include "core/detail/NumberText.h"

std::optional<std::string> LocationRecordValue::text(const Record& record, const std::string& key) {
    auto found = record.find(key);
    if (found == record.end()) return std::nullopt;
    return text(found->second);
}

std::optional<std::string> LocationRecordValue::text(const core::Value& value) {
    if (const std::string* string = value.asString()) return *string;
    if (const std::string* literal = value.numberText()) return *literal;
    switch (value.kind()) {
    case core::Value::Kind::Integer:
        return std::to_string(*value.asInt64());
    case core::Value::Kind::Real:
        return core::detail::shortestText(*value.asDouble()).value_or("0");
    case core::Value::Kind::Decimal:
        return value.asDecimal()->toString();
    default:
        return std::nullopt;
    }
}

double LocationRecordValue::doubleFromText(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\n')) ++start;
    if (start < text.size() && text[start] == '+') ++start;
    double result = 0;
    auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), result);
    (void)end;
    if (error != std::errc() || !std::isfinite(result)) return 0;
    return result;
}

double LocationRecordValue::doubleValue(const core::Value* value) {
    if (value == nullptr) return 0;
    if (value->isNumeric()) return value->asDouble().value_or(0);
    if (auto string = text(*value)) return doubleFromText(*string);
    return 0;
}

std::int64_t LocationRecordValue::integerValue(const core::Value* value) {
    if (value == nullptr) return 0;
    if (value->kind() == core::Value::Kind::Real) {
        double number = *value->asDouble();
        return std::isfinite(number) ? static_cast<std::int64_t>(number) : 0;
    }
    if (auto whole = value->asInt64()) return *whole;
    if (auto string = text(*value)) {
        core::Scanner scanner(*string);
        return scanner.scanLongLong().value_or(0);
    }
    return 0;
}
