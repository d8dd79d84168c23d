#pragma once

#include "core/URL.h"

namespace ui {

// Hands URLs to other programs (the browser, the dialler, mail). The application's opener is
// replaceable; tests install a recording one.
class URLOpener {
public:
    virtual ~URLOpener() = default;
    virtual bool canOpenURL(const core::URL& url) const = 0;
    virtual bool openURL(const core::URL& url) = 0;
};

}  // namespace ui
