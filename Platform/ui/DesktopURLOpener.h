#pragma once

#include <set>
#include <string>

#include "ui/URLOpener.h"

namespace ui {

// Opens http, https, mailto, tel and sms URLs with the desktop's `xdg-open`, started without a
// shell: the URL is one argument of the program. Other schemes cannot be opened. An opening has
// worked when `xdg-open` ends with status 0; it fails when the desktop has no program for the URL.
class DesktopURLOpener : public URLOpener {
public:
    DesktopURLOpener();
    bool canOpenURL(const core::URL& url) const override;
    bool openURL(const core::URL& url) override;
    bool openURL(const core::URL& url, Completion completion) override;

private:
    std::set<std::string> schemes_;
};

}  // namespace ui
