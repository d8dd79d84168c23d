#pragma once

#include <memory>
#include <string>

#include "gfx/Image.h"

// Hears the end of an image load, on the main thread.
class APImageOperationDelegate {
public:
    virtual ~APImageOperationDelegate() = default;

    virtual void imageDidLoad(const std::shared_ptr<gfx::Image>& image, const std::string& url) = 0;
    // Optional: only delegates that answer true from the query below are told.
    virtual void imageDidFailLoadForURL(const std::string& /*url*/) {}
    virtual bool implementsImageDidFailLoadForURL() const { return false; }
};
