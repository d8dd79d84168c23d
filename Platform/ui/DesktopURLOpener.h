#pragma once

#include <set>
#include <string>

#include "ui/URLOpener.h"

namespace ui {

// Opens http, https, mailto, tel and sms URLs with the desktop's `xdg-open`, started without a
// shell: the URL is one argument of the program. Other schemes cannot be opened.
class DesktopURLOpener : public URLOpener {
public:
    DesktopURLOpener();
    bool canOpenURL(const core::URL& url) const override;
    bool openURL(const core::URL& url) override;

private:
    std::set<std::string> schemes_;
};

}  // namespace ui
