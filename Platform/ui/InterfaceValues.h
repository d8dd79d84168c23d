#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

    template <class T, class Setter>
    static bool apply(const std::optional<T>& parsed, std::string& error, const std::string& name, Setter&& set) {
        if (!parsed) {
            error = "property '" + name + "' has a value of the wrong kind";
            return false;
        }
        set(*parsed);
        return true;
    }

    // The objects of an array (or one object) created from the file, each of type T.
    template <class T>
    static std::optional<std::vector<std::shared_ptr<T>>> objects(const core::Value& value, std::string& error,
                                                                  const std::string& name) {
        std::vector<std::shared_ptr<T>> result;
        auto take = [&](const core::Value& item) {
            auto typed = std::dynamic_pointer_cast<T>(item.asObject());
            if (!typed) {
                error = "property '" + name + "' holds an object of the wrong class";
                return false;
            }
            result.push_back(std::move(typed));
            return true;
        };
        if (const auto* array = value.asArray()) {
            for (const auto& item : *array)
                if (!take(item)) return std::nullopt;
            return result;
        }
        if (!take(value)) return std::nullopt;
        return result;
    }

    template <class T>
    static std::shared_ptr<T> object(const core::Value& value, std::string& error, const std::string& name) {
        auto typed = std::dynamic_pointer_cast<T>(value.asObject());
        if (!typed) error = "property '" + name + "' needs an object of another class";
        return typed;
    }
};

}  // namespace ui
