#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gfx/Image.h"

namespace ui {

enum class ImagePickerSourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };

// Where an image picker's pictures come from. A picture is offered by name and loaded when
// picked; one that does not decode is dropped with a log line.
class ImagePickerSource {
public:
    virtual ~ImagePickerSource() = default;
    virtual bool isAvailable(ImagePickerSourceType type) const = 0;
    // The pictures the source offers for the type, in the order shown.
    virtual std::vector<std::string> pictures(ImagePickerSourceType type) const = 0;
    virtual std::shared_ptr<gfx::Image> load(const std::string& picture) const = 0;
};

}  // namespace ui
