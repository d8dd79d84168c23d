/*
 * Shows one item's video by writing a small page with an embedded player into a web view. The item
 * has to be set before the screen appears, because viewDidAppear reads it and loads the page;
 * without an item or a web view nothing is loaded. The bar's back button and title are set up once
 * per view load.
 */
#include "articles/YoutubeVideoViewController.h"

#include "VuzoRed/EntityEncoder.h"
#include "articles/ContentListLook.h"
#include "core/Format.h"
#include "shell/AIBaseViewController.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

void YoutubeVideoViewController::bindInterface(ui::InterfaceBindings& b) {
    ui::ViewController::bindInterface(b);
    b.outlet("videoWebView", videoWebView_);
}

// Hands out a copy of the pointer, so the lock is held just for the copy and the caller's item
// stays alive even if setItem replaces it meanwhile.
std::shared_ptr<YoutubeItem> YoutubeVideoViewController::item() const {
    std::lock_guard lock(itemLock_);
    return item_;
}

void YoutubeVideoViewController::setItem(std::shared_ptr<YoutubeItem> item) {
    std::lock_guard lock(itemLock_);
    item_ = std::move(item);
}

void YoutubeVideoViewController::viewDidLoad() {
    // The back button's handler holds the screen weakly, since the screen's own navigation item
    // keeps the button and a strong pointer would close an ownership cycle.
    std::weak_ptr<YoutubeVideoViewController> weak =
        std::dynamic_pointer_cast<YoutubeVideoViewController>(sharedController());
    auto navigation = navigationItem();
    auto back = AIBaseViewController::barButtonItemWithImage(nullptr, ui::NamedImages::image("btn_back.png"), [weak] {
        if (auto screen = weak.lock()) screen->popViewController();
    });
    AIBaseViewController::buttonOfItem(*back)->setFrame(gfx::Rect(0, 0, kBackButtonWidth, kBackButtonHeight));
    navigation->setLeftBarButtonItem(back);
    auto title = ContentListLook::makeBarTitleLabel();
    ContentListLook::styleCentredTitleLabel(*title, navigation->title());
    navigation->setTitleView(title);
    ui::ViewController::viewDidLoad();
}

void YoutubeVideoViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    auto shown = item();
    if (videoWebView_ && shown) videoWebView_->loadHTMLString(playerPage(*shown), std::nullopt);
}

// Drops the web view along with the rest of the view; viewDidAppear tests for this empty pointer.
void YoutubeVideoViewController::viewDidUnload() {
    ui::ViewController::viewDidUnload();
    videoWebView_.reset();
}

void YoutubeVideoViewController::popViewController() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

std::string YoutubeVideoViewController::playerPage(const YoutubeItem& item) {
    // The encoded link stands inside a quoted attribute, with the autoplay part appended after it:
    // a link ending in "/v/abc" gives "/v/abc&autoplay=1". The sizes are written with two
    // decimals, 320 as "320.00".
    return core::format("<embed src=\"%@&autoplay=1\" type=\"application/x-shockwave-flash\" wmode=\"transparent\" "
                        "width=\"%1.2f\" height=\"%1.2f\"></embed>",
                        EntityEncoder::encode(item.videoLink()), kPlayerWidth, kPlayerHeight);
}
