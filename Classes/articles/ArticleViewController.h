/*
 * Declares the screen that shows one article page in a web view and reacts to that view's loading
 * callbacks. Configuring it stores the address, title, feed, tracking path and search address; the
 * buttons act on the web view or on the lists behind the article. It also acts as delegate of the
 * lists it opens, so a list's back button comes back here as a request to close that list. Request
 * and reload flags, the show timer and the page widgets are state shared by the loading and button
 * methods.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "articles/ArticleListViewControllerDelegate.h"
#include "articles/ArticleViewControllerDelegate.h"
#include "core/RunLoop.h"
#include "net/URLRequest.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"
#include "ui/WebViewDelegate.h"

// One article of the bank's article site in the app's web view, with back, forward and
// reload, a home or back button and, when asked for, a button to the articles or categories
// behind it. The page is shown a second after it has loaded, with the site's header hidden.
class ArticleViewController : public ui::ViewController,
                              public ui::WebViewDelegate,
                              public ArticleListViewControllerDelegate {
public:
    static constexpr double kRequestTimeout = 10;
    // Time between the end of loading and showing the page; the header script needs to have run by
    // then, or the site's header would be seen.
    static constexpr double kShowDelay = 1.0;
    // Run inside the loaded page, so it depends on the document having an element with the id
    // "header"; without one the lookup gives null and the statement throws in the page.
    static constexpr const char* kHideHeaderScript = "document.getElementById('header').style.display = 'none';";
    // Text as it would stand in an address's query, for example in "?feed=categories"; it is
    // matched as plain text, not as a parsed parameter.
    static constexpr const char* kCategoriesMarker = "feed=categories";

    ArticleViewController() = default;
    ~ArticleViewController() override;

    std::string className() const override { return "ArticleViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // Configures the page; a second call with the same address records the event again and
    // rebuilds the bar items but does not load again.
    void setURLStringTitle(const std::string& address, const std::string& title, bool withHomeButton,
                           bool withCategoriesButton, const std::optional<std::string>& feed,
                           const std::optional<std::string>& trackingSubPath, const std::optional<std::string>& searchURL);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void backButtonClicked(ui::InterfaceObject& sender);
    void forwardButtonClicked(ui::InterfaceObject& sender);
    void reloadButtonClicked(ui::InterfaceObject& sender);
    void pressedbackButton(ui::InterfaceObject& sender);
    void pressedCategoriesButton(ui::InterfaceObject& sender);
    void showWebView();
    // Called by a list opened from here when its back button is pressed. This is the list's
    // delegate method; the page's own delegate has a method of the same name, but this class does
    // not implement that interface.
    void popViewController() override;

    bool webViewShouldStartLoadWithRequestNavigationType(ui::WebView& webView, const net::URLRequest& request,
                                                         ui::WebViewNavigationType type) override;
    bool webViewShouldStartFrameLoadWithRequestNavigationType(ui::WebView& webView, const net::URLRequest& request,
                                                              ui::WebViewNavigationType type) override;
    void webViewDidStartLoad(ui::WebView& webView) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;
    void webViewDidFailLoadWithError(ui::WebView& webView, const core::Error& error) override;

    // Gives null once the delegate is gone, so a caller has to check the result before using it.
    std::shared_ptr<ArticleViewControllerDelegate> delegate() const { return delegate_.lock(); }
    // The delegate is held weakly: setting it does not keep it alive, and whoever sets it must own
    // it elsewhere.
    void setDelegate(std::weak_ptr<ArticleViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::string& URLString() const { return URLString_; }
    const std::string& viewTitle() const { return viewTitle_; }
    const std::optional<std::string>& feedURL() const { return feedURL_; }
    const std::optional<std::string>& trackingSubPath() const { return trackingSubPath_; }
    const std::optional<std::string>& searchPageURL() const { return searchPageURL_; }
    bool requestStarted() const { return requestStarted_; }
    bool reloadClicked() const { return reloadClicked_; }
    // This and the widget getters below return null until the member has been filled, so test the
    // pointer when the view may not be loaded yet.
    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }
    const std::shared_ptr<ui::Label>& errorMessageLabel() const { return errorMessageLabel_; }
    const std::shared_ptr<ui::Label>& leftTitleLable() const { return leftTitleLable_; }
    const std::shared_ptr<ui::Button>& rightButton() const { return rightButton_; }
    // The list or category list the categories button opened last.
    const std::shared_ptr<ui::ViewController>& openedList() const { return openedList_; }

private:
    void startRequest();
    void loading(bool on);

    std::string URLString_;
    // Empty until a request has been made, which is distinct from a request that exists but has
    // not started.
    std::optional<net::URLRequest> request_;
    bool requestStarted_ = false;
    bool reloadClicked_ = false;
    std::string viewTitle_;
    std::optional<std::string> feedURL_;
    std::optional<std::string> trackingSubPath_;
    std::optional<std::string> searchPageURL_;
    std::weak_ptr<ArticleViewControllerDelegate> delegate_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator_;
    std::shared_ptr<ui::Label> errorMessageLabel_;
    std::shared_ptr<ui::View> backButtonView_;
    std::shared_ptr<ui::Button> backButton_;
    std::shared_ptr<ui::Label> leftTitleLable_;
    std::shared_ptr<ui::Button> rightButton_;
    // A strong reference. The category list refers back to its delegate weakly, so holding it here
    // makes no ownership cycle.
    std::shared_ptr<ui::ViewController> openedList_;
    std::shared_ptr<core::Timer> showTimer_;
};
