#pragma once

#include <memory>
#include <string>

#include "gfx/Image.h"

namespace ui {

// Images by name from the main bundle ("name", "name.png", and the "@2x" file on a screen of
// scale 2), cached until a memory warning clears them.
class NamedImages {
public:
    static std::shared_ptr<gfx::Image> image(const std::string& name);
    static void clear();
};

}  // namespace ui
