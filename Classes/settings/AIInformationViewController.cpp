/*
 * Shows the settings as a table in sections and opens what lies behind each row. viewDidLoad turns
 * a fixed list of localization keys into the titles the table callbacks read, and rowKeyForTitle
 * turns a title back into its key, which decides the row's look and action. The selection outlives
 * a pushed screen: viewWillAppear reloads that row, viewDidAppear deselects it, and the mail
 * callback reads it to see where a mail came from. A first owner profile is held in newOwner_ and
 * dropped on return if it was not saved.
 */
#include "settings/AIInformationViewController.h"

#include <algorithm>
#include <utility>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingEventKind.h"
#include "VuzoRed/UsageTracker.h"
#include "core/Bundle.h"
#include "core/Format.h"
#include "core/Log.h"
#include "persons/AIPersonEditStyle.h"
#include "persons/AIPersonEditViewController.h"
#include "persons/BizMessageFacebook.h"
#include "persons/BizPerson.h"
#include "quick-balance/BizBalanceInApp.h"
#include "settings/MoreAppsViewcontroller.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/AILanguageSelectViewController.h"
#include "shell/BizLocalizedData.h"
#include "shell/BizMessageMail.h"
#include "shell/BizSettings.h"
#include "shell/SettingsTableLook.h"
#include "shell/TermsAndPrivacyViewController.h"
#include "sms-bank/AISMSSubMenuViewController.h"
#include "ui/ClassRegistry.h"
#include "ui/NavigationController.h"

namespace {

// Each key does two jobs: it looks up the row's title and it identifies the row in lookOfRow and
// in the selection handler.
constexpr const char* kVersionRow = "InformationOptionVersionKey";
constexpr const char* kProfileRow = "InformationOptionProfileKey";
constexpr const char* kFacebookRow = "InformationOptionFacebookKey";
constexpr const char* kLanguageRow = "InformationOptionLanguage";
constexpr const char* kTermsRow = "InformationOptionTermsAndPrivacyKey";
constexpr const char* kBalanceRow = "AIBalanceInAppKey";
constexpr const char* kSMSServicesRow = "AISMSServicesKey";
constexpr const char* kSupportRow = "InformationOptionSupportKey";
constexpr const char* kMoreAppsRow = "InformationOptionMoreAppsKey";

// One section as localization keys; nothing is translated until the view loads.
struct SectionKeys {
    const char* title;
    std::vector<const char*> rows;
};

// The order here is the order on screen. A new row also needs a branch in
// tableViewDidSelectRowAtIndexPath to do anything, and one in lookOfRow if it shows a detail or
// must not look tappable.
const std::vector<SectionKeys>& sectionKeys() {
    static const std::vector<SectionKeys> sections = {
        {"AISettingsStandardKey", {kVersionRow, kProfileRow, kFacebookRow, kLanguageRow, kTermsRow}},
        {"AISettingsSMSBankKey", {kBalanceRow, kSMSServicesRow}},
        {"AISettingsOtherKey", {kSupportRow, kMoreAppsRow}},
    };
    return sections;
}

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key, "");
}

// A missing entry, or one that is not a string, gives empty text.
std::string infoText(const std::string& key) {
    auto value = core::Bundle::main()->objectForInfoDictionaryKey(key);
    return value && value->asString() ? *value->asString() : std::string();
}

// Space kept to the right of the Facebook button when the row is too narrow for its usual place.
constexpr double kFacebookButtonMargin = 10;
constexpr const char* kMainPath = "/Startside";
constexpr const char* kSettingsPath = "/Innstillinger";
constexpr const char* kTitle = "Innstillinger";
constexpr const char* kApplet = "Startside";

// Callers name the page either at the end of subPath, as in /Innstillinger/Saldo with an empty
// end, or in end with slashes around it, as in /DinProfil/.
void recordPageView(const std::string& subPath, const std::string& end) {
    RozUviDuzure::sharedInstance()->sendEventWithType(
        TrackingEventKindContent, RozUviDuzure::webTrendPathMainPath(kMainPath, subPath, end), kTitle, kApplet);
}

}  // namespace

AIInformationViewController::AIInformationViewController() : AIAppletBaseViewController("AIInformationViewController") {}

void AIInformationViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    b.outlet("settingsTableView", settingsTableView_);
    b.outlet("settingsFooterLabel", settingsFooterLabel_);
}

void AIInformationViewController::viewDidLoad() {
    setNavigationIdent(std::string(kNavigationIdent));
    // Emptied first, so loading the view again does not list the sections twice.
    settingKeys_.clear();
    settingsDict_.clear();
    for (const auto& section : sectionKeys()) {
        std::vector<std::string> rows;
        for (const char* row : section.rows) rows.push_back(localized(row));
        // A section without rows is left out, header included.
        if (rows.empty()) continue;
        settingKeys_.push_back(localized(section.title));
        // The rows are filed under the translated section title, so two sections with the same
        // title would overwrite each other. The vector keeps the order, which the lookup by title
        // does not need to give.
        settingsDict_[settingKeys_.back()] = std::move(rows);
    }
    auto item = navigationItem();
    item->setLeftBarButtonItem(closeBarButtonItem());
    item->setTitleView(titleLabelWithText(localized("InformationTitleKey")));
    if (settingsTableView_) {
        settingsTableView_->setBackgroundColor(gfx::Color::clear());
        // Both table roles are given as shared pointers to this same screen, obtained from the
        // shared controller since a bare this cannot supply them.
        auto self = std::dynamic_pointer_cast<AIInformationViewController>(sharedController());
        settingsTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        settingsTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    if (settingsFooterLabel_) settingsFooterLabel_->setText(localized("InformationFooterKey"));
    setupLanguageSelection();
    AIAppletBaseViewController::viewDidLoad();
}

// Builds two parallel lists: the name at an index belongs to the code at that index. The choice to
// follow the phone's own setting is appended to both, so a change to one list must be made to the
// other as well.
void AIInformationViewController::setupLanguageSelection() {
    auto data = BizLocalizedData::sharedInstance();
    languageStrings_ = data->allowedLanguageStrings();
    languageStrings_.push_back(localized("AISettingsUseiPhoneSettingsKey"));
    languageCodes_ = data->allowedLanguageCodes();
    languageCodes_.push_back(kSystemLanguageCode);
}

void AIInformationViewController::viewWillAppear(bool animated) {
    // Comes before the reload, so the profile row is drawn after an abandoned new owner has been
    // deleted.
    forgetUnsavedOwner();
    // A changed profile name or language shows at once.
    if (settingsTableView_)
        if (auto selected = settingsTableView_->indexPathForSelectedRow())
            settingsTableView_->reloadRowsAtIndexPaths({*selected}, ui::TableViewRowAnimation::None);
    AIAppletBaseViewController::viewWillAppear(animated);
}

// The row stays selected until the screen is fully back, which shows the user where they came from
// and lets viewWillAppear find the row to reload.
void AIInformationViewController::viewDidAppear(bool animated) {
    if (settingsTableView_)
        if (auto selected = settingsTableView_->indexPathForSelectedRow())
            settingsTableView_->deselectRowAtIndexPath(*selected, true);
    AIAppletBaseViewController::viewDidAppear(animated);
}

// Compares against freshly translated titles and takes the first match, so no two rows may share a
// title. An unknown title gives an empty key, which no row has.
std::string AIInformationViewController::rowKeyForTitle(const std::string& title) {
    for (const auto& section : sectionKeys())
        for (const char* row : section.rows)
            if (localized(row) == title) return row;
    return {};
}

// With a bundle version of 3.1 and a build number of 207 this gives "3.1 (BN207)".
std::string AIInformationViewController::versionText() {
    return core::format("%@ (BN%@)", infoText("CFBundleVersion"), infoText("CFBuildNumber"));
}

// Finds the current code and returns the name at the same index. Empty when no language is set or
// its code is not listed.
std::string AIInformationViewController::currentLanguageName() const {
    const auto& current = RMLocalizationSystem::sharedLocalSystem()->getCurrentLanguage();
    if (!current) return {};
    // Bounded by both lists, so a difference in length cannot lead past the end of the shorter
    // one.
    for (std::size_t i = 0; i < languageCodes_.size() && i < languageStrings_.size(); ++i)
        if (languageCodes_[i] == *current) return languageStrings_[i];
    return {};
}

// The version and Facebook rows have both flags off, as neither opens a screen from here. Rows
// without a case of their own get no detail text, and an empty key switches the last flag off.
AIInformationViewController::RowLook AIInformationViewController::lookOfRow(const std::string& rowKey) const {
    if (rowKey == kVersionRow) return {versionText(), false, false};
    if (rowKey == kFacebookRow) return {"", false, false};
    if (rowKey == kProfileRow) {
        auto owner = BizPerson::owner();
        // Before a profile exists the detail is empty, but the row can still be opened to create
        // one.
        return {owner ? owner->fullName() : std::string(), true, true};
    }
    if (rowKey == kLanguageRow) return {currentLanguageName(), true, true};
    return {"", true, !rowKey.empty()};
}

const std::vector<std::string>& AIInformationViewController::rowsOf(std::size_t section) const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::vector<std::string> none;
    if (section >= settingKeys_.size()) return none;
    auto found = settingsDict_.find(settingKeys_[section]);
    return found == settingsDict_.end() ? none : found->second;
}

std::size_t AIInformationViewController::numberOfSectionsInTableView(ui::TableView&) { return settingKeys_.size(); }

std::size_t AIInformationViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    return rowsOf(section).size();
}

std::optional<double> AIInformationViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) {
    return SettingsTableLook::kRowHeight;
}

std::optional<double> AIInformationViewController::tableViewHeightForHeaderInSection(ui::TableView&, std::size_t) {
    return SettingsTableLook::kHeaderHeight;
}

std::shared_ptr<ui::View> AIInformationViewController::tableViewViewForHeaderInSection(ui::TableView&,
                                                                                      std::size_t section) {
    // A section out of range gets a header without text.
    return SettingsTableLook::headerView(section < settingKeys_.size() ? settingKeys_[section] : std::string());
}

std::shared_ptr<ui::TableViewCell> AIInformationViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                              ui::IndexPath indexPath) {
    auto cell = SettingsTableLook::dequeueCell(table);
    SettingsTableLook::styleCell(*cell);
    const auto& rows = rowsOf(indexPath.section);
    // A row out of range becomes an empty title, then an empty key, and so a plain cell.
    const std::string title = indexPath.row < rows.size() ? rows[indexPath.row] : std::string();
    // Reset first: a reused row keeps nothing of the row it showed before.
    cell->textLabel()->setText(title);
    if (cell->detailTextLabel()) cell->detailTextLabel()->setText("");
    cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
    cell->setAccessoryView(nullptr);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setSelectedBackgroundView(nullptr);
    if (cell->imageView()) cell->imageView()->setImage(nullptr);
    // The table has a single Facebook button. It is taken away only if this very cell holds it, so
    // drawing another row does not pull it out of its own.
    if (facebookLoginButton_ && facebookLoginButton_->superview() == cell) facebookLoginButton_->removeFromSuperview();

    const std::string key = rowKeyForTitle(title);
    const RowLook look = lookOfRow(key);
    // The look is applied after the reset, so a row sets only what it needs.
    if (cell->detailTextLabel()) cell->detailTextLabel()->setText(look.detail);
    if (key == kFacebookRow) placeFacebookButton(*cell);
    if (look.selectable) {
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Blue);
        cell->setSelectedBackgroundView(SettingsTableLook::selectedBackground(indexPath.row, rows.size()));
    }
    if (look.disclosure) cell->setAccessoryView(SettingsTableLook::disclosureAccessory());
    return cell;
}

// Creates the button on first use and later moves the same one into whichever cell shows the
// Facebook row.
void AIInformationViewController::placeFacebookButton(ui::TableViewCell& cell) {
    if (!facebookLoginButton_) {
        // The result is not used; the call makes sure that the shared object exists before the
        // button is created.
        BizMessageFacebook::sharedInstance();
        facebookLoginButton_ = FacebookLoginButton::create();
        facebookLoginButton_->setStyle(0);
    }
    // At (215, 8), unless the row is too narrow for the button there: then it keeps the row's
    // right margin, as the disclosure marks do.
    const gfx::Size size = facebookLoginButton_->frame().size;
    // A cell that has not been laid out may still have no width; 300 is then assumed.
    const double rowWidth = cell.bounds().width() > 0 ? cell.bounds().width() : 300;
    // In a row 300 wide, a button 70 wide could start at 220 and so stays at 215, while one 100
    // wide moves left to 190.
    const double x = std::min(215.0, rowWidth - kFacebookButtonMargin - size.width);
    facebookLoginButton_->setFrame(gfx::Rect(x, 8, size.width, size.height));
    // Lets the left gap take up a change of width, so the distance to the right edge stays.
    facebookLoginButton_->setAutoresizingMask(ui::FlexibleLeftMargin);
    // Added only when it is not already in this cell, as on a reload that reuses it.
    if (facebookLoginButton_->superview().get() != &cell) cell.addSubview(facebookLoginButton_);
}

// Rows without a branch, version and Facebook, do nothing when tapped. The page view is recorded
// before the screen is pushed.
void AIInformationViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    const std::string key = rowKeyAt(indexPath);
    if (key == kProfileRow) openProfile();
    else if (key == kSupportRow) writeToSupport();
    else if (key == kMoreAppsRow) startMoreApps();
    else if (key == kTermsRow) {
        recordPageView(std::string(kSettingsPath) + "/TermsAndPrivacy", "");
        push(std::make_shared<TermsAndPrivacyViewController>());
    } else if (key == kBalanceRow) openQuickBalance();
    else if (key == kSMSServicesRow) {
        recordPageView(std::string(kSettingsPath) + "/SMS-tjenester", "");
        push(std::make_shared<AISMSSubMenuViewController>());
    } else if (key == kLanguageRow) {
        recordPageView(std::string(kSettingsPath) + "/Sprak", "");
        push(std::make_shared<AILanguageSelectViewController>());
    }
}

void AIInformationViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
    auto navigation = navigationController();
    // Outside a navigation stack the request is dropped without a message.
    if (!screen || !navigation) return;
    // A base stack hands its path on, which the pushed screens' tracking reads.
    if (auto base = std::dynamic_pointer_cast<AIBaseNavigationController>(navigation)) base->pushViewController(screen, true);
    else navigation->pushViewController(screen, true);
}

// Edits the existing owner, or creates one at once and marks it as owner before the user has
// entered anything. The new one is remembered so that forgetUnsavedOwner can remove it if the user
// leaves without saving.
void AIInformationViewController::openProfile() {
    recordPageView(kSettingsPath, "/DinProfil/");
    auto editor = std::make_shared<AIPersonEditViewController>();
    if (auto owner = BizPerson::owner()) {
        editor->setPerson(owner);
        editor->setEditStyle(AIPersonEditStyleOwnProfile);
    } else {
        newOwner_ = BizPerson::person();
        newOwner_->setIsOwner(true);
        editor->setPerson(newOwner_);
        editor->setEditStyle(AIPersonEditStyleFirstOwnProfile);
    }
    push(editor);
}

void AIInformationViewController::forgetUnsavedOwner() {
    // Taking the pointer out also clears the member, so each new owner is judged once and later
    // appearances find nothing to do.
    auto owner = std::exchange(newOwner_, nullptr);
    // The editor saves what it keeps; an owner still only inserted was left without saving.
    if (!owner || !owner->isInserted() || owner->isDeleted()) return;
    if (auto context = owner->managedObjectContext()) context->deleteObject(owner);
}

// The page view is counted even when no composer can be had, in which case nothing opens.
void AIInformationViewController::writeToSupport() {
    recordPageView(kSettingsPath, "/MailSupport/");
    auto composer = BizMessageMail::sharedInstance()->mailComposeViewController();
    if (!composer) return;
    composer->setSubject(core::format("%@ %@", localized("InformationSubjectAppSupport"), infoText("CFBundleVersion")));
    composer->setToRecipients({BizSettings::stringForKey("SupportMailAddress")});
    // This screen hears the result first and passes it on, which lets it record a sent mail.
    composer->setMailComposeDelegate(std::dynamic_pointer_cast<messaging::MailComposeViewControllerDelegate>(sharedController()));
    if (auto navigation = navigationController()) navigation->presentModalViewController(composer, true);
}

void AIInformationViewController::mailComposeControllerDidFinishWithResult(messaging::MailComposeViewController& controller,
                                                                         messaging::MailComposeResult result,
                                                                         const std::optional<core::Error>& error) {
    // Read before the mail sender dismisses the composer (the screen then shows again).
    auto navigation = navigationController();
    // Compared by address: only the composer this navigation stack is presenting counts.
    const bool presented = navigation && navigation->presentedViewController().get() == &controller;
    // The dismissal can bring viewDidAppear, which clears the selection; afterwards the row could
    // no longer be told.
    const bool fromSupportRow = selectedRowKey() == kSupportRow;
    // Holds the screen through the dismissal, as code after that call still runs on it.
    auto keep = sharedController();
    BizMessageMail::sharedInstance()->mailComposeControllerDidFinishWithResult(controller, result, error);
    // Only a mail that was really sent is recorded; a cancelled, saved or failed one leaves no
    // trace here.
    if (presented && fromSupportRow && result == messaging::MailComposeResult::Sent)
        recordPageView(kSettingsPath, "/MailSupport/MailSendt/");
}

// An index outside the table gives an empty key, which callers treat as no row.
std::string AIInformationViewController::rowKeyAt(ui::IndexPath indexPath) const {
    const auto& rows = rowsOf(indexPath.section);
    return indexPath.row < rows.size() ? rowKeyForTitle(rows[indexPath.row]) : std::string();
}

// Empty without a table or a selection, so a comparison with a row key simply fails.
std::string AIInformationViewController::selectedRowKey() const {
    auto selected = settingsTableView_ ? settingsTableView_->indexPathForSelectedRow() : std::nullopt;
    return selected ? rowKeyAt(*selected) : std::string();
}

// With a token that can be reloaded this opens the quick-balance settings. Without one there is
// nothing to set, so it resets the two flags and closes the settings, leaving activation to the
// menu.
void AIInformationViewController::openQuickBalance() {
    auto service = BizBalanceInApp::sharedInstance();
    if (!service->canReloadTokenFromKeystore()) {
        // Back on the menu, the activation is offered again.
        service->setHasShownPopupThisInstance(false);
        // Both flags are set before closing, so they are in place when the menu shows again.
        service->setOptOut(false);
        closeApplet();
        return;
    }
    recordPageView(std::string(kSettingsPath) + "/Saldo", "");
    // The screen is created by class name through the registry. A name it cannot create, or an
    // object that is no view controller, ends as null and is only logged.
    auto screen = std::dynamic_pointer_cast<ui::ViewController>(ui::ClassRegistry::shared().create(kBalanceInAppMenuClass));
    if (!screen) {
        core::Log::write("AIInformationViewController: no quick-balance settings screen");
        return;
    }
    push(screen);
}

// Starts the sign-in on this screen's own navigation stack.
void AIInformationViewController::shouldActivateBalanceInApp() {
    BizBalanceInApp::sharedInstance()->signIntoTUVBalanceService(navigationController());
}

void AIInformationViewController::startMoreApps() {
    // Counted by the usage tracker and not by recordPageView as most other rows are.
    UsageTracker::sharedInstance()->didStartMoreApps();
    push(std::make_shared<MoreAppsViewcontroller>());
}
