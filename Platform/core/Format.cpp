/*
 * Renders printf-style formats, with "%@" and numbered arguments added, from typed arguments
 * instead of C varargs. The main loop copies plain text, has each specifier parsed, picks its
 * argument and lets the renderer choose a formatter by conversion and stored type. The number
 * formatters yield digits without a sign, and a shared step adds sign, prefix and padding.
 * Mistakes in a format never stop the work: something readable is put out, and the problems are
 * gathered into one warning at the end.
 */
#include "core/Format.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include <unicode/utf8.h>

#include "core/Log.h"

namespace core {

namespace {

// Bounds the padding a format can ask for, and the buffer in formatReal is sized by it.
constexpr int kMaxWidth = 1024;

// One parsed "%" specifier. A precision that was not given differs from 0, since each conversion
// has its own default.
struct Specifier {
    std::size_t position = 0;  // 1-based; 0 takes the next argument
    bool leftAlign = false, plus = false, space = false, zero = false, alternate = false;
    int width = 0;
    std::optional<int> precision;
    bool wide = false;  // a 64-bit length modifier
    char conversion = 0;
};

enum class Kind { Text, Integer, Real };

Kind kindOf(char conversion) {
    switch (conversion) {
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': return Kind::Integer;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': return Kind::Real;
        default: return Kind::Text;
    }
}

bool isConversion(char c) { return std::string_view("@sdiuxXofFeEgG").find(c) != std::string_view::npos; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads digits and moves `at` past them; without digits the result is 0, which makes "%.f" mean
// precision 0. Once the value exceeds kMaxWidth further digits are skipped but not added, so it
// cannot overflow: "99999" gives 9999, still large enough for the caller to see it is over the
// limit.
int readNumber(std::string_view text, std::size_t& at) {
    long value = 0;
    while (at < text.size() && isDigit(text[at])) {
        if (value <= kMaxWidth) value = value * 10 + (text[at] - '0');
        ++at;
    }
    return static_cast<int>(value);
}

// Parses the specifier after the '%' at `at`; answers false when it is not one we
// know (then nothing is consumed beyond the '%').
bool parseSpecifier(std::string_view text, std::size_t& at, Specifier& spec, bool& clamped) {
    std::size_t i = at;
    if (i < text.size() && isDigit(text[i]) && text[i] != '0') {
        // Reads ahead on a copy, since the digits are a position only if '$' follows. In "%2$d"
        // they are; in "%12d" `i` stays put and 12 is read again as the width. A leading 0 is a
        // flag and never starts a position.
        std::size_t j = i;
        const int number = readNumber(text, j);
        if (j < text.size() && text[j] == '$') {
            spec.position = static_cast<std::size_t>(number);
            i = j + 1;
        }
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-') spec.leftAlign = true;
        else if (c == '+') spec.plus = true;
        else if (c == ' ') spec.space = true;
        else if (c == '0') spec.zero = true;
        else if (c == '#') spec.alternate = true;
        else if (c == '\'') continue;
        else break;
    }
    if (i < text.size() && isDigit(text[i])) spec.width = readNumber(text, i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        spec.precision = readNumber(text, i);
    }
    // Too large values are cut rather than refused, and the caller is told so that it can report
    // it.
    if (spec.width > kMaxWidth || spec.precision.value_or(0) > kMaxWidth) {
        clamped = true;
        spec.width = std::min(spec.width, kMaxWidth);
        if (spec.precision) spec.precision = std::min(*spec.precision, kMaxWidth);
    }
    while (i < text.size() && std::string_view("hlqLjzt").find(text[i]) != std::string_view::npos) {
        // The width matters only for signed arguments under u, x, X or o; see formatInteger.
        if (text[i] != 'h' && text[i] != 'L') spec.wide = true;
        ++i;
    }
    // `at` has not moved yet, so on failure the caller goes on right after the '%'. An unsupported
    // "*" width ends here too.
    if (i >= text.size() || !isConversion(text[i])) return false;
    spec.conversion = text[i];
    at = i + 1;
    return true;
}

std::size_t codePointCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        // Continuation bytes have the form 10xxxxxx and are not counted, so "é", two bytes in
        // UTF-8, counts as 1.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::string truncatedToCodePoints(std::string_view text, std::size_t count) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t at = 0;
    // Steps over whole characters, so a multi-byte sequence is not split: "aéb" cut to 2 keeps 3
    // bytes.
    for (std::size_t n = 0; n < count && at < length; ++n) U8_FWD_1(bytes, at, length);
    return std::string(text.substr(0, static_cast<std::size_t>(at)));
}

// Fills with spaces only and never shortens; zeros have to be in the text already. The width
// counts code points, not bytes.
std::string padded(std::string text, const Specifier& spec) {
    const std::size_t length = codePointCount(text);
    const std::size_t width = static_cast<std::size_t>(spec.width);
    if (length >= width) return text;
    const std::string fill(width - length, ' ');
    return spec.leftAlign ? text + fill : fill + text;
}

// Sign, prefix and digits put together with the width rules of printf.
std::string assembled(bool negative, std::string prefix, std::string digits, const Specifier& spec, bool zeroFills) {
    std::string sign = negative ? "-" : spec.plus ? "+" : spec.space ? " " : "";
    const std::size_t used = sign.size() + prefix.size() + digits.size();
    const std::size_t width = static_cast<std::size_t>(spec.width);
    // Zeros go between sign or prefix and digits: 42 under "%+05d" uses 3 places and becomes
    // "+0042", 255 under "%#06x" becomes "0x00ff". The text then has its full width and padded()
    // adds nothing. Left alignment wins over zeros.
    if (used < width && !spec.leftAlign && zeroFills) digits.insert(0, width - used, '0');
    return padded(sign + prefix + digits, spec);
}

// The shortest digits that read back as the same double: 0.1 gives "0.1".
std::string shortest(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string formatUnsigned(std::uint64_t magnitude, bool negative, const Specifier& spec) {
    int base = 10;
    if (spec.conversion == 'x' || spec.conversion == 'X') base = 16;
    if (spec.conversion == 'o') base = 8;
    char buffer[80];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, base);
    std::string digits(buffer, result.ptr);
    if (spec.conversion == 'X') {
        for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // For integers the precision is the least number of digits: 7 under "%.3d" gives "007". Zero
    // with precision 0 gives no digits at all, as in C.
    if (spec.precision) {
        if (*spec.precision == 0 && magnitude == 0) digits.clear();
        if (digits.size() < static_cast<std::size_t>(*spec.precision)) {
            digits.insert(0, static_cast<std::size_t>(*spec.precision) - digits.size(), '0');
        }
    }
    std::string prefix;
    if (spec.alternate && magnitude != 0) {
        if (spec.conversion == 'x') prefix = "0x";
        if (spec.conversion == 'X') prefix = "0X";
        // The precision may have put a zero in front already: 8 under "%#.3o" is "010" and needs
        // no second one.
        if (spec.conversion == 'o' && !digits.starts_with('0')) prefix = "0";
    }
    // A precision switches the zero flag off for integers, as in C.
    return assembled(negative, prefix, digits, spec, spec.zero && !spec.precision);
}

std::string formatInteger(std::int64_t value, const Specifier& spec) {
    const bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
    if (isSigned) {
        // Subtracts in unsigned arithmetic because the smallest int64 has no positive counterpart;
        // its magnitude 2^63 fits in uint64.
        const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        return formatUnsigned(magnitude, value < 0, spec);
    }
    // A negative value under an unsigned conversion reads as two's complement in the
    // argument's width, as in C.
    std::uint64_t bits = static_cast<std::uint64_t>(value);
    // -1 under "%x" gives ffffffff, under "%lx" sixteen f's. Larger positive values lose their
    // upper half as well without a length modifier.
    if (!spec.wide) bits &= 0xFFFFFFFFu;
    Specifier unsignedSpec = spec;
    // The plus and space flags belong to signed conversions only.
    unsignedSpec.plus = unsignedSpec.space = false;
    return formatUnsigned(bits, false, unsignedSpec);
}

std::string formatReal(double value, const Specifier& spec) {
    // signbit also sees the sign of -0.0, which a comparison with 0 would miss.
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    const bool upper = spec.conversion == 'F' || spec.conversion == 'E' || spec.conversion == 'G';
    std::string digits;
    if (!std::isfinite(magnitude)) {
        digits = std::isnan(magnitude) ? "nan" : "inf";
    } else {
        std::chars_format style = std::chars_format::fixed;
        if (spec.conversion == 'e' || spec.conversion == 'E') style = std::chars_format::scientific;
        if (spec.conversion == 'g' || spec.conversion == 'G') style = std::chars_format::general;
        int precision = spec.precision.value_or(6);
        // For %g the precision counts significant digits, and C treats 0 as 1.
        if (style == std::chars_format::general && precision == 0) precision = 1;
        // The longest case is fixed notation: 309 digits before the point, the point and up to
        // 1024 after it, 1334 in all against 2448 here. This relies on the precision having been
        // cut to kMaxWidth.
        char buffer[2 * kMaxWidth + 400];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, style, precision);
        digits.assign(buffer, result.ptr);
        if (spec.alternate && spec.precision == 0 && style == std::chars_format::fixed) digits += '.';
    }
    if (upper) {
        for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Infinity and NaN are padded with spaces, as zeros before them would read as digits.
    return assembled(negative, "", digits, spec, spec.zero && std::isfinite(magnitude));
}

// A decimal in fixed notation, rounded half away from zero without passing through binary.
std::optional<std::string> formatDecimalFixed(const Decimal& value, const Specifier& spec) {
    const int precision = spec.precision.value_or(6);
    if (value.isNaN()) return assembled(false, "", "nan", spec, false);
    Decimal::Status status = Decimal::Status::Ok;
    // 2.675 under "%.2f" becomes 2.68; as a double it lies slightly below the tie and would give
    // 2.67.
    const Decimal rounded = value.rounded(precision, Decimal::RoundingMode::Plain, &status);
    // Without a result the caller falls back to formatting an approximate double.
    if (rounded.isNaN()) return std::nullopt;
    std::string text = rounded.toString();
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.erase(0, 1);
    if (text.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // Decimals drop trailing zeros, so they are put back: 1.5 under "%.2f" becomes "1.50".
    if (fraction.size() < static_cast<std::size_t>(precision)) {
        fraction.append(static_cast<std::size_t>(precision) - fraction.size(), '0');
    }
    std::string digits = whole.empty() ? "0" : whole;
    if (precision > 0 || spec.alternate) digits += '.' + fraction;
    // No minus on a value rounded to zero: -0.001 under "%.2f" gives "0.00", whereas a double
    // keeps its sign and gives "-0.00".
    const bool showsMinus = negative && digits.find_first_not_of("0.") != std::string::npos;
    return assembled(showsMinus, "", digits, spec, spec.zero);
}

std::string textOf(const FormatArgument::Storage& value) {
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(std::uint64_t u) const { return std::to_string(u); }
        std::string operator()(double d) const { return shortest(d); }
        std::string operator()(const Decimal& d) const { return d.toString(); }
    };
    return std::visit(Visitor{}, value);
}

std::string textConversion(const FormatArgument::Storage& value, const Specifier& spec) {
    std::string text = textOf(value);
    // Only %s is cut by a precision; %@ ignores it.
    if (spec.precision && spec.conversion == 's') text = truncatedToCodePoints(text, static_cast<std::size_t>(*spec.precision));
    return padded(std::move(text), spec);
}

// Renders one argument; sets `fits` to false when its kind does not fit the conversion.
std::string render(const FormatArgument::Storage& value, const Specifier& spec, bool& fits) {
    // A mismatch still yields text; `fits` serves only for the warning.
    fits = true;
    const Kind kind = kindOf(spec.conversion);
    if (spec.conversion == '@') return textConversion(value, spec);
    if (kind == Kind::Text) {
        fits = std::holds_alternative<std::string>(value);
        return textConversion(value, spec);
    }
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        if (kind == Kind::Integer) return formatInteger(*i, spec);
        fits = false;
        return formatReal(static_cast<double>(*i), spec);
    }
    if (const auto* u = std::get_if<std::uint64_t>(&value)) {
        if (kind == Kind::Integer) return formatUnsigned(*u, false, spec);
        fits = false;
        return formatReal(static_cast<double>(*u), spec);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        if (kind == Kind::Real) return formatReal(*d, spec);
        fits = false;
        // The value is shown rather than cut to an integer: 2.5 under "%d" prints "2.5".
        return padded(shortest(*d), spec);
    }
    if (const auto* decimal = std::get_if<Decimal>(&value)) {
        if (kind == Kind::Real) {
            if (spec.conversion == 'f' || spec.conversion == 'F') {
                if (auto text = formatDecimalFixed(*decimal, spec)) return *text;
            }
            double approximate = 0;
            const std::string text = decimal->toString();
            // from_chars always takes "." as the decimal point, matching toString(), whatever the
            // locale.
            auto parsed = std::from_chars(text.data(), text.data() + text.size(), approximate);
            if (parsed.ec == std::errc()) return formatReal(approximate, spec);
        } else if (auto whole = decimal->toInt64(); whole && Decimal(*whole) == *decimal) {
            // Reached only for a decimal without fraction that fits in int64: 12 prints as an
            // integer, while 12.5 drops to the end of the branch, is reported and prints as
            // "12.5".
            return formatInteger(*whole, spec);
        }
        fits = false;
        return padded(decimal->toString(), spec);
    }
    fits = false;
    return textConversion(value, spec);
}

std::string quoted(std::string_view format) { return "\"" + std::string(format) + "\""; }

}  // namespace

std::string formatArguments(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string result;
    result.reserve(format.size() + 16 * arguments.size());
    std::vector<bool> used(arguments.size(), false);
    std::size_t next = 0;
    std::vector<std::string> problems;

    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c != '%') {
            result.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            result.push_back('%');
            i += 2;
            continue;
        }
        std::size_t after = i + 1;
        Specifier spec;
        bool clamped = false;
        if (!parseSpecifier(format, after, spec, clamped)) {
            problems.push_back("unknown specifier at offset " + std::to_string(i));
            // Only the '%' is put out here; the characters after it follow as plain text on the
            // next turns.
            result.push_back('%');
            ++i;
            continue;
        }
        if (clamped) problems.push_back("width or precision above " + std::to_string(kMaxWidth) + " cut");
        const std::string_view written = format.substr(i, after - i);
        // Numbered specifiers do not advance `next`: in "%2$@ %@" the second one takes argument 1.
        const std::size_t index = spec.position > 0 ? spec.position - 1 : next++;
        i = after;
        if (index >= arguments.size()) {
            problems.push_back("no argument for " + std::string(written));
            // The specifier itself stays in the output, which makes the gap visible.
            result.append(written);
            continue;
        }
        used[index] = true;
        bool fits = true;
        result += render(arguments[index].storage(), spec, fits);
        if (!fits) problems.push_back("argument " + std::to_string(index + 1) + " does not fit " + std::string(written));
    }

    std::size_t unused = 0;
    for (bool u : used) unused += u ? 0 : 1;
    if (unused > 0) problems.push_back(std::to_string(unused) + " argument(s) unused");
    // All problems of one call share a single line that quotes the format but not the argument
    // values.
    if (!problems.empty()) {
        std::string line = "format: " + problems.front();
        for (std::size_t p = 1; p < problems.size(); ++p) line += "; " + problems[p];
        Log::warning(line + " in " + quoted(format));
    }
    return result;
}

}  // namespace core
