/*
 * Shows an article in a web view and decides which of its links stay there. setURLStringTitle
 * prepares the bar and a request, which waits in request_ until the web view exists; startRequest
 * then hands it over once. From there the web view's callbacks drive the screen: a start hides the
 * page, a finish shows it after a short delay, and a failure puts the error label in its place.
 * The bar's categories button opens a list screen that uses this one as its delegate.
 */
#include "articles/ArticleViewController.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "articles/ArticleBarItems.h"
#include "articles/ArticleLinkRule.h"
#include "articles/ArticleListViewController.h"
#include "articles/ArticleTracking.h"
#include "articles/CategoryListViewController.h"
#include "core/Format.h"
#include "core/Log.h"
#include "net/URLError.h"
#include "shell/BizSettings.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"

ArticleViewController::~ArticleViewController() {
    // A pending display has no use once the screen is gone.
    if (showTimer_) showTimer_->cancel();
}

void ArticleViewController::bindInterface(ui::InterfaceBindings& b) {
    ui::ViewController::bindInterface(b);
    b.outlet("_webView", webView_);
    b.outlet("activityIndicator", activityIndicator_);
    b.outlet("errorMessageLabel", errorMessageLabel_);
    b.outlet("backButtonView", backButtonView_);
    b.outlet("backButton", backButton_);
    b.outlet("leftTitleLable", leftTitleLable_);
    b.outlet("rightButton", rightButton_);
    b.action("backButtonClicked", *this, &ArticleViewController::backButtonClicked);
    b.action("forwardButtonClicked", *this, &ArticleViewController::forwardButtonClicked);
    b.action("reloadButtonClicked", *this, &ArticleViewController::reloadButtonClicked);
    b.action("pressedbackButton:", *this, &ArticleViewController::pressedbackButton);
    b.action("pressedCategoriesButton:", *this, &ArticleViewController::pressedCategoriesButton);
}

void ArticleViewController::setURLStringTitle(const std::string& address, const std::string& title, bool withHomeButton,
                                              bool withCategoriesButton, const std::optional<std::string>& feed,
                                              const std::optional<std::string>& trackingSubPath,
                                              const std::optional<std::string>& searchURL) {
    // Recorded on each call, even when the address turns out to be the one already set.
    trackArticleScreen(trackingSubPath, "/Artikkel");
    searchPageURL_ = searchURL;
    feedURL_ = feed;
    viewTitle_ = title;
    trackingSubPath_ = trackingSubPath;
    // Both files fill outlets of this screen, so they are loaded before the back button, title and
    // right button are used below.
    ArticleBarItems::load(ArticleBarItems::kLeftInterface, *this);
    ArticleBarItems::load(ArticleBarItems::kRightInterface, *this);
    auto item = navigationItem();
    ArticleBarItems::setupLeftItem(*item, backButtonView_, backButton_.get(), leftTitleLable_.get(),
                                   withHomeButton ? "btn_home.png" : "btn_back.png", title);
    // Passing null removes a categories button left from an earlier call.
    item->setRightBarButtonItem(withCategoriesButton && rightButton_ ? std::make_shared<ui::BarButtonItem>(rightButton_)
                                                                     : nullptr);
    // The same address again updates only the bar, feed, search template and tracking path; the
    // page is not loaded anew.
    if (address == URLString_) return;
    URLString_ = address;
    setTitle(title);
    net::URLRequest request = net::URLRequest::withURLString(address, kRequestTimeout);
    request.setCachePolicy(net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData);
    request_ = std::move(request);
    // Before the view is loaded the request stays in request_, and viewDidLoad starts it.
    if (isViewLoaded() && !requestStarted_) {
        requestStarted_ = true;
        startRequest();
    }
}

void ArticleViewController::startRequest() {
    // Without a web view the request is kept for a later call. Once handed over it is cleared, so
    // it cannot be loaded twice.
    if (!webView_ || !request_) return;
    webView_->loadRequest(*request_);
    request_.reset();
    loading(true);
}

// Switches the screen's own indicator and the app-wide network sign together, so the two do not
// drift apart.
void ArticleViewController::loading(bool on) {
    if (activityIndicator_) {
        if (on) activityIndicator_->startAnimating();
        else activityIndicator_->stopAnimating();
    }
    ui::Application::shared().setNetworkActivityIndicatorVisible(on);
}

void ArticleViewController::viewDidLoad() {
    // Set before the request starts, so that the callbacks of the very first load arrive here.
    if (webView_) webView_->setDelegate(std::dynamic_pointer_cast<ui::WebViewDelegate>(sharedController()));
    reloadClicked_ = false;
    if (!requestStarted_ && request_) startRequest();
    ui::ViewController::viewDidLoad();
    // The title already stands in the left bar item, so the middle of the bar is left blank.
    navigationItem()->setTitle("");
    loading(true);
    if (errorMessageLabel_) {
        errorMessageLabel_->setHidden(true);
        // The text set in the interface file serves as the lookup key and is replaced by its
        // translation.
        errorMessageLabel_->setText(
            RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(errorMessageLabel_->text(), ""));
    }
}

void ArticleViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    if (errorMessageLabel_) errorMessageLabel_->setHidden(true);
}

void ArticleViewController::backButtonClicked(ui::InterfaceObject&) {
    if (webView_ && webView_->canGoBack()) webView_->goBack();
}

void ArticleViewController::forwardButtonClicked(ui::InterfaceObject&) {
    if (webView_ && webView_->canGoForward()) webView_->goForward();
}

void ArticleViewController::reloadButtonClicked(ui::InterfaceObject&) {
    // Further taps are ignored until the running reload finishes or fails; both callbacks clear
    // the flag.
    if (reloadClicked_ || !webView_) return;
    reloadClicked_ = true;
    webView_->reload();
    loading(true);
}

void ArticleViewController::pressedbackButton(ui::InterfaceObject&) {
    if (webView_) {
        webView_->stopLoading();
        // After this the web view reports nothing more to the screen that is about to go.
        webView_->setDelegate({});
    }
    ui::Application::shared().setNetworkActivityIndicatorVisible(false);
    // The page does not pop itself. It leaves that to its delegate, so without one the screen
    // stays where it is.
    if (auto d = delegate()) d->popViewController();
}

void ArticleViewController::pressedCategoriesButton(ui::InterfaceObject&) {
    auto self = std::dynamic_pointer_cast<ArticleListViewControllerDelegate>(sharedController());
    // A feed address without the marker is a plain article feed and opens the article list. An
    // address holding the marker, or no feed at all, opens the category list. Both get this screen
    // as delegate, and popViewController below answers them.
    if (feedURL_ && feedURL_->find(kCategoriesMarker) == std::string::npos) {
        auto list = std::make_shared<ArticleListViewController>();
        list->setDelegate(self);
        list->setURLStringWithTitleWithSearchURL(*feedURL_, viewTitle_, searchPageURL_);
        openedList_ = list;
    } else {
        auto categories = std::make_shared<CategoryListViewController>();
        categories->setDelegate(self);
        categories->setURLStringTitleTrackingSubPathSearchURL(feedURL_, viewTitle_, trackingSubPath_, searchPageURL_);
        openedList_ = categories;
    }
    if (auto navigation = navigationController()) navigation->pushViewController(openedList_, true);
    // The same event is recorded for either kind of list.
    trackArticleScreen(trackingSubPath_, "/Kategoriliste");
}

void ArticleViewController::showWebView() {
    // Runs from the timer set in webViewDidFinishLoad, so the indicators keep going until the page
    // is really visible.
    loading(false);
    if (webView_) webView_->setHidden(false);
}

void ArticleViewController::popViewController() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// True lets the web view load the address itself. The article site's pages load at once; for
// others the system is asked first, and a successful hand-over means the page must not load them
// too. If the system declines, a web address still loads here, while a mailto: link is dropped.
bool ArticleViewController::webViewShouldStartLoadWithRequestNavigationType(ui::WebView&, const net::URLRequest& request,
                                                                           ui::WebViewNavigationType) {
    if (!request.url()) return false;
    const auto& url = *request.url();
    if (ArticleLinkRule::decideForPage(url, BizSettings::stringForKey("ArticleSiteHost")) ==
        ArticleLinkRule::Decision::LoadInPage)
        return true;
    if (ui::Application::shared().openURL(url)) return false;
    return ArticleLinkRule::loadsDeclined(url);
}

bool ArticleViewController::webViewShouldStartFrameLoadWithRequestNavigationType(ui::WebView&,
                                                                                const net::URLRequest& request,
                                                                                ui::WebViewNavigationType) {
    // Frames never reach openURL, so embedded content cannot make the app switch away by itself.
    return request.url() && ArticleLinkRule::decideForFrame(*request.url()) == ArticleLinkRule::Decision::LoadInPage;
}

void ArticleViewController::webViewDidStartLoad(ui::WebView& webView) {
    // Run here and again on finish, since a page's content may not be there yet when the load
    // starts.
    webView.stringByEvaluatingJavaScriptFromString(kHideHeaderScript);
    if (errorMessageLabel_) errorMessageLabel_->setHidden(true);
    // Hidden so that the half-built page is not seen; showWebView brings it back.
    webView.setHidden(true);
    loading(true);
}

void ArticleViewController::webViewDidFinishLoad(ui::WebView& webView) {
    webView.stringByEvaluatingJavaScriptFromString(kHideHeaderScript);
    // Lets a later setURLStringTitle start its request straight away.
    requestStarted_ = false;
    reloadClicked_ = false;
    // A second finish restarts the delay, so only the last one shows the page.
    if (showTimer_) showTimer_->cancel();
    // Held weakly so that the waiting timer does not keep a closed screen alive.
    std::weak_ptr<ui::ViewController> weak = sharedController();
    showTimer_ = core::dispatchMainAfter(kShowDelay, [weak] {
        if (auto self = std::dynamic_pointer_cast<ArticleViewController>(weak.lock())) self->showWebView();
    });
}

void ArticleViewController::webViewDidFailLoadWithError(ui::WebView& webView, const core::Error& error) {
    loading(false);
    reloadClicked_ = false;
    // A load replaced by another one (a followed link) is not a failure of the page.
    if (error.domain() == net::URLError::kDomain && error.code() == net::URLError::Cancelled) return;
    webView.setHidden(true);
    if (errorMessageLabel_) errorMessageLabel_->setHidden(false);
    // The method name and the 187 are fixed parts of the log text and do not follow changes to
    // this code.
    core::Log::write(core::format("%s [Line %d] error: %@", "-[ArticleViewController webView:didFailLoadWithError:]", 187,
                                  error.description()));
}
