#pragma once

#include "core/Error.h"
#include "net/URLRequest.h"
#include "ui/WebViewDelegate.h"

namespace ui {

// What an engine that loads pages itself tells its web view. Every call comes on its own turn
// of the main loop.
class WebEngineClient {
public:
    // Who carries out a navigation the page asked for.
    enum class Navigation { Refuse, EngineLoads, ViewLoads };

    virtual ~WebEngineClient() = default;
    // A link, form, script or redirect of the page wants to load `request`; a sub-frame's
    // navigation is only put to the rule, the main frame's becomes the view's load.
    virtual Navigation engineWillNavigate(const net::URLRequest& request, WebViewNavigationType type, bool mainFrame,
                                          bool redirect) = 0;
    virtual void engineDidFinishLoad() = 0;
    virtual void engineDidFailLoad(const core::Error& error) = 0;
    // The page drew something new.
    virtual void engineNeedsDisplay() = 0;
};

}  // namespace ui
