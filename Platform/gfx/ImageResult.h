#pragma once

#include <memory>
#include <string>

#include "core/Error.h"
#include "core/Result.h"

namespace gfx {

class Image;

// An image, or the error that kept it from being read; a good result never holds an empty
// pointer.
using ImageResult = core::Result<std::shared_ptr<Image>>;

inline constexpr const char* kImageErrorDomain = "gfx.Image";
enum ImageErrorCode : long { ImageUnreadable = 1 };

// The error of an image that could not be read or decoded.
inline core::Error imageFailure(std::string why) {
    return core::Error::make(kImageErrorDomain, ImageUnreadable, std::move(why));
}

}  // namespace gfx
