#pragma once

#include <set>
#include <string>
#include <vector>

#include "ui/URLOpener.h"

namespace ui {

// Records the URLs it is asked to open instead of opening them, for tests and scripted runs.
// Which schemes it can open is set per scheme (none at first).
class RecordingURLOpener : public URLOpener {
public:
    void setCanOpenScheme(const std::string& scheme, bool canOpen);
    bool canOpenURL(const core::URL& url) const override;
    // Records every URL; answers whether its scheme can be opened.
    bool openURL(const core::URL& url) override;
    using URLOpener::openURL;

    const std::vector<std::string>& openedURLs() const { return opened_; }
    void clear() { opened_.clear(); }

private:
    std::set<std::string> schemes_;
    std::vector<std::string> opened_;
};

}  // namespace ui
