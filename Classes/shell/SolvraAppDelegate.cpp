/*
 * Runs the app's launch and routes the URLs it is opened with. Launch goes from class names and
 * language through the seed store and its repairs to the tracker, the window and the cookie, and
 * later steps rely on earlier ones. Other subsystems plug in through functions kept in file-level
 * holders, which must be filled before the step that reads them. The menu controller made with the
 * window is kept, because a returning URL is later sent to it.
 */
#include "shell/SolvraAppDelegate.h"

#include <algorithm>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingEventKind.h"
#include "analytics/Tracker.h"
#include "core/Bundle.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/LoggableText.h"
#include "core/UserDefaults.h"
#include "shell/AIAppletButton.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIBlockCardViewController.h"
#include "shell/AIContactBankBalticViewController.h"
#include "shell/AIContactBankViewController.h"
#include "shell/AILanguageSelectViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/AIMenuWallCell.h"
#include "shell/AIMobileBankWebViewController.h"
#include "shell/AINavigationBar.h"
#include "shell/AISpringBoardView.h"
#include "shell/AIWebViewController.h"
#include "shell/APAppletWrapper.h"
#include "shell/BizLanguage.h"
#include "shell/BizLocalizedData.h"
#include "shell/BizSettings.h"
#include "shell/ShellBaseClasses.h"
#include "shell/TUVCookieUtils.h"
#include "shell/TUVURLProtocol.h"
#include "ui/Application.h"
#include "ui/ClassRegistry.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/ImageView.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/WebView.h"

namespace {

// Gives an empty string when the key is missing or its value is not text, so callers can append
// the result without a check.
std::string bundleVersion() {
    auto version = core::Bundle::main()->objectForInfoDictionaryKey("CFBundleVersion");
    return version && version->asString() ? *version->asString() : std::string();
}

}  // namespace

SolvraAppDelegate::SolvraAppDelegate() = default;

// The base classes go in first, and add then fills in only names still free. A class registered
// under one of these names before launch therefore stays in force, and running this again changes
// none of the names added below.
void SolvraAppDelegate::registerClasses() {
    ShellBaseClasses::registerAll();
    APAppletWrapper::registerArchivableClasses();
    auto& registry = ui::ClassRegistry::shared();
    // The pointer argument exists only so that T can be deduced; it is null and is never
    // dereferenced.
    auto add = [&registry]<class T>(const char* name, T*) {
        if (!registry.contains(name)) registry.registerType<T>(name);
    };
    add("AIMenuViewController", static_cast<AIMenuViewController*>(nullptr));
    add("AIAppletTransitionViewController", static_cast<AIAppletTransitionViewController*>(nullptr));
    add("AIAppletButton", static_cast<AIAppletButton*>(nullptr));
    // Controls the platform's registry does not name yet.
    add("ImageView", static_cast<ui::ImageView*>(nullptr));
    add("ActivityIndicatorView", static_cast<ui::ActivityIndicatorView*>(nullptr));
    add("TableView", static_cast<ui::TableView*>(nullptr));
    add("WebView", static_cast<ui::WebView*>(nullptr));
    add("AISpringBoardView", static_cast<AISpringBoardView*>(nullptr));
    add("AIMenuWallCell", static_cast<AIMenuWallCell*>(nullptr));
    add("AIWebViewController", static_cast<AIWebViewController*>(nullptr));
    add("AIMobileBankWebViewController", static_cast<AIMobileBankWebViewController*>(nullptr));
    add("AILanguageSelectViewController", static_cast<AILanguageSelectViewController*>(nullptr));
    add("AIContactBankViewController", static_cast<AIContactBankViewController*>(nullptr));
    add("AIContactBankBalticViewController", static_cast<AIContactBankBalticViewController*>(nullptr));
    add("AIBlockCardViewController", static_cast<AIBlockCardViewController*>(nullptr));
}

// Candidates are tried in order of preference and compared exactly, so "en-GB" does not match an
// allowed "en". With "no" and "en" allowed, the candidates nothing, "sv", "no" give "no". The
// fallback "en" is returned even if the allowed list lacks it.
std::string SolvraAppDelegate::chooseLanguage(const std::vector<std::string>& allowed,
                                              const std::vector<std::optional<std::string>>& candidates) {
    for (const auto& candidate : candidates)
        if (candidate && std::find(allowed.begin(), allowed.end(), *candidate) != allowed.end()) return *candidate;
    return "en";
}

void SolvraAppDelegate::initLocalizationSystem() {
    auto allowed = BizLocalizedData::sharedInstance()->allowedLanguageCodes();
    // The person's own choice comes before the current language, and the locale's language is the
    // last resort.
    std::string language = chooseLanguage(allowed, {core::UserDefaults::standard()->stringForKey(kUserSetLanguageKey),
                                                    BizLanguage::currentLanguage(),
                                                    BizLanguage::currentLocaleLanguageCode()});
    RMLocalizationSystem::sharedLocalSystem()->setLanguage(language);
}

std::string SolvraAppDelegate::seedStorePath() {
    return core::FileManager::documentsDirectory() + "/" + kSeedStoreName + ".sqlite";
}

namespace {

// A static inside a function is built on the first call, so a subsystem can install its hook even
// from its own static initializer, whatever the order in which files are initialized. The two
// holders below work the same way.
std::vector<std::function<void()>>& launchStoreRepairs() {
    static std::vector<std::function<void()>> repairs;
    return repairs;
}

std::function<SolvraAppDelegate::SignInReturn(const core::URL&)>& signInReturnHandler() {
    static std::function<SolvraAppDelegate::SignInReturn(const core::URL&)> handler;
    return handler;
}

}  // namespace

// Replaces the handler set before; an empty function switches the sign-in step off.
void SolvraAppDelegate::setSignInReturnHandler(std::function<SignInReturn(const core::URL&)> handler) {
    signInReturnHandler() = std::move(handler);
}

// Repairs add up and run in the order they were added. One added twice runs twice, and one added
// after the launch loop has passed does not run in that launch.
void SolvraAppDelegate::addLaunchStoreRepair(std::function<void()> repair) {
    launchStoreRepairs().push_back(std::move(repair));
}

namespace {

std::function<void(const core::Date&)>& rateListDateSaver() {
    static std::function<void(const core::Date&)> saver;
    return saver;
}

}  // namespace

void SolvraAppDelegate::setRateListDateSaver(std::function<void(const core::Date&)> saver) {
    rateListDateSaver() = std::move(saver);
}

void SolvraAppDelegate::onceForceUpdateCurrencies() {
    auto defaults = core::UserDefaults::standard();
    // The stored flag is what limits this to one successful run.
    if (defaults->boolForKey(kDidForceUpdateCurrenciesKey)) return;
    // Returns with the flag still unset, so a later call can try again once a saver is installed.
    if (!rateListDateSaver()) {
        core::Log::write("SolvraAppDelegate: no rate list to date back");
        return;
    }
    rateListDateSaver()(core::Date(0));
    // Set only after the saver has returned; if the saver throws, the flag stays unset.
    defaults->setBool(true, kDidForceUpdateCurrenciesKey);
    defaults->synchronize();
}

void SolvraAppDelegate::createEditableCopyOfDatabaseIfNeeded() {
    std::string target = seedStorePath();
    // An existing store is left alone, since copying over it would lose the records the person has
    // saved.
    if (core::FileManager::fileExists(target)) return;
    auto seed = core::Bundle::main()->pathForResource(kSeedStoreName, "sqlite");
    // Stands as the logged reason only if the bundle has no such resource; a failed copy replaces
    // it with its own error. In either case the launch goes on without the file.
    std::string reason = "the bundle holds no seed store";
    if (seed) {
        auto copied = core::FileManager::copy(*seed, target);
        if (copied) return;
        reason = copied.error().localizedDescription();
    }
    core::Log::write("UIApplicationDelegate: Couldn't create the writable database");
    core::Log::write("Failed to create writable database file with message '" + reason + "'.");
}

void SolvraAppDelegate::startTracker() {
    auto endpoint = core::URL::parse(BizSettings::stringForKey("AnalyticsDispatchURL"));
    if (!endpoint) {
        core::Log::write("SolvraAppDelegate: no analytics address set; page views are not recorded");
        return;
    }
    // The tracker gets a weak pointer, so this call gives it no ownership of the delegate. The
    // pointer is empty unless a shared_ptr already owns the delegate, so it must not be created on
    // the stack or held by a plain pointer.
    analytics::Tracker::sharedTracker()->startTracker(BizSettings::stringForKey("AnalyticsAccountId"),
                                                      kTrackerDispatchPeriod, *endpoint, weak_from_this());
}

// Sends two events, first one whose path carries the version, then the start page. A bundle
// version of "1.2" gives the path argument "/Versjon/1.2".
void SolvraAppDelegate::recordStartPageViews() {
    auto tracking = RozUviDuzure::sharedInstance();
    tracking->sendEventWithType(TrackingEventKindContent,
                                RozUviDuzure::webTrendPathMainPath("/Versjon/" + bundleVersion(), "", ""),
                                "Startside", "Startside");
    tracking->sendEventWithType(TrackingEventKindContent, RozUviDuzure::webTrendPathMainPath("/Startside", "", ""),
                                "Startside", "Startside");
}

// Builds a new window and menu each time it runs, replacing those held before. It needs
// registerClasses to have run for the menu to come from the registry.
void SolvraAppDelegate::initRootViewController() {
    auto& application = ui::Application::shared();
    application.setStatusBarHidden(false);
    // Ends text input in the old window while its views can still be reached; the next line drops
    // this object's hold on it.
    if (window_ && window_->rootViewController()) window_->rootViewController()->view()->endEditing(true);
    window_ = std::make_shared<ui::Window>(ui::Screen::main().bounds());
    // Creating by name lets a class registered earlier under this name take the menu's place,
    // provided it derives from AIMenuViewController. An unknown name or another type gives null
    // here, and the plain menu is used instead.
    menuViewController_ =
        std::dynamic_pointer_cast<AIMenuViewController>(ui::ClassRegistry::shared().create("AIMenuViewController"));
    if (!menuViewController_) menuViewController_ = std::make_shared<AIMenuViewController>();
    auto root = std::make_shared<AIAppletTransitionViewController>(menuViewController_);
    root->setNavigationBarHidden(true);
    root->setNavigationBar(std::make_shared<AINavigationBar>());
    recordStartPageViews();
    // The root is fully set up before the window gets it and is shown.
    window_->setRootViewController(root);
    window_->makeKeyAndVisible();
}

// The order matters: the window step creates the menu by name and so needs the registered classes,
// and the language is set before any screen is built. The base class is called last, and the
// answer is true even when the seed copy or the tracker failed, as both only log.
bool SolvraAppDelegate::applicationDidFinishLaunchingWithOptions(ui::Application& application,
                                                                 const core::Value::Dictionary& options) {
    registerClasses();
    initLocalizationSystem();
    // The store file must be in place before anything opens the store, the menu included.
    createEditableCopyOfDatabaseIfNeeded();
    for (const auto& repair : launchStoreRepairs()) repair();
    // Started before the first page view, so that the start-up views are kept.
    startTracker();
    initRootViewController();
    TUVURLProtocol::registerTUVURLProtocol();
    TUVCookieUtils::setTUVAppVersionCookie();
    analytics::ApplicationDelegateBase::applicationDidFinishLaunchingWithOptions(application, options);
    return true;
}

std::string SolvraAppDelegate::bankIDCheckStatusURL() {
    return "https://" + BizSettings::stringForKey("BankMobileHost") + kBankIDCheckStatusPath;
}

// Three routes are tried in turn: the sign-in handler, the app's own scheme, then the protocol
// registry. The first that recognises the URL decides the answer, and false means that nothing
// acted on it.
bool SolvraAppDelegate::applicationOpenURLSourceApplicationAnnotation(ui::Application&, const core::URL& url,
                                                                      const std::string&, const core::Value&) {
    // Scheme and host only: a return URL can carry tokens.
    core::Log::write("SolvraAppDelegate: open URL " + core::loggableText(url.scheme() + "://" + url.host()));
    if (const auto& handler = signInReturnHandler()) {
        // A URL that is the handler's return ends here even if it was not taken; otherwise the
        // routes below get their turn.
        if (auto answer = handler(url); answer.isReturn) return answer.taken;
    }
    if (url.scheme() == BizSettings::stringForKey("AppURLScheme")) {
        // An address with the app's scheme but another host stops here and is not offered to the
        // protocol registry. Testing the host and the menu first also means that an unrelated URL
        // does not touch the pending hand-off.
        if (url.host() != kBankIDCheckStatusHost || !menuViewController_) return false;
        // Only the return from a hand-off this run started may close the open applet.
        if (!AIMobileBankWebViewController::takeBankIDHandOff()) {
            core::Log::write("SolvraAppDelegate: BankID return without a hand-off; ignored");
            return false;
        }
        // The menu goes back to its root first, so that the bank page opens from there and not on
        // top of an open applet. The address it gets is built from settings, and nothing from the
        // incoming URL is passed on.
        menuViewController_->popToRoot();
        menuViewController_->openMobileBankWithUrl(bankIDCheckStatusURL());
        return true;
    }
    if (TUVURLProtocol::canHandleURL(url)) {
        TUVURLProtocol::handleOpenURL(url);
        return true;
    }
    return false;
}

void SolvraAppDelegate::applicationDidReceiveMemoryWarning(ui::Application&) {
    core::Log::write("UIApplicationDelegate: Did receive memory warning!");
}

void SolvraAppDelegate::applicationWillTerminate(ui::Application& application) {
    analytics::ApplicationDelegateBase::applicationWillTerminate(application);
}

void SolvraAppDelegate::applicationDidEnterBackground(ui::Application& application) {
    analytics::ApplicationDelegateBase::applicationDidEnterBackground(application);
}

void SolvraAppDelegate::applicationWillEnterForeground(ui::Application& application) {
    analytics::ApplicationDelegateBase::applicationWillEnterForeground(application);
}

// The counts go to the log only; failed events are not sent again from here.
void SolvraAppDelegate::trackerDispatchDidComplete(analytics::Tracker&, int eventsDispatched, int eventsFailed) {
    core::Log::write("SolvraAppDelegate: dispatched " + std::to_string(eventsDispatched) + " page views, " +
                     std::to_string(eventsFailed) + " failed");
}
