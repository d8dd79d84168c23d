#pragma once

#include <string>

#include "ui/ImagePickerSource.h"

namespace ui {

// The desktop's stand-in for the photo library: the PNG and JPEG files of one folder (the
// user's pictures folder unless told otherwise), by name. There is no camera.
class FolderImageSource : public ImagePickerSource {
public:
    // $SOLVRA_PICTURES, else $XDG_PICTURES_DIR, else ~/Pictures.
    FolderImageSource();
    explicit FolderImageSource(std::string folder);

    const std::string& folder() const { return folder_; }

    bool isAvailable(ImagePickerSourceType type) const override;
    std::vector<std::string> pictures(ImagePickerSourceType type) const override;
    std::shared_ptr<gfx::Image> load(const std::string& picture) const override;

private:
    std::string folder_;
};

}  // namespace ui
