#pragma once

#include <memory>
#include <string>

#include "gfx/Image.h"

// The flag images of the currencies: "<ISO>_32.png" and "<ISO>_16.png" in the bundle. Only a
// code of two or three capital letters names a file; any other gives no image.
class CurrencyFlags {
public:
    static bool isPlainCode(const std::string& code);
    // The 32-point flag of the code as given.
    static std::shared_ptr<gfx::Image> flag(const std::string& code);
    // The 32-point and the 16-point flag of the upper-cased code.
    static std::shared_ptr<gfx::Image> largeFlag(const std::string& iso);
    static std::shared_ptr<gfx::Image> smallFlag(const std::string& iso);
};
