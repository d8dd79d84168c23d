/*
 * Runs the main menu: starts applets from tiles or notifications, opens the mobile bank and offers
 * the balance activation popup. startApplet tracks the opening, then picks by presentation style
 * between the system browser, a modal screen and a screen in a navigation controller. The root
 * AIAppletTransitionViewController presents it, and its completion notification leads back to
 * appletDidComplete. appletRunning_ is set when a tile is tapped and blocks further taps, so a
 * start that opens nothing has to clear it. Currency updates, campaigns and quick balance are
 * reached through process-wide hooks, which may be empty.
 */
#include "shell/AIMenuViewController.h"

#include <utility>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APDevice.h"
#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingEventKind.h"
#include "VuzoRed/UsageTracker.h"
#include "core/Assert.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/URL.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMobileBankWebViewController.h"
#include "shell/AIWebViewController.h"
#include "shell/APAppletWebWrapper.h"
#include "shell/NavigationBarImageUtil.h"
#include "shell/BizDevice.h"
#include "shell/BizSettings.h"
#include "shell/TUVURLProtocol.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/ClassRegistry.h"
#include "ui/InterfaceLoader.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

namespace {

struct OpeningPageView {
    const char* className;
    const char* mainPath;
    const char* title;
};

// Looked up by class name in trackEventOpenAppletWithClass, where the first match wins. Names must
// therefore be unique, while paths may repeat: both contact screens report "/Kontakt".
constexpr OpeningPageView kOpeningPageViews[] = {
    {"AIBlockCardViewController", "/SperrKort", "SperrKort"},
    {"AIContactBankViewController", "/Kontakt", "Kontakt"},
    {"AIContactBankBalticViewController", "/Kontakt", "Kontakt"},
    {"AIAssistanceViewController", "/Radoduza", "Radoduza"},
    {"AIMapViewController", "/Kart", "Kart"},
    {"AICurrencyConverterViewController", "/Valutakalkulator", "Valutakalkulator"},
    {"AISettlementListViewController", "/VurIrorevuze", "VurIrorevuze"},
    {"AIReceiptGalleryViewController", "/Kvitteringer", "Kvitteringer"},
    {"AIMobileBankWebViewController", "/Pensjon", "Pensjon"},
    {"AISMSViewController", "/SMS-tjenester", "SMS-tjenester"},
};

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key, "");
}

void recordPageView(int kind, const std::string& mainPath, const std::string& title) {
    RozUviDuzure::sharedInstance()->sendEventWithType(kind, RozUviDuzure::webTrendPathMainPath(mainPath, "", "/"),
                                                      title, "");
}

// A static inside the function exists from the first call, so hooks can be set before any menu is
// made, and all menus share them. A hook left unset is an empty std::function, which throws when
// called, so callers test it first.
AIMenuViewController::CampaignHooks& campaignHooks() {
    static AIMenuViewController::CampaignHooks hooks;
    return hooks;
}

}  // namespace

AIMenuViewController::AIMenuViewController() : AIBaseViewController("AIMenuViewController") {}

void AIMenuViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("springBoardView", springBoardView_);
    b.outlet("navbarViewImageView", navbarViewImageView_);
    b.outlet("callButton", callButton_);
    b.outlet("mobileBankButton", mobileBankButton_);
    b.outlet("campaignView", campaignView_);
    b.outlet("eInvoiceLabel", eInvoiceLabel_);
    b.action("didPressCallButton", *this, &AIMenuViewController::didPressCallButton);
    b.action("didPressInfoButton", *this, &AIMenuViewController::didPressInfoButton);
    b.action("didPressEInvoiceButton", *this, &AIMenuViewController::didPressEInvoiceButton);
    b.action("didPressMobileBankButton", *this, &AIMenuViewController::didPressMobileBankButton);
}

void AIMenuViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    // The observers hold the menu weakly: a strong pointer in a registered block would keep the
    // menu alive as long as the registration. If the menu is gone, lock() gives null, the cast
    // stays null and the notification is ignored.
    std::weak_ptr<ui::ViewController> weak = sharedController();
    auto& center = core::NotificationCenter::defaultCenter();
    appletDidCompleteToken_ = center.addObserver(AIAppletTransitionViewController::kDidCompleteNotification, nullptr,
                                                 [weak](const core::Notification&) {
                                                     if (auto self = std::dynamic_pointer_cast<AIMenuViewController>(weak.lock()))
                                                         self->appletDidComplete();
                                                 });
    openAppletToken_ = center.addObserver(TUVURLProtocol::kOpenAppletNotification, nullptr,
                                          [weak](const core::Notification& n) {
                                              if (auto self = std::dynamic_pointer_cast<AIMenuViewController>(weak.lock()))
                                                  self->handleOpenApplet(n);
                                          });
    // Without multitasking an application does not come back from the background, so becoming
    // active is the signal used there for starting the balance check again.
    const char* returnNotification = APDevice::isMultitaskingSupported()
                                         ? ui::Application::kWillEnterForegroundNotification
                                         : ui::Application::kDidBecomeActiveNotification;
    foregroundToken_ = center.addObserver(returnNotification, nullptr,
                                          [weak](const core::Notification&) {
                                              if (auto self = std::dynamic_pointer_cast<AIMenuViewController>(weak.lock()))
                                                  self->startBalanceInAppInitialization();
                                          });
    // The hook receives the menu itself, and what it returns is held in campaignConnection_ along
    // with the menu.
    if (campaignHooks().attach) campaignConnection_ = campaignHooks().attach(*this);
    startBalanceInAppInitialization();
    setNavigationIdent(std::string(kNavigationIdent));
    setupMobileBankButton();
    if (navbarViewImageView_)
        navbarViewImageView_->setImage(ui::NamedImages::image(
            NavigationBarImageUtil::backgroundImageForRunningVersionForImageName("navigationbarhome")));
    // Applets already present are kept, so the standard set is fetched just when the menu has
    // none.
    if (applets_.empty()) applets_ = BizApplet::applets();
    startUpdatingCurrency();
    if (springBoardView_) {
        // The delegate is set before the applets, so the springboard has someone to report to by
        // the time it has tiles.
        springBoardView_->setDelegate(std::dynamic_pointer_cast<AISpringBoardDelegate>(sharedController()));
        springBoardView_->setAppletWrapperDict(applets_);
    }
    // Hidden from the start; the e-invoice hook gets the menu each time it appears, through
    // updatedEInvoiceCount.
    if (eInvoiceLabel_) eInvoiceLabel_->setHidden(true);
}

namespace {

// Empty until setCurrencyUpdateStarter is called. viewDidLoad is where the menu runs it, so a
// starter set after that misses the run.
std::function<void()>& currencyUpdateStarter() {
    static std::function<void()> starter;
    return starter;
}

}  // namespace

void AIMenuViewController::setCurrencyUpdateStarter(std::function<void()> starter) {
    currencyUpdateStarter() = std::move(starter);
}

void AIMenuViewController::startUpdatingCurrency() {
    if (currencyUpdateStarter()) currencyUpdateStarter()();
}

namespace {

AIMenuViewController::QuickBalanceHooks& quickBalanceHooks() {
    static AIMenuViewController::QuickBalanceHooks hooks;
    return hooks;
}

}  // namespace

void AIMenuViewController::setQuickBalanceHooks(QuickBalanceHooks hooks) { quickBalanceHooks() = std::move(hooks); }

// Runs on loading and again on each return to the application. The start hook goes first because
// it can change whether the offer is due, which the next call asks.
void AIMenuViewController::startBalanceInAppInitialization() {
    // Without a usable token the start clears the offered mark, so that the offer comes again.
    if (quickBalanceHooks().start) quickBalanceHooks().start();
    displayActivateBalacenInAppPopupIfNeeded();
}

void AIMenuViewController::displayActivateBalacenInAppPopupIfNeeded() {
    const auto& hooks = quickBalanceHooks();
    // A missing hook counts as no offer, so without quick balance the popup does not come up.
    if (!hooks.shouldOfferActivation || !hooks.shouldOfferActivation()) return;
    showActivateBalancePopup();
    // Reported after the popup has been requested, so the offer is not marked as made before that.
    if (hooks.activationOffered) hooks.activationOffered();
}

void AIMenuViewController::showActivateBalancePopup() {
    // The popup is made once and kept in biaPopupView_; later offers put the same view back.
    if (!biaPopupView_ && quickBalanceHooks().makeActivationPopup) {
        auto& screen = ui::Screen::main();
        // Later than 7.0 a view extends beneath the status bar, so the popup takes the whole
        // screen; on earlier systems it takes the area without the bar. Just the size is used,
        // since the origin is relative to this view.
        gfx::Rect area = BizDevice::isDeviceRunningVersionLaterThan("7.0") ? screen.bounds() : screen.applicationFrame();
        biaPopupView_ = quickBalanceHooks().makeActivationPopup(
            {0, 0, area.width(), area.height()},
            std::dynamic_pointer_cast<AIActivateBalanceInAppDelegate>(sharedController()));
    }
    // A popup that is still on screen has a superview and is not added a second time.
    if (biaPopupView_ && !biaPopupView_->superview()) {
        // The flag is set before the update is requested, because the system then asks for the new
        // appearance.
        statusBarHidden_ = true;
        triggerStatusBarUpdate();
        view()->addSubview(biaPopupView_);
    }
    UsageTracker::sharedInstance()->didShowBalanceInAppActivation();
}

void AIMenuViewController::shouldActivateBalanceInApp() { signIntoQuickBalance(); }

// Undoes what showActivateBalancePopup did to the status bar. It does not remove the popup, so
// popToRoot does that itself before calling here.
void AIMenuViewController::activateBalanceInAppViewClosed() {
    statusBarHidden_ = false;
    triggerStatusBarUpdate();
}

void AIMenuViewController::triggerStatusBarUpdate() { setNeedsStatusBarAppearanceUpdate(); }

// False when the hook is missing, so appletDidComplete then skips its quick balance step.
bool AIMenuViewController::isQuickBalanceActivated() const {
    return quickBalanceHooks().isActivated && quickBalanceHooks().isActivated();
}

void AIMenuViewController::signIntoQuickBalance() {
    if (quickBalanceHooks().signIn) quickBalanceHooks().signIn(navigationController());
}

void AIMenuViewController::setCampaignHooks(CampaignHooks hooks) { campaignHooks() = std::move(hooks); }

void AIMenuViewController::updatedEInvoiceCount() {
    if (campaignHooks().updatedEInvoiceCount) campaignHooks().updatedEInvoiceCount(*this);
}

void AIMenuViewController::viewDidAppear(bool animated) {
    displayActivateBalacenInAppPopupIfNeeded();
    updatedEInvoiceCount();
    if (auto root = rootNavigationController()) {
        // Set again at each appearance, because opening the mobile bank switches the root to the
        // slide transition and applets are to zoom.
        root->setTransitionType(AIAppletTransitionViewController::kTransitionZoom);
        root->setNavigationBarHidden(true, false);
    }
    AIBaseViewController::viewDidAppear(animated);
}

std::shared_ptr<AIAppletTransitionViewController> AIMenuViewController::rootNavigationController() const {
    return std::dynamic_pointer_cast<AIAppletTransitionViewController>(navigationController());
}

void AIMenuViewController::setupMobileBankButton() {
    if (!mobileBankButton_) return;
    if (auto image = ui::NamedImages::image("btn_kontoluke"))
        mobileBankButton_->setBackgroundImage(image->resizable(gfx::EdgeInsets(0, 18, 0, 4)));
    // The title must be set before the measuring below, which depends on the localized text.
    mobileBankButton_->setTitle(localized("MainMenuMobileBankKey"));
    // As wide as its title plus 30 points, keeping its right edge.
    gfx::Rect frame = mobileBankButton_->frame();
    double right = frame.maxX();
    // A width limit of 1e6 is wide enough not to bind, so the result is the title's natural width.
    double titleWidth = mobileBankButton_->titleLabel()->sizeThatFits({1e6, frame.height()}).width;
    frame.size.width = titleWidth + 30;
    // With x = 200 and width 100 the right edge is 300; a title 90 wide gives width 120 and x =
    // 180, so the button grows to the left.
    frame.origin.x = right - frame.size.width;
    mobileBankButton_->setFrame(frame);
}

// Applets

void AIMenuViewController::didStartApplet(AIAppletButton& button) {
    // A second tap while an applet is starting or open is dropped. The flag is raised before the
    // start, so taps during the opening transition are caught too.
    if (appletRunning_) return;
    appletRunning_ = true;
    if (auto root = rootNavigationController()) {
        // The tile's centre where the window shows it, so that the applet grows out of the tile
        // whatever lies between (status bar, the springboard's card, the page scrolled to).
        gfx::Rect bounds = button.bounds();
        root->setPresentModalViewFromPoint(button.convertPointToWindow({bounds.midX(), bounds.midY()}));
    }
    startApplet(button.appletWrapper());
}

void AIMenuViewController::handleOpenApplet(const core::Notification& notification) {
    auto name = TUVURLProtocol::appletNameOf(notification.userInfo);
    // A notification without a name and a name that matches nothing both end as a null applet,
    // handled by the one check below.
    auto applet = name ? findAppletWithName(*name) : nullptr;
    if (!applet) {
        core::Log::write("AIMenuViewController: no applet of that name; command ignored");
        return;
    }
    auto root = rootNavigationController();
    // A command does not queue behind an open applet, unlike a mobile bank address, which
    // openMobileBankInWebViewWithUrl keeps for later.
    if (root && root->isBusy()) {
        core::Log::write("AIMenuViewController: an applet is open; command ignored");
        return;
    }
    // Not from a tile: the applet grows from its own centre.
    if (root) root->setPresentModalViewFromPoint({-1, -1});
    startApplet(applet);
}

// Compares with the applet's title as stored in its wrapper, not with localized text. The match is
// exact, and if two applets share a title the first one met is returned.
std::shared_ptr<APAppletWrapper> AIMenuViewController::findAppletWithName(const std::string& name) const {
    for (const auto& [key, page] : applets_)
        for (const auto& applet : page)
            if (applet->appletTitle() == name) return applet;
    return nullptr;
}

// Null when the registered object is not a view controller; callers check for this and give up the
// start.
std::shared_ptr<ui::ViewController> AIMenuViewController::createScreen(const std::string& className) const {
    return std::dynamic_pointer_cast<ui::ViewController>(ui::ClassRegistry::shared().create(className));
}

void AIMenuViewController::present(const std::shared_ptr<ui::ViewController>& controller) {
    if (auto root = rootNavigationController()) root->presentModalViewController(controller, true);
}

void AIMenuViewController::openInBrowser(const std::string& address) {
    if (auto url = core::URL::parse(address)) ui::Application::shared().openURL(*url);
}

void AIMenuViewController::openTellingFailure(const std::string& address) {
    // Captures the address by value, so the text is still valid if the callback runs after this
    // method has returned.
    auto tell = [address](bool opened) {
        if (opened) return;
        // A call names its number, any other address itself.
        const std::string call = "tel://";
        std::string message = address.rfind(call, 0) == 0
                                  ? core::format(localized("NoApplicationForCallMessageKey"), address.substr(call.size()))
                                  : core::format(localized("NoApplicationForAddressMessageKey"), address);
        auto alert = std::make_shared<ui::AlertView>(localized("NoApplicationForAddressTitleKey"), message,
                                                     std::weak_ptr<ui::AlertViewDelegate>(),
                                                     localized("NoApplicationForAddressOKKey"), std::vector<std::string>{});
        alert->show();
    };
    auto url = core::URL::parse(address);
    if (!url) {
        // An address that cannot be parsed does not reach the system, so the failure is told here
        // directly and the user sees the same alert.
        tell(false);
        return;
    }
    ui::Application::shared().openURL(*url, tell);
}

void AIMenuViewController::startApplet(const std::shared_ptr<APAppletWrapper>& applet) {
    if (!applet) return;
    const std::string& className = applet->appletClassName();
    bool classFound = ui::ClassRegistry::shared().contains(className);
    // Tracked before the style is looked at, so an attempt counts even when no screen opens.
    trackEventOpenAppletWithClass(className, classFound);
    int style = applet->appletPresentationStyle();
    switch (style) {
    case AppletPresentationNone:
        appletRunning_ = false;
        return;
    case AppletPresentationSystemBrowser: {
        // The browser is outside the menu and sends no completion notification, so the flag is
        // cleared at once.
        appletRunning_ = false;
        auto* web = dynamic_cast<APAppletWebWrapper*>(applet.get());
        // A web wrapper has its own key for the address; for other applets the title serves as the
        // key to a localized address.
        openTellingFailure(localized(web ? web->appletURLKey() : applet->appletTitle()));
        return;
    }
    case AppletPresentationModal:
    case AppletPresentationInNavigation:
        break;
    case AppletPresentationWebInNavigation:
    case AppletPresentationWebInNavigationNoButtons:
    case AppletPresentationWebModal:
        if (classFound) {
            startWebApplet(applet, style);
            return;
        }
        appletRunning_ = false;
        return;
    default:
        return;
    }
    auto screen = classFound ? createScreen(className) : nullptr;
    if (!screen) {
        appletRunning_ = false;
        return;
    }
    // Screens of another type have no applet delegate to set and are presented without one.
    if (auto base = std::dynamic_pointer_cast<AIAppletBaseViewController>(screen))
        base->setAppletDelegate(std::dynamic_pointer_cast<AIAppletBaseViewControllerDelegate>(sharedController()));
    if (style == AppletPresentationModal) {
        present(screen);
        return;
    }
    // navigationWrapping has already logged the failure and cleared appletRunning_ when it returns
    // null, so nothing more is needed here.
    if (auto navigation = navigationWrapping(screen)) present(navigation);
}

std::shared_ptr<ui::NavigationController> AIMenuViewController::navigationWrapping(
    const std::shared_ptr<ui::ViewController>& screen) {
    auto loaded = ui::InterfaceLoader::load(kNavigationInterface);
    auto navigation = loaded ? loaded->first<ui::NavigationController>() : nullptr;
    if (!navigation) {
        // The reason is empty when the interface loaded but its first object was not a navigation
        // controller; there is an error to describe just when loading failed.
        core::Log::write("AIMenuViewController: " + (loaded ? std::string() : loaded.error().localizedDescription()));
        appletRunning_ = false;
        return nullptr;
    }
    // Replaces the whole stack, so the applet's screen becomes the root of the navigation
    // controller.
    navigation->setViewControllers({screen});
    return navigation;
}

void AIMenuViewController::startWebApplet(const std::shared_ptr<APAppletWrapper>& applet, int style) {
    auto web = std::dynamic_pointer_cast<APAppletWebWrapper>(applet);
    // The modal style requires a web wrapper. For the two navigation styles another kind of
    // wrapper is tolerated and ends the start below.
    SOLVRA_ASSERT(style != AppletPresentationWebModal || web != nullptr,
                  "[applet isKindOfClass:[APAppletWebWrapper class]]");
    auto screen = std::dynamic_pointer_cast<AIWebViewController>(createScreen(applet->appletClassName()));
    if (!screen || !web) {
        appletRunning_ = false;
        return;
    }
    // Address and title are localization keys in the wrapper and are resolved here, so they follow
    // the language in use at each start.
    screen->setStringURL(localized(web->appletURLKey()));
    screen->setTitle(localized(web->appletWebTitle()));
    auto self = sharedController();
    if (style == AppletPresentationWebModal) {
        // A modal page reports to the menu through the web view delegate; the two navigation
        // styles below use the applet delegate instead.
        screen->setDelegate(std::dynamic_pointer_cast<AIWebViewControllerDelegate>(self));
        present(screen);
        return;
    }
    screen->setAppletDelegate(std::dynamic_pointer_cast<AIAppletBaseViewControllerDelegate>(self));
    if (style == AppletPresentationWebInNavigationNoButtons) screen->setNavigationButtonsHidden(true);
    if (auto navigation = navigationWrapping(screen)) present(navigation);
}

void AIMenuViewController::trackEventOpenAppletWithClass(const std::string& className, bool classFound) {
    // Checked before the table, so a class that is not registered is reported as "/Fjernbok" even
    // if its name has a row.
    if (!classFound) {
        recordPageView(TrackingEventKindContent, "/Fjernbok", "Fjernbok");
        return;
    }
    for (const auto& row : kOpeningPageViews)
        if (className == row.className) {
            recordPageView(TrackingEventKindContent, row.mainPath, row.title);
            return;
        }
    // A registered class without a row still sends an event, with empty path and title.
    RozUviDuzure::sharedInstance()->sendEventWithType(TrackingEventKindContent, "", "", "");
}

void AIMenuViewController::closeApplet() {
    if (auto root = rootNavigationController()) root->dismissModalViewControllerAnimated(true);
}

void AIMenuViewController::popToRoot() {
    // The popup lies in the menu's own view, not in the presented stack, so dismissing the applet
    // would leave it there.
    if (biaPopupView_ && biaPopupView_->superview()) {
        // Taken away without its own closing: the status bar comes back here.
        biaPopupView_->removeFromSuperview();
        activateBalanceInAppViewClosed();
    }
    appletRunning_ = false;
    closeApplet();
}

void AIMenuViewController::popViewController() {
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, true);
        navigation->popViewControllerAnimated(true);
    }
}

void AIMenuViewController::appletDidComplete() {
    // Asked before the flags are cleared, since runningMobileBankApplet_ tells whether the applet
    // that just closed was the mobile bank.
    if (runningMobileBankApplet_ && isQuickBalanceActivated() && quickBalanceHooks().mobileBankClosed)
        quickBalanceHooks().mobileBankClosed();
    runningMobileBankApplet_ = false;
    appletRunning_ = false;
    // The address is taken out before opening. If the root is still busy, the call stores it
    // again, and clearing afterwards would lose it. The flags are cleared first because a
    // successful opening sets them anew.
    if (auto pending = std::exchange(pendingMobileBankURL_, std::nullopt)) openMobileBankInWebViewWithUrl(*pending);
}

// Tracking happens here, once per request; a postponed address is reopened through the method
// below and so is not counted twice.
void AIMenuViewController::openMobileBankWithUrl(const std::string& address) {
    trackOpenMobileBankUrl();
    openMobileBankInWebViewWithUrl(address);
}

void AIMenuViewController::openMobileBankInWebViewWithUrl(const std::string& address) {
    auto root = rootNavigationController();
    if (!root) return;
    if (root->isBusy()) {
        // One address is kept, so a later request replaces an earlier one; appletDidComplete opens
        // it.
        pendingMobileBankURL_ = address;
        return;
    }
    runningMobileBankApplet_ = true;
    appletRunning_ = true;
    auto page = std::make_shared<AIMobileBankWebViewController>("AIMobileBankWebViewController");
    page->setStringURL(address);
    page->setTitle(localized("MainMenuMobileBankKey"));
    page->setDelegate(std::dynamic_pointer_cast<AIMobileBankWebViewControllerDelegate>(sharedController()));
    // Holds until viewDidAppear sets the zoom transition again.
    root->setTransitionType(AIAppletTransitionViewController::kTransitionSlide);
    root->presentModalViewController(page, true);
}

// Buttons

void AIMenuViewController::didPressCallButton(ui::InterfaceObject&) {
    openTellingFailure("tel://" + BizSettings::stringForKey("CustomerServiceNumber"));
}

void AIMenuViewController::trackOpenMobileBankUrl() {
    recordPageView(TrackingEventKindContentAndConversion, "/Kontoluke", "Kontoluke");
}

// Opens the bank's address in the browser, so appletRunning_ is neither tested nor set, unlike for
// the mobile bank button.
void AIMenuViewController::didPressInfoButton(ui::InterfaceObject&) {
    trackOpenMobileBankUrl();
    openInBrowser(localized("MobileBankURLKey"));
}

void AIMenuViewController::didPressMobileBankButton(ui::InterfaceObject&) {
    // Tested before tracking, so an ignored press is not counted as an opening.
    if (appletRunning_) return;
    openMobileBankWithUrl(localized("MobileBankURLKey"));
}

void AIMenuViewController::didPressEInvoiceButton(ui::InterfaceObject&) {
    trackOpenMobileBankUrl();
    openInBrowser(localized("MobileBankEInvoiceDeepLinkKey"));
}
