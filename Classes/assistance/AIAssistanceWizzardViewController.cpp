/*
 * Runs the first wizard page, where the user enters a registration number and picks a kind of
 * damage. Loading looks up the owner profile and the stored number; once the page is on screen, a
 * missing owner opens the person editor, whose result comes back through the delegate call.
 * Leaving the page stores the number, and the next button hands person, damage code and number to
 * the confirm page. Outlets are tested before use, so an interface that leaves some unset still
 * works.
 */
#include "assistance/AIAssistanceWizzardViewController.h"

#include "VuzoRed/TrackingEventKind.h"
#include "VuzoRed/TrackingPathConstants.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "assistance/AIAssistanceAccidentsTableView.h"
#include "assistance/AIAssistanceWizzardConfirmViewController.h"
#include "assistance/AssistanceHelpPage.h"
#include "assistance/AssistanceTracking.h"
#include "assistance/AssistanceText.h"
#include "assistance/BizAssistance.h"
#include "core/UTF16.h"
#include "persons/AIPersonEditStyle.h"
#include "persons/AIPersonEditViewController.h"
#include "persons/BizPerson.h"
#include "shell/AIBaseNavigationController.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

void AIAssistanceWizzardViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    // These strings are the names the interface connects by, so they must stay as they are even
    // when a member is renamed.
    b.outlet("accidentTypeTable", accidentTypeTable_);
    b.outlet("registrationTextField", registrationTextField_);
    b.outlet("registrationLabel", registrationLabel_);
    b.outlet("descriptionLabel", descriptionLabel_);
    b.outlet("headerLabel", headerLabel_);
    b.outlet("nextButton", nextButton_);
    b.action("didPressNextPageInWizzard", *this, &AIAssistanceWizzardViewController::didPressNextPageInWizzard);
    b.action("didPressHelpButton", *this, &AIAssistanceWizzardViewController::didPressHelpButton);
}

void AIAssistanceWizzardViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    setNavigationIdent(std::string("AssistanceWizzardViewController"));
    // Replaces whatever setUser stored before the view loaded. A null owner is acted on later, in
    // viewDidAppear.
    user_ = BizPerson::owner();
    if (accidentTypeTable_) {
        // The page behind shows through only with all three: a clear colour, no background view
        // and the table marked as not opaque.
        accidentTypeTable_->setBackgroundColor(gfx::Color::clear());
        accidentTypeTable_->setBackgroundView(nullptr);
        accidentTypeTable_->setOpaque(false);
    }
    setupViewController();
    if (registrationTextField_) {
        // sharedController() is cast across to the delegate interface that this class also
        // inherits.
        registrationTextField_->setDelegate(std::dynamic_pointer_cast<ui::TextFieldDelegate>(sharedController()));
        // With no stored number the field starts empty. viewWillDisappear is the counterpart that
        // stores it.
        registrationTextField_->setText(BizAssistance::loadRegistrationNumber().value_or(""));
    }
    // Tracked on load rather than on appearance, so coming back from the next page does not by
    // itself count this one again.
    AssistanceTracking::track(TrackingEventKindContent, TrackingPathRadoduzaTypeSkade, "", "/", TrackingTitleTypeSkade);
    if (headerLabel_) headerLabel_->setText(rmLocalizedString("1/2 Type of damage"));
}

void AIAssistanceWizzardViewController::setupNavigationBar() {
    if (auto navigation = navigationController())
        navigation->navigationBar()->setBackgroundImage(ui::NamedImages::image("navigationbar.png"));
    AssistanceHelpPage::putTitleAndHelpButton(*this);
    auto item = navigationItem();
    auto abort = barButtonItemWithTitle(rmLocalizedString("AIWizzardNavigationAbortKey"),
                                        ui::NamedImages::image("btn_blank.png"),
                                        weakAction(&AIBaseViewController::didPressCloseButton), true);
    // Only the styling is skipped when the item holds no button; the item itself must exist, as it
    // is dereferenced here.
    if (auto button = buttonOfItem(*abort)) {
        button->setAccessibilityIdentifier("assistanceWizard.abort");
        button->titleLabel()->setShadowOffset({0, 1});
        button->setTitleColor(gfx::Color::fromWhite(0.4), ui::ControlStateNormal);
        button->setTitleColor(gfx::Color::white(), ui::ControlStateHighlighted);
        button->setTitleShadowColor(gfx::Color::fromWhite(1, 0.7), ui::ControlStateNormal);
        button->setTitleShadowColor(gfx::Color::fromWhite(0, 0.7), ui::ControlStateHighlighted);
        button->setReversesTitleShadowWhenHighlighted(true);
    }
    item->setLeftBarButtonItem(abort);
}

// Runs from viewDidLoad, when the outlets are already bound. The header label is not set here but
// in viewDidLoad.
void AIAssistanceWizzardViewController::setupViewController() {
    setupNavigationBar();
    if (registrationTextField_) registrationTextField_->setPlaceholder(rmLocalizedString("AIWizzardRegnrFieldPlaceholderKey"));
    if (registrationLabel_) registrationLabel_->setText(rmLocalizedString("AIWizzardRegnrHeaderKey"));
    if (descriptionLabel_) descriptionLabel_->setText(rmLocalizedString("AIWizzardDescriptionKey"));
    if (nextButton_) nextButton_->setTitle(rmLocalizedString("AIWizzardNextViewButtonKey"), ui::ControlStateNormal);
}

// Waits until the page is on screen, as a modal page needs a visible one to be presented from.
// presentOwnerEditor fills user_, so returning from the editor does not open it a second time.
void AIAssistanceWizzardViewController::viewDidAppear(bool animated) {
    AIBaseViewController::viewDidAppear(animated);
    if (!user_) presentOwnerEditor();
}

void AIAssistanceWizzardViewController::presentOwnerEditor() {
    // The editor works on this same object, and user_ is set from here on, even if the editing
    // ends without a person.
    user_ = BizPerson::person();
    user_->setIsOwner(true);
    auto editor = std::make_shared<AIPersonEditViewController>();
    editor->setPerson(user_);
    editor->setEditStyle(AIPersonEditStyleFirstOwnProfile);
    editor->setDelegate(std::dynamic_pointer_cast<AIPersonEditDelegate>(sharedController()));
    auto wrapper = std::make_shared<AIBaseNavigationController>(editor);
    // The cast gives null both without a navigation controller and with one of another type; the
    // page then presents the editor itself.
    if (auto base = std::dynamic_pointer_cast<AIBaseNavigationController>(navigationController())) {
        base->setNavigationPathForViewController(*editor);
        base->presentModalViewController(wrapper, true);
    } else {
        presentModalViewController(wrapper, true);
    }
}

void AIAssistanceWizzardViewController::didFinishEditingPerson(const std::shared_ptr<APPerson>& person) {
    // A null person keeps the one already held, so the confirm page still gets the object made in
    // presentOwnerEditor.
    if (person) user_ = person;
}

void AIAssistanceWizzardViewController::viewWillDisappear(bool animated) {
    AIBaseViewController::viewWillDisappear(animated);
    // Stores the text as it stands, an empty one included, whichever way the page is left.
    if (registrationTextField_) BizAssistance::saveRegistrationNumber(registrationTextField_->text());
}

// Everything is set on the confirm page before it is pushed. The number is read straight from the
// field, so this does not depend on viewWillDisappear having stored it. Without a navigation
// controller nothing is shown.
void AIAssistanceWizzardViewController::didPressNextPageInWizzard(ui::InterfaceObject&) {
    auto confirm = std::make_shared<AIAssistanceWizzardConfirmViewController>();
    confirm->setUser(user_);
    // Without a table the first known code stands in, which requires accidentCodes() to be
    // non-empty.
    confirm->setAccidentTypeString(accidentTypeTable_ ? accidentTypeTable_->selectedAccidentCode()
                                                      : AIAssistanceAccidentsTableView::accidentCodes().front());
    confirm->setRegistrationString(registrationTextField_ ? registrationTextField_->text() : std::string());
    if (auto base = std::dynamic_pointer_cast<AIBaseNavigationController>(navigationController()))
        base->pushViewController(confirm, true);
    else if (auto navigation = navigationController())
        navigation->pushViewController(confirm, true);
}

void AIAssistanceWizzardViewController::didPressHelpButton(ui::InterfaceObject&) {
    AssistanceHelpPage::presentFrom(*this);
    AssistanceTracking::track(TrackingEventKindContent, TrackingPathRadoduzaTypeSkade, "", "/Hjelp/",
                              TrackingTitleTypeSkade);
}

bool AIAssistanceWizzardViewController::registrationNumberChangeAccepted(const std::string& text, core::Range range,
                                                                        const std::string& replacement) {
    // Clamping first keeps a range that reaches past the end of the text from cutting outside it.
    const auto clamped = core::clampRange(text, range);
    const std::string result = core::replaceCharactersInRange(text, clamped, replacement);
    // Lengths are in UTF-16 units, not bytes, so an accented letter stored as two bytes of UTF-8
    // counts as one.
    const std::size_t before = core::utf16Length(text);
    const std::size_t after = core::utf16Length(result);
    // Must come before the limit: a loaded text of 9 can then be cut to 8, though 8 is still over
    // 7. Replacing one character of a full "AB12345" leaves 7 and 7, so it goes on to the checks
    // below, while adding an eighth fails the next one.
    if (after < before) return true;
    if (after > kMaxRegistrationCharacters) return false;
    return AssistanceText::keepsLetterOrDigit(replacement);
}

bool AIAssistanceWizzardViewController::textFieldShouldChangeCharactersInRangeReplacementString(
    ui::TextField& field, core::Range range, const std::string& replacement) {
    // The field still holds the old text here; the change takes effect only if this returns true.
    return registrationNumberChangeAccepted(field.text(), range, replacement);
}

bool AIAssistanceWizzardViewController::textFieldShouldReturn(ui::TextField& field) {
    // Giving up first responder closes the keyboard; false tells the field to do nothing more for
    // the return key.
    field.resignFirstResponder();
    return false;
}
