#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gfx/Image.h"

namespace ui {

// The copy-and-paste store. The general pasteboard is the one every screen shares; each write
// replaces what was there and moves the change count on.
class Pasteboard {
public:
    static Pasteboard& general();

    const std::optional<std::string>& string() const { return string_; }
    void setString(std::string text);
    const std::shared_ptr<gfx::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<gfx::Image> image);
    bool containsStrings() const { return string_.has_value(); }
    bool containsImages() const { return image_ != nullptr; }
    std::uint64_t changeCount() const { return changeCount_; }

    // Empties it (between tests).
    void clear();

private:
    std::optional<std::string> string_;
    std::shared_ptr<gfx::Image> image_;
    std::uint64_t changeCount_ = 0;
};

}  // namespace ui
