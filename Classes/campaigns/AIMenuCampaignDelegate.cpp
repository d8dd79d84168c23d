/*
 * Connects the menu screen to its card area, its e-invoice badge and the quick-balance service.
 * attach builds both views inside places the menu supplies and registers this object for their
 * callbacks. A tapped card is then sorted by its type string into a browser address, a pushed
 * screen, a popup or an applet, while a changed invoice count leads to updateBadge. The menu is
 * held weakly and locked on each callback, so callbacks arriving after it is gone do nothing.
 */
#include "campaigns/AIMenuCampaignDelegate.h"

#include <optional>
#include <utility>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "articles/ArticleViewController.h"
#include "articles/YoutubeArticleListViewController.h"
#include "campaigns/AICampaignView.h"
#include "campaigns/AIEInvoiceLabel.h"
#include "campaigns/APCampaignElement.h"
#include "core/Log.h"
#include "core/URL.h"
#include "quick-balance/BizBalanceInApp.h"
#include "shell/AIMenuViewController.h"
#include "shell/APAppletWrapper.h"
#include "shell/BizSettings.h"
#include "shell/FirstInterfaceObject.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

namespace {

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key, "");
}

// Keeps a missing key apart from an empty text: none stays none, so each caller picks its own
// fallback or passes the none on.
std::optional<std::string> localizedOptional(const std::optional<std::string>& key) {
    if (!key) return std::nullopt;
    return localized(*key);
}

}  // namespace

AIMenuCampaignDelegate::AIMenuCampaignDelegate(std::weak_ptr<AIMenuViewController> menu) : menu_(std::move(menu)) {}

// The cast is unchecked, so the menu's campaign connection must be an AIMenuCampaignDelegate or
// null.
std::shared_ptr<AIMenuCampaignDelegate> AIMenuCampaignDelegate::of(const AIMenuViewController& menu) {
    return std::static_pointer_cast<AIMenuCampaignDelegate>(menu.campaignConnection());
}

void AIMenuCampaignDelegate::attach() {
    auto menu = menu_.lock();
    if (!menu) return;
    // Needs a shared_ptr that already owns this object, so attach cannot be called from the
    // constructor.
    auto self = shared_from_this();
    // A place the menu lacks is skipped by itself: without the card area the badge and the service
    // callback are still set up.
    if (const auto& place = menu->campaignView()) {
        campaignView_ = firstInterfaceObject<AICampaignView>(AICampaignView::kInterfaceName);
        if (campaignView_) {
            campaignView_->setFrame(place->bounds());
            place->addSubview(campaignView_);
            campaignView_->setDelegate(std::static_pointer_cast<AICampaignViewDelegate>(self));
        }
    }
    if (const auto& place = menu->eInvoiceLabel()) {
        eInvoiceLabel_ = AIEInvoiceLabel::withFrame(place->bounds());
        eInvoiceLabel_->setAccessibilityIdentifier("menu.eInvoiceBadge");
        // The action holds the menu weakly, as a strong capture would keep the menu alive for as
        // long as the badge keeps the action.
        std::weak_ptr<AIMenuViewController> weak = menu;
        eInvoiceLabel_->addAction(ui::TouchUpInside, [weak](ui::Control& sender) {
            if (auto strong = weak.lock()) strong->didPressEInvoiceButton(sender);
        });
        place->addSubview(eInvoiceLabel_);
    }
    BizBalanceInApp::sharedInstance()->setEFakturaDelegate(std::static_pointer_cast<BizEInvoiceDelegate>(self));
}

void AIMenuCampaignDelegate::reauthBalanceInApp() {
    if (auto menu = menu_.lock()) menu->reauthBalanceInApp();
}

void AIMenuCampaignDelegate::updatedEInvoiceCount() {
    if (auto menu = menu_.lock()) updateBadge(*menu);
}

void AIMenuCampaignDelegate::updateBadge(AIMenuViewController& menu) {
    const auto& place = menu.eInvoiceLabel();
    if (!place || !eInvoiceLabel_) return;
    auto service = BizBalanceInApp::sharedInstance();
    const int count = service->getEInvoiceCount();
    // All three conditions must hold: 3 invoices on an active, initialised service show the badge,
    // while 0 invoices or a failed start hide it.
    const bool shown = service->isActivated() && !service->initializingBalanceInAppFailed() && count > 0;
    // The count is written only when the badge is to be seen, so a hidden badge keeps its last
    // number. Hiding acts on the menu's place, which takes the badge inside it along.
    if (shown) eInvoiceLabel_->setInvoiceCount(count);
    place->setHidden(!shown);
}

void AIMenuCampaignDelegate::popViewController() {
    if (auto menu = menu_.lock()) menu->popViewController();
}

// The cards by kind.
void AIMenuCampaignDelegate::campaignViewDidSelectCampaignElement(AICampaignView&,
                                                                  const std::shared_ptr<APCampaignElement>& element) {
    auto menu = menu_.lock();
    if (!menu || !element) return;
    // A card without a type becomes the empty string, which matches no branch, so its tap does
    // nothing.
    const std::string type = element->typeString().value_or("");
    if (type == "PublishableContentFeed" || type == "FacebookFeed") {
        openFeedAddress(*element);
    } else if (type == "TwitterFeed") {
        // The address comes from the settings and not from the element, so it skips the web
        // address check made for feed links.
        openInBrowser(BizSettings::stringForKey("TwitterPageURL"));
    } else if (type == "RSSFeed") {
        // An element with no target compares unequal and so opens the article page inside the app.
        if (element->targetString() == kSafariTarget)
            openFeedAddress(*element);
        else
            pushArticlePage(*menu, *element);
    } else if (type == "YouTube") {
        pushVideoList(*menu, *element);
    } else if (type == "ActivateBalance") {
        menu->showActivateBalancePopup();
    } else if (type == "DeactivateBalance") {
        startSettingsApplet(*menu);
    }
}

// Only web addresses from a feed are opened: a feed cannot send a tap to another scheme.
void AIMenuCampaignDelegate::openFeedAddress(const APCampaignElement& element) {
    if (auto address = element.webURL())
        openInBrowser(*address);
    else
        core::Log::write("AIMenuViewController: the card's link is no web address; not opened");
}

void AIMenuCampaignDelegate::openInBrowser(const std::string& address) {
    // Text that does not parse as a URL is dropped without a log entry.
    if (auto url = core::URL::parse(address)) ui::Application::shared().openURL(*url);
}

void AIMenuCampaignDelegate::pushArticlePage(AIMenuViewController& menu, const APCampaignElement& element) {
    auto page = std::make_shared<ArticleViewController>();
    page->setDelegate(std::static_pointer_cast<ArticleViewControllerDelegate>(shared_from_this()));
    // The short title wins when there is one, otherwise the full title is used. Both are
    // localization keys, not display texts, and with neither the page gets an empty title.
    const auto& titleKey = element.shortTitleKey() ? element.shortTitleKey() : element.titleKey();
    const auto& feedKey = element.feedURLKey() ? element.feedURLKey() : element.URLKey();
    // A link that is no web address reaches the page as an empty string, while a missing feed or
    // search key is passed as none.
    page->setURLStringTitle(element.webURL().value_or(""), localizedOptional(titleKey).value_or(""), true, true,
                            localizedOptional(feedKey), element.trackingSubPath(),
                            localizedOptional(element.searchPageURLKey()));
    push(menu, page);
}

void AIMenuCampaignDelegate::pushVideoList(AIMenuViewController& menu, const APCampaignElement& element) {
    auto list = std::make_shared<YoutubeArticleListViewController>();
    // The feed address is itself looked up as a localized text, so it can differ by language.
    list->setURLStringWithTitle(localizedOptional(element.feedURLKey()).value_or(""),
                                localizedOptional(element.titleKey()).value_or(""));
    list->setDelegate(std::static_pointer_cast<YoutubeArticleListViewControllerDelegate>(shared_from_this()));
    list->view();
    push(menu, list);
}

// The root navigation controller pushes the screen and shows its bar, both animated.
void AIMenuCampaignDelegate::push(AIMenuViewController& menu, const std::shared_ptr<ui::ViewController>& screen) {
    auto navigation = menu.navigationController();
    // Without a navigation controller the new screen is simply released.
    if (!navigation) return;
    navigation->pushViewController(screen, true);
    navigation->setNavigationBarHidden(false, true);
}

void AIMenuCampaignDelegate::startSettingsApplet(AIMenuViewController& menu) {
    menu.startApplet(APAppletWrapper::appletWrapperWithTitle(kSettingsAppletTitle, "", kSettingsAppletClass,
                                                             kSettingsAppletClass, AppletPresentationInNavigation));
}
