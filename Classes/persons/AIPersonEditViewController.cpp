/*
 * Edits one person through a table of text fields. The typed text stays in the cells until saving
 * or exporting passes isInputAcceptable; copyFieldsIntoPerson then writes it to the person and
 * saves the data context. The cell cache cells_ is the shared state: cellForField fills it on
 * demand, and the table, the typing filters, the checks and the copying read it. setUpTracking
 * must run before the button handlers, because they reuse its paths. Removal takes two steps, an
 * alert and then its answer.
 */
#include "persons/AIPersonEditViewController.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APCoreData.h"
#include "VuzoRed/RozUviDuzure.h"
#include "core/Format.h"
#include "core/Trimming.h"
#include "gfx/Font.h"
#include "persons/BizAddressBook.h"
#include "persons/BizMessageFacebook.h"
#include "persons/BizPerson.h"
#include "persons/PersonEditFieldFilter.h"
#include "persons/PersonTrackingPath.h"
#include "shell/BizMessageMail.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

namespace {

// showSpinner finds its spinner again by this tag, so no other subview of those buttons may carry
// it.
constexpr int kSpinnerTag = 10;

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key);
}

struct FieldInfo {
    const char* key;
    ui::KeyboardType keyboard;
};

// The return after the switch serves values outside the enumeration. A new field needs a case here
// as well as in attribute and setAttribute.
FieldInfo fieldInfo(AIPersonEditViewController::Field field) {
    using F = AIPersonEditViewController::Field;
    switch (field) {
        case F::FirstName: return {"PersonEditFirstNameKey", ui::KeyboardType::Default};
        case F::LastName: return {"PersonEditLastNameKey", ui::KeyboardType::Default};
        case F::SmsNickName: return {"PersonEditSMSNickNameKey", ui::KeyboardType::Default};
        case F::Email: return {"PersonEditEmailKey", ui::KeyboardType::EmailAddress};
        case F::Phone: return {"PersonEditPhoneKey", ui::KeyboardType::NumbersAndPunctuation};
    }
    return {"", ui::KeyboardType::Default};
}

// The reading half of a pair with setAttribute. A field handled in just one of them would either
// show up empty or lose the typed text on saving.
std::optional<std::string> attribute(const APPerson& person, AIPersonEditViewController::Field field) {
    using F = AIPersonEditViewController::Field;
    switch (field) {
        case F::FirstName: return person.firstName();
        case F::LastName: return person.lastName();
        case F::SmsNickName: return person.nickName();
        case F::Email: return person.emailAddress();
        case F::Phone: return person.phoneNumber();
    }
    return std::nullopt;
}

void setAttribute(APPerson& person, AIPersonEditViewController::Field field, const std::string& text) {
    using F = AIPersonEditViewController::Field;
    switch (field) {
        case F::FirstName: person.setFirstName(text); break;
        case F::LastName: person.setLastName(text); break;
        case F::SmsNickName: person.setNickName(text); break;
        case F::Email: person.setEmailAddress(text); break;
        case F::Phone: person.setPhoneNumber(text); break;
    }
}

// What one AIPersonRequiredInput value demands, with the alert texts for a failure. An empty field
// list without the account number demands nothing.
struct RequiredInput {
    std::vector<AIPersonEditViewController::Field> fields;
    bool needsAccountNumber = false;
    const char* titleKey = "";
    const char* textKey = "";
};

// AIPersonRequiredInputNone and unknown values both reach the default case, so they let any input
// through.
RequiredInput requiredInputFor(int value) {
    using F = AIPersonEditViewController::Field;
    switch (value) {
        case AIPersonRequiredInputAll:
            return {{F::FirstName, F::LastName, F::SmsNickName, F::Email, F::Phone}, true, "AccountSaveErrorAllTitle",
                    "AccountSaveErrorAllText"};
        case AIPersonRequiredInputSmsNickNameAndFirstName:
            return {{F::SmsNickName, F::FirstName}, false, "AccountSaveErrorSmsAndFirstNameTitle",
                    "AccountSaveErrorSmsAndFirstNameText"};
        case AIPersonRequiredInputFirstName:
            return {{F::FirstName}, false, "AccountSaveErrorFirstNameTitle", "AccountSaveErrorFirstNameText"};
        case AIPersonRequiredInputFullName:
            return {{F::FirstName, F::LastName}, false, "AccountSaveErrorFullNameTitle", "AccountSaveErrorFullNameText"};
        default: return {};
    }
}

}  // namespace

AIPersonEditViewController::AIPersonEditViewController() : AIBaseViewController("AIPersonEditViewController") {}

AIPersonEditViewController::~AIPersonEditViewController() {
    // A late Facebook answer must reach nobody.
    auto facebook = BizMessageFacebook::currentInstance();
    // A weak reference to this object no longer locks while it is being destroyed, so an empty
    // delegate may be this editor's own and is cleared too. Another live delegate is left alone.
    if (facebook && (!facebook->delegate() || facebook->delegate().get() == this)) {
        facebook->setDelegate({});
        facebook->setDoSync(false);
    }
}

void AIPersonEditViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("personTableView", personTableView_);
    b.outlet("removePersonButton", removePersonButton_);
    b.outlet("exportAddressbookButton", exportAddressbookButton_);
    b.outlet("savePersonButton", savePersonButton_);
    b.outlet("bannerHeaderLabel", bannerHeaderLabel_);
    b.outlet("bannerDescriptionLabel", bannerDescriptionLabel_);
    b.action("didPressSaveButton", *this, &AIPersonEditViewController::didPressSaveButton);
    b.action("didPressRemovePersonButton", *this, &AIPersonEditViewController::didPressRemovePersonButton);
    b.action("didPressExportAddressbookButton", *this, &AIPersonEditViewController::didPressExportAddressbookButton);
    b.action("didPressSyncFacebookButton", *this, &AIPersonEditViewController::didPressSyncFacebookButton);
    b.action("didPressAbortButton", *this, &AIPersonEditViewController::didPressAbortButton);
}

void AIPersonEditViewController::viewDidLoad() {
    if (personTableView_) {
        personTableView_->setBackgroundColor(gfx::Color::clear());
        auto self = std::dynamic_pointer_cast<AIPersonEditViewController>(sharedController());
        personTableView_->setDataSource(self);
        personTableView_->setDelegate(self);
    }
    if (removePersonButton_) removePersonButton_->setTitle(localized("PersonEditButtomRemoveKey"));
    if (exportAddressbookButton_) exportAddressbookButton_->setTitle(localized("PersonEditButtonSaveKey"));
    if (savePersonButton_) savePersonButton_->setTitle(localized("CommonSaveKey"));
    setUpTracking();
    AIBaseViewController::viewDidLoad();
}

// The first name wins: once trackPage_ holds text, later calls change nothing.
void AIPersonEditViewController::setTrackPageName(const std::string& page) {
    if (trackPage_.empty()) trackPage_ = page;
}

// Derives the tracking names from the navigation path that led here. The last part is tested
// first, so a settings screen wins over the path length. Otherwise a path of four parts gives
// "/VurIrorevuze/Personer" with "/LeggTilPerson", which replaces the sub path chosen from the
// owner. Other lengths leave trackMainPath_ as it was, and saving, aborting and exporting send no
// event while it is empty.
void AIPersonEditViewController::setUpTracking() {
    auto owner = BizPerson::owner();
    // Without the test for an owner, a missing owner and a missing person would compare equal and
    // count as the user's own profile.
    trackSubPath_ = owner && owner == person_ ? "/DinProfil" : "/RedigerPerson";
    trackPage_ = "Rediger";
    const auto parts = PersonTrackingPath::components(navigationPath());
    const std::string last = parts.empty() ? "" : parts.back();
    if (last == "SMSBankSettingsController" || last == "Informasjon") {
        trackMainPath_ = "/Startside/Innstillinger";
        trackAppletName_ = "Startside";
        trackPage_ = "Innstillinger";
    } else if (parts.size() == 5) {
        const std::string prefix = PersonTrackingPath::settlementPrefix(parts, trackPage_);
        std::string middle;
        if (last == "SettlementPersonViewController") middle = "/Personer/Person";
        if (last == "SettlementListViewControllerNew") middle = "/Personer/LeggTilPerson";
        if (!middle.empty()) setTrackPageName("Personer");
        trackMainPath_ = prefix + middle;
        trackAppletName_ = "VurIrorevuze";
    } else if (parts.size() == 4) {
        trackMainPath_ = "/VurIrorevuze/Personer";
        trackSubPath_ = "/LeggTilPerson";
        trackAppletName_ = "VurIrorevuze";
    }
    track(1, "/");
}

// Callers choose just the kind and the path ending; the rest comes from the members as
// setUpTracking left them.
void AIPersonEditViewController::track(int kind, const std::string& end) {
    RozUviDuzure::sharedInstance()->sendEventWithType(
        kind, RozUviDuzure::webTrendPathMainPath(trackMainPath_, trackSubPath_, end), trackPage_, trackAppletName_);
}

// True when another screen is at the bottom of the navigation stack. With a list below the editor
// it is true; with the editor itself as root, with an empty stack or without a navigation
// controller it is false. setUpStyle picks the left button by it, and close picks between popping
// and dismissing.
bool AIPersonEditViewController::isPushed() const {
    auto navigation = navigationController();
    return navigation && !navigation->viewControllers().empty() && navigation->viewControllers().front().get() != this;
}

// Compares the class name of the stack's root screen as text, so renaming that class changes what
// removePerson does: taking the person out of one settlement, or deleting the person.
bool AIPersonEditViewController::isInsideSettlementApplet() const {
    auto navigation = navigationController();
    return navigation && !navigation->viewControllers().empty() &&
           navigation->viewControllers().front()->className() == kSettlementListClass;
}

// Runs at each appearance. The reload does not lose typed text, because the rows come from the
// cells kept in cells_.
void AIPersonEditViewController::viewWillAppear(bool animated) {
    AIBaseViewController::viewWillAppear(animated);
    setUpStyle();
    if (personTableView_) personTableView_->reloadData();
}

void AIPersonEditViewController::setUpStyle() {
    // The style indexes the four arrays below, so this check keeps the lookups in bounds. Their
    // entries follow the order of AIPersonEditStyle: style 2 picks
    // "PersonEditViewControllerYourProfileNew" and "PersonEditTitleOwnerKey". A new style needs an
    // entry in each array, a case in the switch and a higher limit here.
    if (editStyle_ < 0 || editStyle_ > 3) return;
    static const char* const kIdents[] = {"PersonEditViewControllerPersonNew", "PersonEditViewControllerPersonEdit",
                                          "PersonEditViewControllerYourProfileNew",
                                          "PersonEditViewControllerYourProfileEdit"};
    static const char* const kTitles[] = {"PersonEditTitleNewKey", "PersonEditTitleKey", "PersonEditTitleOwnerKey",
                                          "PersonEditTitleOwnerKey"};
    static const char* const kBanners[] = {"PersonEditBannerTitleNewKey", "PersonEditBannerTitleKey",
                                           "PersonEditBannerTitleNewSelfKey", "PersonEditBannerTitleSelfKey"};
    static const char* const kDescriptions[] = {"PersonEditDesciptionTitleNewKey", "PersonEditDesciptionTitleKey",
                                                "PersonEditDesciptionTitleNewSelfKey",
                                                "PersonEditDesciptionTitleSelfKey"};
    const bool pushed = isPushed();
    auto navigation = navigationController();
    setNavigationIdent(std::string(kIdents[editStyle_]));
    if (editStyle_ != AIPersonEditStyleFirstOwnProfile && navigation && !navigation->navigationBar()->backgroundImage())
        navigation->navigationBar()->setBackgroundImage(ui::NamedImages::image("navigationbar.png"));

    auto item = navigationItem();
    // Built when called, so a pushed editor with a back button does not create it. The button
    // leads to didPressCloseButton, and so bypasses the "/Avbryt/" event that didPressAbortButton
    // sends.
    auto abort = [this] {
        auto button = barButtonItemWithTitle(localized("CommonAbortKey"), ui::NamedImages::image("btn_blank.png"),
                                             weakAction(&AIBaseViewController::didPressCloseButton), true);
        if (auto shown = buttonOfItem(*button)) {
            shown->setTitleColor(gfx::Color(0.4, 0.4, 0.4, 1));
            shown->setTitleColor(gfx::Color::white(), ui::ControlStateHighlighted);
            shown->setTitleShadowColor(gfx::Color(1, 1, 1, 0.7));
            shown->setTitleShadowColor(gfx::Color(0, 0, 0, 0.7), ui::ControlStateHighlighted);
        }
        return button;
    };
    // Changes just the horizontal placement. Both layouts used below end at the same right edge,
    // 10 + 300 = 310 and 165 + 145 = 310; the narrow one goes with the edit style, which shows the
    // other two buttons.
    auto setSave = [this](double x, double width) {
        if (!savePersonButton_) return;
        auto frame = savePersonButton_->frame();
        savePersonButton_->setFrame(gfx::Rect(x, frame.origin.y, width, frame.size.height));
    };
    auto hideButtons = [this](bool exportHidden, bool removeHidden) {
        if (exportAddressbookButton_) exportAddressbookButton_->setHidden(exportHidden);
        if (removePersonButton_) removePersonButton_->setHidden(removeHidden);
    };
    const std::string title = localized(kTitles[editStyle_]);
    switch (editStyle_) {
        case AIPersonEditStyleNewPerson:
            item->setLeftBarButtonItem(pushed ? backBarButtonItem() : abort());
            // A pushed editor keeps the button visibility and the width it already has.
            if (!pushed) {
                hideButtons(true, true);
                setSave(10, 300);
            }
            break;
        case AIPersonEditStyleEditPerson:
            item->setLeftBarButtonItem(pushed ? backBarButtonItem() : abort());
            hideButtons(false, false);
            setSave(165, 145);
            break;
        case AIPersonEditStyleFirstOwnProfile:
            if (pushed) item->setLeftBarButtonItem(backBarButtonItem());
            else item->setLeftBarButtonItem(nullptr);
            hideButtons(true, true);
            setSave(10, 300);
            break;
        case AIPersonEditStyleOwnProfile:
            item->setLeftBarButtonItem(pushed ? backBarButtonItem() : nullptr);
            // The address book button appears just when the editor was pushed; removal stays
            // hidden for the user's own profile.
            hideButtons(!pushed, true);
            setSave(10, 300);
            break;
    }
    item->setTitleView(titleLabelWithText(title));
    setTitle(title);
    if (bannerHeaderLabel_) {
        // The edit banner is a format string that takes the person's full name, or an empty text
        // without a person. The other banners are shown as they are, without formatting.
        bannerHeaderLabel_->setText(editStyle_ == AIPersonEditStyleEditPerson
                                        ? core::format(localized(kBanners[editStyle_]), person_ ? person_->fullName() : "")
                                        : localized(kBanners[editStyle_]));
    }
    if (bannerDescriptionLabel_) bannerDescriptionLabel_->setText(localized(kDescriptions[editStyle_]));
}

// The order here is the row order, and the table's row count and cells both follow it. The user's
// own profile has no row for the SMS nickname.
std::vector<AIPersonEditViewController::Field> AIPersonEditViewController::fields() const {
    if (isYourProfile()) return {Field::FirstName, Field::LastName, Field::Email, Field::Phone};
    return {Field::FirstName, Field::LastName, Field::SmsNickName, Field::Email, Field::Phone};
}

// Returns the cached cell or builds and caches one. The person's value is read just once, when the
// cell is built, so person_ has to be set before the first request; a later change of person does
// not reach existing cells. A cell that fails to load gives null and is not cached, so the next
// request tries again.
std::shared_ptr<AITextFieldCell> AIPersonEditViewController::cellForField(Field field) {
    for (const auto& [shown, cell] : cells_)
        if (shown == field) return cell;
    auto cell = AITextFieldCell::loadFromInterface();
    if (!cell) return nullptr;
    const auto info = fieldInfo(field);
    auto bold = gfx::Font::named("Arial-BoldMT", 12).value_or(gfx::Font::boldSystemFont(12));
    if (auto label = cell->descriptionLabel()) {
        label->setText(localized(info.key));
        label->setTextColor(gfx::Color(0.2, 0.2, 0.2, 1));
        label->setFont(bold);
        auto frame = label->frame();
        label->setFrame(gfx::Rect(frame.origin.x, frame.origin.y, 84, frame.size.height));
    }
    if (auto text = cell->editTextField()) {
        text->setFont(bold);
        text->setKeyboardType(info.keyboard);
        if (field == Field::Email) {
            text->traits().autocapitalizationType = ui::AutocapitalizationType::None;
            text->traits().autocorrectionType = ui::AutocorrectionType::No;
        }
        if (field == Field::Phone) text->traits().autocapitalizationType = ui::AutocapitalizationType::None;
        // A missing person and an unset attribute both show as empty text.
        text->setText(person_ ? attribute(*person_, field).value_or("") : "");
        text->setDelegate(std::dynamic_pointer_cast<ui::TextFieldDelegate>(sharedController()));
    }
    cells_.emplace_back(field, cell);
    return cell;
}

std::size_t AIPersonEditViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) {
    return fields().size();
}

std::shared_ptr<ui::TableViewCell> AIPersonEditViewController::tableViewCellForRowAtIndexPath(ui::TableView&,
                                                                                             ui::IndexPath indexPath) {
    const auto shown = fields();
    // A row beyond the fields gets a blank cell, so the table is not handed null.
    if (indexPath.row >= shown.size()) return std::make_shared<ui::TableViewCell>();
    auto cell = cellForField(shown[indexPath.row]);
    return cell ? std::static_pointer_cast<ui::TableViewCell>(cell) : std::make_shared<ui::TableViewCell>();
}

// Finds which field is being typed in by comparing addresses with the cached cells. Email and
// phone edits go to their filters together with the text before the change; names, the SMS
// nickname and unknown text fields accept any edit.
bool AIPersonEditViewController::textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field,
                                                                                        core::Range range,
                                                                                        const std::string& replacement) {
    for (const auto& [kind, cell] : cells_) {
        if (cell->editTextField().get() != &field) continue;
        if (kind == Field::Email) return PersonEditFieldFilter::shouldChangeEmail(field.text(), range, replacement);
        if (kind == Field::Phone) return PersonEditFieldFilter::shouldChangePhone(field.text(), range, replacement);
    }
    return true;
}

void AIPersonEditViewController::textFieldDidBeginEditing(ui::TextField& field) {
    if (!personTableView_) return;
    // The larger bottom inset comes before the scrolling, since it gives the last rows room to
    // move up to the middle. textFieldShouldReturn takes it away again.
    personTableView_->setContentInset(gfx::EdgeInsets{6, 0, 220, 0});
    personTableView_->setScrollIndicatorInsets(gfx::EdgeInsets{0, 0, 215, 0});
    const auto shown = fields();
    for (std::size_t row = 0; row < shown.size(); ++row) {
        auto cell = cellForField(shown[row]);
        if (cell && cell->editTextField().get() == &field)
            personTableView_->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Middle, false);
    }
}

bool AIPersonEditViewController::textFieldShouldReturn(ui::TextField& field) {
    if (personTableView_) {
        personTableView_->setContentInset(gfx::EdgeInsets{6, 0, 0, 0});
        personTableView_->setScrollIndicatorInsets(gfx::EdgeInsets{});
    }
    field.resignFirstResponder();
    return true;
}

// A text of nothing but white space counts as missing. An email must also be valid, and it is
// checked as typed, not trimmed. Asking for a field without a row, such as the SMS nickname in the
// user's own profile, builds a hidden cell, so the person's stored value is what gets judged.
bool AIPersonEditViewController::sufficient(Field field) {
    auto cell = cellForField(field);
    const std::string text = cell && cell->editTextField() ? cell->editTextField()->text() : "";
    if (core::trimWhitespaceAndNewlines(text).empty()) return false;
    return field != Field::Email || BizMessageMail::isValidEmailAddress(text);
}

// Checks the demanded fields and shows one alert for the whole set, not one for each field. With
// AIPersonRequiredInputFullName, a first name "Ann" and a blank last name raise the full name
// alert; with AIPersonRequiredInputNone the loop has nothing to check and the result is true.
bool AIPersonEditViewController::didUserInputRequiredInputs() {
    const auto required = requiredInputFor(requiredInput_);
    bool filled = true;
    // sufficient stands on the left so that it runs for each field even after a failure; the other
    // way round, the && would skip it.
    for (auto field : required.fields) filled = sufficient(field) && filled;
    // The account number has no row, so it is never filled.
    if (required.needsAccountNumber) filled = false;
    if (filled) return true;
    lastAlert_ = std::make_shared<ui::AlertView>(localized(required.titleKey), localized(required.textKey),
                                                 std::weak_ptr<ui::AlertViewDelegate>(), localized("OK"),
                                                 std::vector<std::string>{});
    lastAlert_->show();
    return false;
}

// Writes the cells that exist, so a field whose row was never built keeps its stored value. Text
// is copied untrimmed, and a cleared field is stored as empty text. Without a person nothing is
// written or saved.
void AIPersonEditViewController::copyFieldsIntoPerson() {
    if (!person_) return;
    for (const auto& [field, cell] : cells_)
        if (cell->editTextField()) setAttribute(*person_, field, cell->editTextField()->text());
    APCoreData::sharedInstance()->saveDataContext();
}

bool AIPersonEditViewController::isInputAcceptable() {
    bool invalidEmail = false;
    for (const auto& [field, cell] : cells_) {
        if (field != Field::Email || !cell->editTextField()) continue;
        const auto& text = cell->editTextField()->text();
        // An empty email is fine here, since whether one is demanded is up to
        // didUserInputRequiredInputs; a non-empty one has to be valid.
        invalidEmail = !core::trimWhitespaceAndNewlines(text).empty() && !BizMessageMail::isValidEmailAddress(text);
    }
    // The required inputs are checked first, so their alert appears even when the email is invalid
    // too.
    return didUserInputRequiredInputs() && !invalidEmail;
}

void AIPersonEditViewController::didPressSaveButton(ui::InterfaceObject&) {
    if (!isInputAcceptable()) return;
    if (!trackMainPath_.empty()) track(0, "/Lagre/");
    copyFieldsIntoPerson();
    // Holds the editor alive to the end of the method, because the delegate or the closing may
    // drop the last other reference to it. The delegate is told after the copying, so it sees the
    // new values.
    auto keep = sharedController();
    if (auto told = delegate()) told->didFinishEditingPerson(person_);
    close();
}

// Undoes whichever way the editor was shown: popped when another screen lies below it, dismissed
// through the navigation controller when it is the root, closed by the base delegate when there is
// no navigation controller, and otherwise dismissed by itself. isPushed is true just with a
// navigation controller, so the first branch needs no null test.
void AIPersonEditViewController::close() {
    auto navigation = navigationController();
    if (isPushed()) {
        navigation->popViewControllerAnimated(true);
    } else if (navigation) {
        navigation->dismissModalViewControllerAnimated(true);
    } else if (auto base = baseDelegate()) {
        base->closeView();
    } else {
        dismissModalViewControllerAnimated(true);
    }
}

// The delegate hears of the abort before the base class closes the screen. The local pointer keeps
// this object alive in between.
void AIPersonEditViewController::didPressCloseButton(ui::InterfaceObject& sender) {
    auto keep = sharedController();
    if (auto told = delegate()) told->didAbortEditingPerson(person_);
    AIBaseViewController::didPressCloseButton(sender);
}

void AIPersonEditViewController::didPressAbortButton(ui::InterfaceObject& sender) {
    if (!trackMainPath_.empty()) track(1, "/Avbryt/");
    didPressCloseButton(sender);
}

// Removes nothing yet: alertViewClickedButtonAtIndex does that once the user confirms. The message
// differs inside the settlement applet because removal there touches just one settlement.
void AIPersonEditViewController::didPressRemovePersonButton(ui::InterfaceObject&) {
    removeAlert_ = std::make_shared<ui::AlertView>(
        localized("PersonRemoveAlertTitleKey"),
        localized(isInsideSettlementApplet() ? "PersonRemoveAlertEventMessageKey" : "PersonRemoveAlertMessageKey"),
        std::dynamic_pointer_cast<ui::AlertViewDelegate>(sharedController()), localized("PersonRemoveAlertCancelKey"),
        std::vector<std::string>{localized("PersonRemoveAlertConfirmKey")});
    removeAlert_->show();
}

void AIPersonEditViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) {
    if (&alert != removeAlert_.get()) return;
    // Recognises the button by its title, not its index, so button order does not matter. The
    // confirm and cancel texts must therefore differ in each language.
    if (alert.buttonTitleAtIndex(buttonIndex) != localized("PersonRemoveAlertConfirmKey")) return;
    track(1, "/Slett/");
    removePerson();
}

// Inside the settlement applet the person is just taken out of settlement_, and the stack returns
// to the settlement screen; if none is found, the editor stays. Elsewhere the person leaves all
// settlements first, while the object still exists, and is then deleted.
void AIPersonEditViewController::removePerson() {
    auto keep = sharedController();
    auto navigation = navigationController();
    if (isInsideSettlementApplet()) {
        BizPerson::removePersonFromSettlement(person_, settlement_);
        if (!navigation) return;
        for (const auto& screen : navigation->viewControllers()) {
            if (screen->className() != kSettlementClass) continue;
            navigation->popToViewController(screen, true);
            // Leaves at once, because popping may change the stack that this loop walks through.
            return;
        }
        return;
    }
    if (person_) {
        BizPerson::removePersonFromAllSettlements(person_);
        if (auto context = person_->managedObjectContext()) context->deleteObject(person_);
    }
    if (navigation) navigation->popViewControllerAnimated(true);
}

void AIPersonEditViewController::didPressExportAddressbookButton(ui::InterfaceObject&) {
    if (!trackMainPath_.empty()) track(0, "/LagreAdrbok/");
    // The stored person gets only what Save would accept.
    if (!isInputAcceptable()) return;
    copyFieldsIntoPerson();
    // The save answers directly with a bool, so the spinner and the disabled button last exactly
    // from here to the end of the method. The editor stays open and its delegate is not told.
    if (exportAddressbookButton_) showSpinner(*exportAddressbookButton_, true);
    const bool saved = BizAddressBook::create()->savePersonToAddressBookWithArguments(person_);
    lastAlert_ = std::make_shared<ui::AlertView>(localized(saved ? "PersonEditSuccessKey" : "PersonEditFailKey"),
                                                 localized(saved ? "PersonEditSuccessSavedKey" : "PersonEditFailFailedKey"),
                                                 std::weak_ptr<ui::AlertViewDelegate>(), localized("CommonOkKey"),
                                                 std::vector<std::string>{});
    lastAlert_->show();
    if (exportAddressbookButton_) showSpinner(*exportAddressbookButton_, false);
}

// Without a connection this press just starts the authorization; fetching the data takes another
// press. The spinner sits on removePersonButton_, and both answer callbacks take it off again.
void AIPersonEditViewController::didPressSyncFacebookButton(ui::InterfaceObject&) {
    auto facebook = BizMessageFacebook::sharedInstance();
    if (!facebook->isConnected()) {
        facebook->authorize();
        return;
    }
    if (removePersonButton_) showSpinner(*removePersonButton_, true);
    facebook->setDelegate(std::dynamic_pointer_cast<BizMessageFacebookDelegate>(sharedController()));
    facebook->setDoSync(true);
    facebook->attributesForSyncingPerson(person_);
}

void AIPersonEditViewController::didFailFacebookRequestWithError(const std::optional<core::Error>&) {
    if (removePersonButton_) showSpinner(*removePersonButton_, false);
    BizMessageFacebook::sharedInstance()->setDelegate({});
}

// Names go into the text fields and reach the person on saving or exporting, whereas the Facebook
// id and picture address are set on the person right away. An answer without an entry, or an
// editor without a person, changes nothing beyond the spinner and the delegate.
void AIPersonEditViewController::didFinishFacebookRequestWithObject(const BizMessageFacebookResult& result) {
    if (removePersonButton_) showSpinner(*removePersonButton_, false);
    BizMessageFacebook::sharedInstance()->setDelegate({});
    if (!result.entry || !person_) return;
    const auto& entry = *result.entry;
    // Gives null for a missing key as well as for a value that is not text. The pointer leads into
    // the result, so it is valid just during this callback.
    auto text = [&entry](const char* key) -> const std::string* {
        auto it = entry.find(key);
        return it == entry.end() ? nullptr : it->second.asString();
    };
    if (const auto* first = text("first_name"); first && cellForField(Field::FirstName))
        cellForField(Field::FirstName)->editTextField()->setText(*first);
    if (const auto* last = text("last_name"); last && cellForField(Field::LastName))
        cellForField(Field::LastName)->editTextField()->setText(*last);
    if (auto it = entry.find("uid"); it != entry.end() && !it->second.isNull()) {
        // The id is taken from the number's text if there is one, else from a 64-bit integer; any
        // other kind of value leaves the stored id alone.
        if (const auto* number = it->second.numberText()) person_->setFacebookId(*number);
        else if (auto integer = it->second.asInt64()) person_->setFacebookId(std::to_string(*integer));
    }
    // Pictures are fetched later; only a secure address is kept.
    if (const auto* picture = text("pic_square")) {
        auto url = core::URL::parse(*picture);
        if (url && url->scheme() == "https") {
            // The stored picture is dropped along with the change of address, so an old picture
            // does not stay beside the new one.
            person_->setProfileImage(std::nullopt);
            person_->setProfileImageURL(*picture);
        }
    }
}

// Can be called repeatedly: a second show finds the tagged spinner and returns, and a hide without
// a spinner just enables the button. The spinner is centred vertically, so one 20 high in a button
// 44 high sits at y 12.
void AIPersonEditViewController::showSpinner(ui::Button& button, bool show) {
    if (show) {
        if (button.viewWithTag(kSpinnerTag)) return;
        auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
        spinner->setTag(kSpinnerTag);
        auto frame = spinner->frame();
        spinner->setFrame(gfx::Rect(20, (button.frame().size.height - frame.size.height) / 2, frame.size.width,
                                    frame.size.height));
        spinner->startAnimating();
        button.addSubview(spinner);
        button.setEnabled(false);
        return;
    }
    if (auto spinner = button.viewWithTag(kSpinnerTag)) spinner->removeFromSuperview();
    button.setEnabled(true);
}
