/*
 * Holds text or an image, not both: each setter drops the other kind. Clearing counts as a change
 * too, even when already empty.
 */
#include "ui/Pasteboard.h"

namespace ui {

Pasteboard& Pasteboard::general() {
    static Pasteboard pasteboard;
    return pasteboard;
}

void Pasteboard::setString(std::string text) {
    string_ = std::move(text);
    image_.reset();
    ++changeCount_;
}

void Pasteboard::setImage(std::shared_ptr<gfx::Image> image) {
    image_ = std::move(image);
    string_.reset();
    ++changeCount_;
}

void Pasteboard::clear() {
    string_.reset();
    image_.reset();
    ++changeCount_;
}

}  // namespace ui
