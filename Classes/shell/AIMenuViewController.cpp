#include "shell/AIMenuViewController.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingEventKind.h"
#include "core/Log.h"
#include "core/URL.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/APAppletWebWrapper.h"
#include "shell/BizSettings.h"
#include "shell/TUVURLProtocol.h"
#include "ui/Application.h"
#include "ui/ClassRegistry.h"
#include "ui/InterfaceLoader.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

namespace {

struct OpeningPageView {
    const char* className;
    const char* mainPath;
    const char* title;
};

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

}  // namespace

AIMenuViewController::AIMenuViewController() : ui::ViewController("AIMenuViewController") {}

void AIMenuViewController::bindInterface(ui::InterfaceBindings& b) {
    ui::ViewController::bindInterface(b);
    b.outlet("callButton", callButton_);
    b.outlet("mobileBankButton", mobileBankButton_);
    b.action("didPressCallButton", *this, &AIMenuViewController::didPressCallButton);
    b.action("didPressInfoButton", *this, &AIMenuViewController::didPressInfoButton);
    b.action("didPressEInvoiceButton", *this, &AIMenuViewController::didPressEInvoiceButton);
}

void AIMenuViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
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
    setupMobileBankButton();
    if (applets_.empty()) applets_ = BizApplet::applets();
}

void AIMenuViewController::viewDidAppear(bool animated) {
    if (auto root = rootNavigationController()) {
        root->setTransitionType(AIAppletTransitionViewController::kTransitionZoom);
        root->setNavigationBarHidden(true, false);
    }
    ui::ViewController::viewDidAppear(animated);
}

std::shared_ptr<AIAppletTransitionViewController> AIMenuViewController::rootNavigationController() const {
    return std::dynamic_pointer_cast<AIAppletTransitionViewController>(navigationController());
}

void AIMenuViewController::setupMobileBankButton() {
    if (!mobileBankButton_) return;
    mobileBankButton_->setTitle(localized("MainMenuMobileBankKey"));
}

// Applets

void AIMenuViewController::didStartApplet(AIAppletButton& button) {
    if (appletRunning_) return;
    appletRunning_ = true;
    if (auto root = rootNavigationController()) {
        gfx::Point origin = button.center();
        if (auto page = button.superview()) origin = page->convertPointToWindow(origin);
        root->setPresentModalViewFromPoint(origin);
    }
    startApplet(button.appletWrapper());
}

void AIMenuViewController::handleOpenApplet(const core::Notification& notification) {
    auto name = TUVURLProtocol::appletNameOf(notification.userInfo);
    auto applet = name ? findAppletWithName(*name) : nullptr;
    if (!applet) {
        core::Log::write("AIMenuViewController: no applet of that name; command ignored");
        return;
    }
    auto root = rootNavigationController();
    if (root && root->isBusy()) {
        core::Log::write("AIMenuViewController: an applet is open; command ignored");
        return;
    }
    // Not from a tile: the applet grows from its own centre.
    if (root) root->setPresentModalViewFromPoint({-1, -1});
    startApplet(applet);
}

std::shared_ptr<APAppletWrapper> AIMenuViewController::findAppletWithName(const std::string& name) const {
    for (const auto& [key, page] : applets_)
        for (const auto& applet : page)
            if (applet->appletTitle() == name) return applet;
    return nullptr;
}

std::shared_ptr<ui::ViewController> AIMenuViewController::createScreen(const std::string& className) const {
    return std::dynamic_pointer_cast<ui::ViewController>(ui::ClassRegistry::shared().create(className));
}

void AIMenuViewController::present(const std::shared_ptr<ui::ViewController>& controller) {
    if (auto root = rootNavigationController()) root->presentModalViewController(controller, true);
}

void AIMenuViewController::openInBrowser(const std::string& address) {
    if (auto url = core::URL::parse(address)) ui::Application::shared().openURL(*url);
}

void AIMenuViewController::startApplet(const std::shared_ptr<APAppletWrapper>& applet) {
    if (!applet) return;
    const std::string& className = applet->appletClassName();
    bool classFound = ui::ClassRegistry::shared().contains(className);
    trackEventOpenAppletWithClass(className, classFound);
    int style = applet->appletPresentationStyle();
    switch (style) {
    case AppletPresentationNone:
        appletRunning_ = false;
        return;
    case AppletPresentationSystemBrowser: {
        appletRunning_ = false;
        auto* web = dynamic_cast<APAppletWebWrapper*>(applet.get());
        openInBrowser(localized(web ? web->appletURLKey() : applet->appletTitle()));
        return;
    }
    case AppletPresentationModal:
    case AppletPresentationInNavigation:
        break;
    default:
        // The web styles wait for the in-app web pages.
        appletRunning_ = false;
        return;
    }
    auto screen = classFound ? createScreen(className) : nullptr;
    if (!screen) {
        appletRunning_ = false;
        return;
    }
    if (style == AppletPresentationModal) {
        present(screen);
        return;
    }
    auto loaded = ui::InterfaceLoader::load(kNavigationInterface);
    auto navigation = loaded.first<ui::NavigationController>();
    if (!navigation) {
        core::Log::write("AIMenuViewController: " + loaded.error);
        appletRunning_ = false;
        return;
    }
    navigation->setViewControllers({screen});
    present(navigation);
}

void AIMenuViewController::trackEventOpenAppletWithClass(const std::string& className, bool classFound) {
    if (!classFound) {
        recordPageView(TrackingEventKindContent, "/Fjernbok", "Fjernbok");
        return;
    }
    for (const auto& row : kOpeningPageViews)
        if (className == row.className) {
            recordPageView(TrackingEventKindContent, row.mainPath, row.title);
            return;
        }
    RozUviDuzure::sharedInstance()->sendEventWithType(TrackingEventKindContent, "", "", "");
}

void AIMenuViewController::closeApplet() {
    if (auto root = rootNavigationController()) root->dismissModalViewControllerAnimated(true);
}

void AIMenuViewController::popToRoot() {
    appletRunning_ = false;
    closeApplet();
}

void AIMenuViewController::appletDidComplete() {
    runningMobileBankApplet_ = false;
    appletRunning_ = false;
}

// Buttons

void AIMenuViewController::didPressCallButton(ui::InterfaceObject&) {
    openInBrowser("tel://" + BizSettings::stringForKey("CustomerServiceNumber"));
}

void AIMenuViewController::trackOpenMobileBankUrl() {
    recordPageView(TrackingEventKindContentAndConversion, "/Kontoluke", "Kontoluke");
}

void AIMenuViewController::didPressInfoButton(ui::InterfaceObject&) {
    trackOpenMobileBankUrl();
    openInBrowser(localized("MobileBankURLKey"));
}

void AIMenuViewController::didPressEInvoiceButton(ui::InterfaceObject&) {
    trackOpenMobileBankUrl();
    openInBrowser(localized("MobileBankEInvoiceDeepLinkKey"));
}
