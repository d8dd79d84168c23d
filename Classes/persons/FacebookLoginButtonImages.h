#pragma once

#include <memory>
#include <string>

#include "gfx/Image.h"

// The Facebook login button's faces, drawn here: the network's mark and a localized caption on
// its blue (signed out) or on grey (signed in), darker while pressed.
class FacebookLoginButtonImages {
public:
    // The caption key of a face; "" for a style that shows nothing while signed out.
    static std::string captionKey(bool connected, int style);
    // nullptr where the caption key is "".
    static std::shared_ptr<gfx::Image> image(bool connected, int style, bool pressed);
};
