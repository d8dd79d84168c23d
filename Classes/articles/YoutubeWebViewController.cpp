/*
 * Loads the item's embed page into a web view and, on older systems, starts the video by pressing
 * the button found inside that view. viewDidLoad sets the delegate before it loads the page, so
 * that the end of the load reaches webViewDidFinishLoad. The item must not be null, since
 * viewDidLoad dereferences it unchecked.
 */
#include "articles/YoutubeWebViewController.h"

#include <cstdlib>
#include <typeinfo>

#include "articles/YoutubeEmbedPage.h"
#include "shell/BizDevice.h"
#include "ui/ScrollView.h"

namespace {

// The system version read as a number ("5.1" is 5.1).
double systemVersionNumber() { return std::strtod(BizDevice::profile().systemVersion.c_str(), nullptr); }

}  // namespace

// The web view is shared and may outlive this screen, so it is detached from its delegate here.
YoutubeWebViewController::~YoutubeWebViewController() {
    if (theWebView_) theWebView_->setDelegate({});
}

void YoutubeWebViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("theWebView", theWebView_);
}

void YoutubeWebViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    if (theWebView_) {
        theWebView_->setDelegate(std::dynamic_pointer_cast<ui::WebViewDelegate>(sharedController()));
        theWebView_->loadHTMLString(YoutubeEmbedPage::html(*item_), std::nullopt);
        // The page does not move under the finger.
        theWebView_->layoutIfNeeded();
        // Just the direct subviews are looked at; a scroll view nested deeper keeps its setting.
        for (const auto& sub : theWebView_->subviews())
            if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(sub)) scroll->setScrollEnabled(false);
    }
    navigationItem()->setLeftBarButtonItem(backBarButtonItem());
    setTitle(item_->videoTitle());
}

void YoutubeWebViewController::webViewDidFinishLoad(ui::WebView&) {
    // "5.1.1" is read as 5.1 and goes on to the button, while "6.0" stops here. Text that is no
    // number reads as 0 and counts as an old system.
    if (systemVersionNumber() >= kAutoplayBelowVersion) return;
    if (auto button = findTheButton(theWebView_)) button->sendActionsForControlEvents(ui::TouchUpInside);
}

std::shared_ptr<ui::Button> YoutubeWebViewController::findTheButton(const std::shared_ptr<ui::View>& view) {
    if (!view) return nullptr;
    const ui::View& shown = *view;
    // typeid on a reference gives the object's real class, and the exact match is what makes the
    // static cast below valid.
    if (typeid(shown) == typeid(ui::Button)) return std::static_pointer_cast<ui::Button>(view);
    for (const auto& sub : view->subviews())
        if (auto found = findTheButton(sub)) return found;
    return nullptr;
}
