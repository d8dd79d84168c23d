#pragma once

#include "shell/AIBaseViewController.h"
#include "ui/Label.h"
#include "ui/WebView.h"

// What the travel-insurance topic pages share: the back button and title view on their bar,
// a web view that does not rubber-band, and labels that hold their localization key.
class InsurancePage {
public:
    // The back button as left item; with `titleView`, the screen's title as the bar's title view.
    static void setupNavigationItem(AIBaseViewController& screen, bool titleView);
    // Bouncing off for the web view's scroll view and every other scroll view directly inside it.
    static void disableWebViewBouncing(ui::WebView* webView);
    // The label's text, read as a key, replaced by its localized text.
    static void localizeHeldKey(ui::Label* label);
    static void loadLocalizedHTML(ui::WebView* webView, const std::string& key);
};
