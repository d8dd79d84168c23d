#pragma once

#include <memory>
#include <string>

namespace gfx {

class Image;

// An image, or the reason there is none.
struct ImageResult {
    std::shared_ptr<Image> image;
    std::string error;

    static ImageResult failure(std::string why) { return {nullptr, std::move(why)}; }
    explicit operator bool() const { return image != nullptr; }
};

}  // namespace gfx
