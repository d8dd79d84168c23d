#pragma once

#include <functional>

#include "core/URL.h"

namespace ui {

// Hands URLs to other programs (the browser, the dialler, mail). The application's opener is
// replaceable; tests install a recording one.
class URLOpener {
public:
    // Told once, on the main queue, whether a program took the URL.
    using Completion = std::function<void(bool opened)>;

    virtual ~URLOpener() = default;
    virtual bool canOpenURL(const core::URL& url) const = 0;
    // Answers whether the opening could start.
    virtual bool openURL(const core::URL& url) = 0;
    // The same, and tells the completion how the opening ended; unless an opener knows better,
    // that is whether it could start.
    virtual bool openURL(const core::URL& url, Completion completion);
};

}  // namespace ui
