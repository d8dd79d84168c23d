#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Result.h"
#include "core/Value.h"
#include "gfx/Color.h"
#include "gfx/EdgeInsets.h"
#include "gfx/Font.h"
#include "gfx/Image.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "gfx/Size.h"
#include "gfx/TextLayout.h"

namespace ui {

enum class ContentMode;

// Reads the property values of interface files. Each reader answers nullopt for a value of
// the wrong shape; apply() turns that into the property's error message.
class InterfaceValues {
public:
    static std::optional<double> number(const core::Value& value);
    static std::optional<std::int64_t> integer(const core::Value& value);
    static std::optional<bool> boolean(const core::Value& value);
    static std::optional<std::string> string(const core::Value& value);
    // [x, y, width, height] or {"x", "y", "width", "height"}.
    static std::optional<gfx::Rect> rect(const core::Value& value);
    // [x, y] or {"x", "y"}.
    static std::optional<gfx::Point> point(const core::Value& value);
    // [width, height] or {"width", "height"}.
    static std::optional<gfx::Size> size(const core::Value& value);
    // [top, left, bottom, right] or {"top", "left", "bottom", "right"}.
    static std::optional<gfx::EdgeInsets> insets(const core::Value& value);
    // "#rrggbb", "#rrggbbaa", a name ("white", "clear", ...), [r, g, b(, a)] in 0...1,
    // {"white": w, "alpha": a}, {"rgb255": [r, g, b], "alpha": a} or {"pattern": "image name"}.
    static std::optional<gfx::Color> color(const core::Value& value);
    // {"name": "Arial-BoldMT", "size": 14}, {"system": 16} or {"boldSystem": 16}.
    static std::optional<gfx::Font> font(const core::Value& value);
    // An image name from the main bundle.
    static std::optional<std::shared_ptr<gfx::Image>> image(const core::Value& value);
    // A number, or an array of "flexibleWidth", "flexibleHeight", "flexibleLeftMargin", ...
    static std::optional<std::uint32_t> autoresizingMask(const core::Value& value);
    static std::optional<ContentMode> contentMode(const core::Value& value);
    static std::optional<gfx::TextAlignment> textAlignment(const core::Value& value);
    static std::optional<gfx::LineBreakMode> lineBreakMode(const core::Value& value);

    // An error of InterfaceObject::kErrorDomain with the message.
    static core::Error failure(const std::string& message);

    template <class T, class Setter>
    static core::Result<void> apply(const std::optional<T>& parsed, const std::string& name, Setter&& set) {
        if (!parsed) return failure("property '" + name + "' has a value of the wrong kind");
        set(*parsed);
        return {};
    }

    // The objects of an array (or one object) created from the file, each of type T.
    template <class T>
    static core::Result<std::vector<std::shared_ptr<T>>> objects(const core::Value& value, const std::string& name) {
        std::vector<std::shared_ptr<T>> result;
        auto take = [&](const core::Value& item) {
            auto typed = std::dynamic_pointer_cast<T>(item.asObject());
            if (!typed) return false;
            result.push_back(std::move(typed));
            return true;
        };
        const core::Value::Array single{value};
        for (const auto& item : value.asArray() ? *value.asArray() : single)
            if (!take(item)) return failure("property '" + name + "' holds an object of the wrong class");
        return result;
    }

    template <class T>
    static core::Result<std::shared_ptr<T>> object(const core::Value& value, const std::string& name) {
        auto typed = std::dynamic_pointer_cast<T>(value.asObject());
        if (!typed) return failure("property '" + name + "' needs an object of another class");
        return typed;
    }
};

}  // namespace ui
