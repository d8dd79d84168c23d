#pragma once

#include <memory>
#include <string>

#include "gfx/Image.h"
#include "gfx/Rect.h"

namespace ui {

class ImagePickerController;

// What a pick hands over: the picture as it is, and the cut the editing step made (only when
// editing is allowed; the centred square of the picture).
struct ImagePickerMediaInfo {
    std::string mediaType = "public.image";
    std::shared_ptr<gfx::Image> originalImage;
    std::shared_ptr<gfx::Image> editedImage;
    // In pixels of the original.
    gfx::Rect cropRect;
};

// Hears the result of a picker; the delegate dismisses the picker itself.
class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController&, const ImagePickerMediaInfo&) {}
    virtual void imagePickerControllerDidCancel(ImagePickerController&) {}
};

}  // namespace ui
