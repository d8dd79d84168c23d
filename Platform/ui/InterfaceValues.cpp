/*
 * Turns the loosely typed values of interface files into numbers, geometry, colors, fonts, images
 * and enum values. The scalar readers form the base: geometry and numeric colors reach them
 * through numbers(), enums through enumByName(). A nullopt from an inner reader is passed straight
 * up, so a value that is half readable gives no result instead of a partly filled one. The name
 * tables are constants built on first use; nothing else is kept between calls.
 */
#include "ui/InterfaceValues.h"

#include "ui/InterfaceObject.h"

#include <array>
#include <map>

#include "ui/NamedImages.h"
#include "ui/View.h"

namespace ui {

// Uses code 1, the same as the refusal of an unknown property, so only the message tells the two
// apart.
core::Error InterfaceValues::failure(const std::string& message) {
    return core::Error::make(InterfaceObject::kErrorDomain, 1, message);
}

namespace {

// The numbers of an array of exactly `count`, or the keys of a dictionary, in order.
template <std::size_t N>
std::optional<std::array<double, N>> numbers(const core::Value& value, const std::array<const char*, N>& keys) {
    // An array must have exactly N elements, since position is all that names them. A dictionary
    // needs the N keys but may hold others, which are ignored: {"width": 10, "height": 20, "x": 1}
    // still reads as a size.
    std::array<double, N> out{};
    if (const auto* array = value.asArray()) {
        if (array->size() != N) return std::nullopt;
        for (std::size_t i = 0; i < N; ++i) {
            auto n = InterfaceValues::number((*array)[i]);
            if (!n) return std::nullopt;
            out[i] = *n;
        }
        return out;
    }
    if (value.asDictionary()) {
        for (std::size_t i = 0; i < N; ++i) {
            const auto* item = value.find(keys[i]);
            auto n = item ? InterfaceValues::number(*item) : std::nullopt;
            // A missing key and a value that is not a number end the same way; no part defaults to
            // 0.
            if (!n) return std::nullopt;
            out[i] = *n;
        }
        return out;
    }
    return std::nullopt;
}

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The length check leaves three or four complete pairs after the first character, so text[i + 1]
// stays in range and p stays below 4. "#ff8000" gives 255, 128, 0 and keeps the preset alpha of
// 255. The first character is not checked here, because color() sends only text that starts with
// "#".
std::optional<gfx::Color> hexColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    double parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 1, p = 0; i < text.size(); i += 2, ++p) {
        auto hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (!hi || !lo) return std::nullopt;
        parts[p] = *hi * 16 + *lo;
    }
    // Alpha is passed as a fraction while the other parts stay in 0 to 255: "#00000080" has alpha
    // 128 / 255, about 0.5.
    return gfx::Color::fromRGB255(parts[0], parts[1], parts[2], parts[3] / 255.0);
}

// Names match exactly, including case, so "darkgray" is not found.
std::optional<gfx::Color> namedColor(const std::string& name) {
    static const std::map<std::string, gfx::Color> names = {
        {"black", gfx::Color::black()},       {"white", gfx::Color::white()},
        {"clear", gfx::Color::clear()},       {"gray", gfx::Color::gray()},
        {"darkGray", gfx::Color::darkGray()}, {"lightGray", gfx::Color::lightGray()},
        {"red", gfx::Color::red()},           {"green", gfx::Color::green()},
        {"blue", gfx::Color::blue()},         {"cyan", gfx::Color::cyan()},
        {"yellow", gfx::Color::yellow()},     {"magenta", gfx::Color::magenta()},
        {"orange", gfx::Color::orange()},     {"purple", gfx::Color::purple()},
        {"brown", gfx::Color::brown()},       {"lightText", gfx::Color::fromWhite(1, 0.6)},
        {"darkText", gfx::Color::black()},
    };
    auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// Accepts an enum by name or by its underlying number. Text that is not in the table fails at once
// and is never tried as a number. A number counts only if some entry of the table has that value,
// so a number from a file cannot become an enum value the table does not list.
template <class E>
std::optional<E> enumByName(const core::Value& value, const std::map<std::string, E>& names) {
    const auto* text = value.asString();
    if (text) {
        auto it = names.find(*text);
        if (it != names.end()) return it->second;
        return std::nullopt;
    }
    auto n = InterfaceValues::integer(value);
    if (!n || *n < 0) return std::nullopt;
    for (const auto& [name, e] : names)
        if (static_cast<std::int64_t>(e) == *n) return e;
    return std::nullopt;
}

}  // namespace

// Bool is refused by name so that true cannot pass for 1 where a file should give a length or a
// count.
std::optional<double> InterfaceValues::number(const core::Value& value) {
    if (!value.isNumeric() || value.kind() == core::Value::Kind::Bool) return std::nullopt;
    return value.asDouble();
}

std::optional<std::int64_t> InterfaceValues::integer(const core::Value& value) {
    if (!value.isNumeric() || value.kind() == core::Value::Kind::Bool) return std::nullopt;
    return value.asInt64();
}

// As strict as number() in the other direction: 0 and 1 are not taken for false and true.
std::optional<bool> InterfaceValues::boolean(const core::Value& value) {
    if (value.kind() != core::Value::Kind::Bool) return std::nullopt;
    return value.asBool();
}

std::optional<std::string> InterfaceValues::string(const core::Value& value) {
    const auto* text = value.asString();
    if (!text) return std::nullopt;
    return *text;
}

std::optional<gfx::Rect> InterfaceValues::rect(const core::Value& value) {
    auto n = numbers<4>(value, {"x", "y", "width", "height"});
    if (!n) return std::nullopt;
    return gfx::Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
}

std::optional<gfx::Point> InterfaceValues::point(const core::Value& value) {
    auto n = numbers<2>(value, {"x", "y"});
    if (!n) return std::nullopt;
    return gfx::Point((*n)[0], (*n)[1]);
}

std::optional<gfx::Size> InterfaceValues::size(const core::Value& value) {
    auto n = numbers<2>(value, {"width", "height"});
    if (!n) return std::nullopt;
    return gfx::Size((*n)[0], (*n)[1]);
}

std::optional<gfx::EdgeInsets> InterfaceValues::insets(const core::Value& value) {
    // This order is also the order of the array form: [1, 2, 3, 4] is top 1, left 2, bottom 3,
    // right 4.
    auto n = numbers<4>(value, {"top", "left", "bottom", "right"});
    if (!n) return std::nullopt;
    return gfx::EdgeInsets((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
}

std::optional<gfx::Color> InterfaceValues::color(const core::Value& value) {
    // Text is settled here: a malformed "#" color fails and is not looked up as a name.
    if (const auto* text = value.asString()) return text->starts_with("#") ? hexColor(*text) : namedColor(*text);
    if (value.asArray()) {
        if (value.asArray()->size() == 3) {
            // The value is known to be an array here, so numbers() goes by position and does not
            // read the keys.
            auto n = numbers<3>(value, {"", "", ""});
            if (!n) return std::nullopt;
            return gfx::Color((*n)[0], (*n)[1], (*n)[2]);
        }
        // Arrays of any size but 3 come here, and numbers() turns away those that do not hold
        // exactly 4.
        auto n = numbers<4>(value, {"", "", "", ""});
        if (!n) return std::nullopt;
        return gfx::Color((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
    }
    if (!value.asDictionary()) return std::nullopt;
    // Opaque unless the dictionary says otherwise. Alpha is read before the form is known, so an
    // alpha that is not a number fails a pattern too, although a pattern does not use it.
    double alpha = 1;
    if (const auto* a = value.find("alpha")) {
        auto n = number(*a);
        if (!n) return std::nullopt;
        alpha = *n;
    }
    // The first form found decides, in the order white, rgb255, pattern. If its value cannot be
    // read the color fails, even when another form is present.
    if (const auto* white = value.find("white")) {
        auto w = number(*white);
        if (!w) return std::nullopt;
        return gfx::Color::fromWhite(*w, alpha);
    }
    if (const auto* rgb = value.find("rgb255")) {
        auto n = numbers<3>(*rgb, {"", "", ""});
        if (!n) return std::nullopt;
        return gfx::Color::fromRGB255((*n)[0], (*n)[1], (*n)[2], alpha);
    }
    if (const auto* pattern = value.find("pattern")) {
        auto img = image(*pattern);
        if (!img) return std::nullopt;
        return gfx::Color::pattern(*img);
    }
    return std::nullopt;
}

std::optional<gfx::Font> InterfaceValues::font(const core::Value& value) {
    if (!value.asDictionary()) return std::nullopt;
    // "system" wins over "boldSystem", and both win over "name" with "size". As with colors, an
    // unreadable size fails without trying the next form.
    if (const auto* system = value.find("system")) {
        auto n = number(*system);
        if (!n) return std::nullopt;
        return gfx::Font::systemFont(*n);
    }
    if (const auto* bold = value.find("boldSystem")) {
        auto n = number(*bold);
        if (!n) return std::nullopt;
        return gfx::Font::boldSystemFont(*n);
    }
    const auto* name = value.find("name");
    const auto* size = value.find("size");
    // The dereferences below rely on each of these checks.
    if (!name || !size || !name->asString() || !number(*size)) return std::nullopt;
    return gfx::Font::named(*name->asString(), *number(*size));
}

std::optional<std::shared_ptr<gfx::Image>> InterfaceValues::image(const core::Value& value) {
    const auto* name = value.asString();
    if (!name) return std::nullopt;
    auto img = NamedImages::image(*name);
    // A name without an image fails like a value that is not text, so the caller gets an error and
    // not an empty image.
    if (!img) return std::nullopt;
    return img;
}

std::optional<std::uint32_t> InterfaceValues::autoresizingMask(const core::Value& value) {
    if (auto n = integer(value)) {
        // 63 is six bits set, as many as the table below has names; 64 and -1 are refused.
        if (*n < 0 || *n > 63) return std::nullopt;
        return static_cast<std::uint32_t>(*n);
    }
    static const std::map<std::string, std::uint32_t> names = {
        {"flexibleLeftMargin", FlexibleLeftMargin}, {"flexibleWidth", FlexibleWidth},
        {"flexibleRightMargin", FlexibleRightMargin}, {"flexibleTopMargin", FlexibleTopMargin},
        {"flexibleHeight", FlexibleHeight},          {"flexibleBottomMargin", FlexibleBottomMargin},
    };
    const auto* array = value.asArray();
    if (!array) return std::nullopt;
    // An empty array is valid and gives 0. Flags are joined with OR, so their order does not
    // matter and a repeated name changes nothing.
    std::uint32_t mask = 0;
    for (const auto& item : *array) {
        const auto* text = item.asString();
        // An item that is not text is treated as an unknown name, and one such item rejects the
        // whole mask.
        auto it = text ? names.find(*text) : names.end();
        if (it == names.end()) return std::nullopt;
        mask |= it->second;
    }
    return mask;
}

std::optional<ContentMode> InterfaceValues::contentMode(const core::Value& value) {
    static const std::map<std::string, ContentMode> names = {
        {"scaleToFill", ContentMode::ScaleToFill}, {"scaleAspectFit", ContentMode::ScaleAspectFit},
        {"scaleAspectFill", ContentMode::ScaleAspectFill}, {"redraw", ContentMode::Redraw},
        {"center", ContentMode::Center}, {"top", ContentMode::Top}, {"bottom", ContentMode::Bottom},
        {"left", ContentMode::Left}, {"right", ContentMode::Right}, {"topLeft", ContentMode::TopLeft},
        {"topRight", ContentMode::TopRight}, {"bottomLeft", ContentMode::BottomLeft},
        {"bottomRight", ContentMode::BottomRight},
    };
    return enumByName(value, names);
}

std::optional<gfx::TextAlignment> InterfaceValues::textAlignment(const core::Value& value) {
    static const std::map<std::string, gfx::TextAlignment> names = {
        {"left", gfx::TextAlignment::Left}, {"center", gfx::TextAlignment::Center},
        {"right", gfx::TextAlignment::Right}};
    return enumByName(value, names);
}

std::optional<gfx::LineBreakMode> InterfaceValues::lineBreakMode(const core::Value& value) {
    static const std::map<std::string, gfx::LineBreakMode> names = {
        {"wordWrap", gfx::LineBreakMode::WordWrap},         {"characterWrap", gfx::LineBreakMode::CharacterWrap},
        {"clip", gfx::LineBreakMode::Clip},                 {"truncateHead", gfx::LineBreakMode::TruncateHead},
        {"truncateTail", gfx::LineBreakMode::TruncateTail}, {"truncateMiddle", gfx::LineBreakMode::TruncateMiddle}};
    return enumByName(value, names);
}

}  // namespace ui
