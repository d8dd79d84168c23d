#pragma once

#include <memory>

#include "expenses/APImage.h"

// Receipt photos. For the main thread.
class BizImage {
public:
    // A new photo record in the main context, unsaved.
    static std::shared_ptr<APImage> image();
};
