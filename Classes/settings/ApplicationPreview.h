#pragma once

#include <memory>
#include <string>

#include "gfx/Image.h"

// A preview link of one of the bank's other apps, as the more-apps feed lists it.
struct ApplicationPreview {
    std::string title;
    std::string previewDescription;
    std::string URL;
    std::string iconURL;
    std::shared_ptr<gfx::Image> icon;
};
