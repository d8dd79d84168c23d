/*
 * Formats and parses dates through an ICU format object held beside the settings it was built
 * from. The setters store the new setting and then either change the live format or rebuild it, so
 * the settings outlive a format that could not be built. Without a format, formatting gives an
 * empty string and parsing gives nullopt. The feed parsers try a list of patterns on one temporary
 * formatter.
 */
#include "core/DateFormatter.h"

#include <array>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "core/LocaleIdentifier.h"
#include "core/Log.h"
#include "core/detail/IcuText.h"

namespace core {

namespace {

using detail::toUnicode;
using detail::toUtf8;

// ICU's UDate counts milliseconds from the same epoch, so 1.5 seconds is 1500 there.
constexpr double kMillisecondsPerSecond = 1000.0;

std::optional<Date> parseWithAny(std::string_view text, const char* localeIdentifier, const char* zone,
                                 std::initializer_list<const char*> patterns) {
    DateFormatter formatter("", localeIdentifier);
    formatter.setTimeZone(zone);
    // The first pattern that matches the whole text wins.
    for (const char* pattern : patterns) {
        formatter.setPattern(pattern);
        if (auto date = formatter.dateFromString(text)) return date;
    }
    return std::nullopt;
}

}  // namespace

struct DateFormatter::Impl {
    std::string pattern;
    std::string localeIdentifier;
    std::unique_ptr<icu::TimeZone> zone;
    bool lenient = false;
    std::unique_ptr<icu::SimpleDateFormat> format;

    // Needs the zone to be set already, which is why the constructor detects it first. A new
    // format starts with ICU's own zone and leniency, so both are applied again here.
    void rebuild() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale(icuLocaleIdentifier(localeIdentifier).c_str());
        format = std::make_unique<icu::SimpleDateFormat>(toUnicode(pattern), locale, status);
        if (U_FAILURE(status)) {
            Log::warning("DateFormatter: bad pattern \"" + pattern + "\" for locale " + localeIdentifier + ": " +
                         u_errorName(status));
            format.reset();
            return;
        }
        format->setTimeZone(*zone);
        format->setLenient(lenient);
    }
};

DateFormatter::DateFormatter(std::string_view pattern, std::string_view localeIdentifier)
    : impl_(std::make_unique<Impl>()) {
    impl_->pattern = std::string(pattern);
    impl_->localeIdentifier = std::string(localeIdentifier);
    impl_->zone.reset(icu::TimeZone::detectHostTimeZone());
    impl_->rebuild();
}

// Defaulted here and not in the header, because unique_ptr needs the complete Impl to delete it.
DateFormatter::~DateFormatter() = default;
DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;

const std::string& DateFormatter::pattern() const { return impl_->pattern; }

void DateFormatter::setPattern(std::string_view pattern) {
    impl_->pattern = std::string(pattern);
    // An earlier build failed, so there is no format to change; the new pattern gets a fresh
    // attempt.
    if (!impl_->format) {
        impl_->rebuild();
        return;
    }
    impl_->format->applyPattern(toUnicode(pattern));
}

const std::string& DateFormatter::localeIdentifier() const { return impl_->localeIdentifier; }

void DateFormatter::setLocaleIdentifier(std::string_view identifier) {
    // The locale in use again leaves the format as it is.
    if (impl_->format && impl_->localeIdentifier == identifier) return;
    // An ICU format takes its locale when it is constructed, hence the rebuild.
    impl_->localeIdentifier = std::string(identifier);
    impl_->rebuild();
}

std::string DateFormatter::timeZone() const {
    icu::UnicodeString id;
    impl_->zone->getID(id);
    return toUtf8(id);
}

void DateFormatter::setTimeZone(std::string_view identifier) {
    if (impl_->zone && timeZone() == identifier) return;
    impl_->zone.reset(icu::TimeZone::createTimeZone(toUnicode(identifier)));
    // ICU answers an unknown name with its special unknown zone, not with null. After the switch
    // to GMT the stored name is GMT, so setting the same unknown name again warns again.
    if (*impl_->zone == icu::TimeZone::getUnknown()) {
        Log::warning("DateFormatter: unknown time zone " + std::string(identifier) + ", using GMT");
        impl_->zone.reset(icu::TimeZone::getGMT()->clone());
    }
    if (impl_->format) impl_->format->setTimeZone(*impl_->zone);
}

bool DateFormatter::isLenient() const { return impl_->lenient; }

void DateFormatter::setLenient(bool lenient) {
    impl_->lenient = lenient;
    if (impl_->format) impl_->format->setLenient(lenient);
}

std::string DateFormatter::stringFromDate(Date date) const {
    if (!impl_->format) return {};
    icu::UnicodeString text;
    impl_->format->format(date.timeIntervalSince1970() * kMillisecondsPerSecond, text);
    return toUtf8(text);
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const {
    if (!impl_->format || text.empty()) return std::nullopt;
    icu::UnicodeString input = toUnicode(text);
    icu::ParsePosition position(0);
    UDate parsed = impl_->format->parse(input, position);
    // ICU is content with a matching prefix. With "yyyy-MM-dd", the text "2023-11-14x" stops at
    // index 10 of 11 and is refused here.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    return Date(parsed / kMillisecondsPerSecond);
}

std::string DateFormatter::deviceTimeZone() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    zone->getID(id);
    return toUtf8(id);
}

std::optional<Date> DateFormatter::dateFromRFC822String(std::string_view text) {
    // The fixed locale keeps month and weekday names English whatever the device's language.
    return parseWithAny(text, "en_US_POSIX", "GMT",
                        {"EEE, dd MMM yyyy HH:mm:ss zzz", "EEE, dd MMM yyyy HH:mm:ss Z", "dd MMM yyyy HH:mm:ss zzz",
                         "dd MMM yyyy HH:mm:ss Z", "EEE, dd MMM yyyy HH:mm zzz", "EEE, dd MMM yyyy HH:mm Z"});
}

std::optional<Date> DateFormatter::dateFromRFC3339String(std::string_view text) {
    // XXX takes "Z" as well as "+01:00". ICU reads fraction digits from the left, so ".5" is 500
    // milliseconds.
    return parseWithAny(text, "en_US_POSIX", "GMT",
                        {"yyyy-MM-dd'T'HH:mm:ssXXX", "yyyy-MM-dd'T'HH:mm:ss.SSSXXX"});
}

}  // namespace core
