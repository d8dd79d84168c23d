/*
 * Lets the user choose where a person comes from, opens the picker or the editor for that choice
 * and passes the result to the delegate. showActionSheetWithButtons builds the sheet and stores
 * the requirements; the choice then goes through actionSheetClickedButtonAtIndex to answer, which
 * compares button titles. Both screens are presented over viewToPresentePickerIn_, which must be
 * set before the sheet is answered. They report back through the didFinish and didAbort methods,
 * and newPerson_ remembers the person made for the editor until it is finished or aborted.
 */
#include "persons/BizMessage.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APCoreData.h"
#include "persons/PersonTrackingPath.h"
#include "persons/AIPersonEditStyle.h"
#include "persons/AIPersonEditViewController.h"
#include "persons/AIPersonPickerViewController.h"
#include "persons/BizPerson.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/AIBaseViewController.h"
#include "ui/Application.h"
#include "ui/InterfaceLoader.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace {

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key);
}

struct Source {
    unsigned bit;
    const char* key;
};
// In the sheet's order.
constexpr Source kSources[] = {{BizMessagePersonSourceFacebook, "PersonActionSheetFromFBKey"},
                               {BizMessagePersonSourceAddressBook, "PersonActionSheetFromABKey"},
                               {BizMessagePersonSourceSMSFriend, "PersonActionSheetFromSMSFriendKey"},
                               {BizMessagePersonSourceNewPerson, "PersonActionSheetNewPersonKey"}};

bool isEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace

std::shared_ptr<BizMessage> BizMessage::sharedInstance() {
    static auto instance = std::make_shared<BizMessage>();
    return instance;
}

// Each requirement adds one "field != null" condition with its own null argument. Mask 3 gives
// "emailAddress != %@ AND phoneNumber != %@" with two nulls, mask 2 just the phone condition, and
// mask 0 no predicate at all.
std::optional<store::Predicate> BizMessage::requirementPredicateForMask(unsigned requirements) {
    std::vector<std::string> parts;
    if (requirements & BizMessagePersonRequirementEmail) parts.push_back("emailAddress != %@");
    if (requirements & BizMessagePersonRequirementPhone) parts.push_back("phoneNumber != %@");
    if (parts.empty()) return std::nullopt;
    std::string format = parts.size() == 2 ? parts[0] + " AND " + parts[1] : parts[0];
    return store::Predicate::withFormat(format, std::vector<core::Value>(parts.size(), core::Value())).take();
}

void BizMessage::showActionSheetWithButtons(unsigned sources, unsigned requirements) {
    actionSheet_ = std::make_shared<ui::ActionSheet>();
    actionSheet_->setTitle(localized("PersonActionSheetTitleKey"));
    actionSheet_->setActionSheetStyle(ui::ActionSheetStyle::BlackOpaque);
    actionSheet_->setDelegate(weak_from_this());
    requirementBitPattern_ = requirements;
    std::vector<std::string> offered;
    for (const auto& source : kSources) {
        // A mask of 0 offers every source; otherwise a source needs its bit set.
        if (sources != 0 && !(sources & source.bit)) continue;
        offered.push_back(localized(source.key));
        actionSheet_->addButtonWithTitle(offered.back());
    }
    // The cancel button is not counted in offered, so a sheet with one source and cancel still
    // counts as a single choice.
    actionSheet_->setCancelButtonIndex(actionSheet_->addButtonWithTitle(localized("PersonActionSheetCancelKey")));
    requirementPredicate_ = requirementPredicateForMask(requirements);
    // Every sheet starts without an automatic choice, so that none is left from the last one.
    autopressButtonTitle_.reset();
    if (offered.size() > 1) {
        if (auto window = ui::Application::shared().keyWindow()) actionSheet_->showInView(window);
        return;
    }
    // With one source there is nothing to choose: its title is stored and the handler is called
    // directly with -1, without showing the sheet. With no source the title stays unset and the
    // same call does nothing.
    if (offered.size() == 1) autopressButtonTitle_ = offered.front();
    actionSheetClickedButtonAtIndex(*actionSheet_, -1);
}

void BizMessage::actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) {
    // The methods that open the picker and the editor use this screen unchecked, so an answer
    // without one has to end here.
    if (!viewToPresentePickerIn_) return;
    // Index -1 stands for "no button pressed". It leads to a choice only when
    // showActionSheetWithButtons stored a title, so on a sheet with several sources it is ignored.
    if (buttonIndex == -1) {
        if (autopressButtonTitle_) answer(*autopressButtonTitle_);
        return;
    }
    answer(sheet.buttonTitleAtIndex(buttonIndex));
}

// Titles are compared in the current language, with the same keys that labelled the buttons, so a
// new source needs an entry in kSources and a branch here. The cancel title has no branch and
// opens nothing.
void BizMessage::answer(const std::string& title) {
    if (title == localized("PersonActionSheetFromFBKey")) openPicker(AIPersonPickerViewController::kFacebookSegment);
    else if (title == localized("PersonActionSheetFromABKey")) openPicker(AIPersonPickerViewController::kAddressBookSegment);
    else if (title == localized("PersonActionSheetFromSMSFriendKey")) openPicker(AIPersonPickerViewController::kSMSFriendsSegment);
    else if (title == localized("PersonActionSheetNewPersonKey")) openEditor();
}

// The presenter may be a plain screen or a navigation controller; for the latter the path comes
// from its top screen. Any other presenter gives no path, and trackingFor then uses its defaults.
std::optional<std::string> BizMessage::presenterNavigationPath() const {
    auto base = std::dynamic_pointer_cast<AIBaseViewController>(viewToPresentePickerIn_);
    if (!base) {
        if (auto navigation = std::dynamic_pointer_cast<AIBaseNavigationController>(viewToPresentePickerIn_))
            base = std::dynamic_pointer_cast<AIBaseViewController>(navigation->topViewController());
    }
    return base ? base->navigationPath() : std::nullopt;
}

BizMessage::PickerTracking BizMessage::trackingFor(const std::optional<std::string>& navigationPath, int startSegment) {
    const auto parts = PersonTrackingPath::components(navigationPath);
    PickerTracking tracking;
    const std::string prefix = PersonTrackingPath::settlementPrefix(parts, tracking.pageName);
    // The last path component tells which screen asked for the person. Ending in
    // "SettlementReceiptListViewControllerEdit" and starting with Facebook, the main path is the
    // prefix plus "/Utlegg/RedigerUtlegg/LeggTilPerson/Facebook".
    const std::string last = parts.empty() ? "" : parts.back();
    std::string middle = "/Personer/LeggTilPerson";
    std::string page = "Personer";
    if (last == "SettlementReceiptListViewControllerNew") {
        middle = "/Utlegg/NyttUtlegg/LeggTilPerson";
    } else if (last == "SettlementReceiptListViewControllerEdit") {
        middle = "/Utlegg/RedigerUtlegg/LeggTilPerson";
        page = "Utlegg";
    } else if (last == "SettlementPersonViewController") {
        middle = "/Personer/RedigerUtlegg/LeggTilPerson";
        page = "Utlegg";
    }
    // A page name filled in by settlementPrefix wins over the one chosen here.
    if (tracking.pageName.empty()) tracking.pageName = page;
    const char* suffix = startSegment == AIPersonPickerViewController::kFacebookSegment      ? "/Facebook"
                         : startSegment == AIPersonPickerViewController::kAddressBookSegment ? "/Adressebok"
                                                                                              : "";
    tracking.mainPath = prefix + middle + suffix;
    return tracking;
}

void BizMessage::openPicker(int startSegment) {
    auto picker = std::make_shared<AIPersonPickerViewController>();
    picker->setStartSegment(startSegment);
    picker->setRequirementPredicate(requirementPredicate_);
    picker->setDelegate(shared_from_this());
    picker->setRequirementBitPattern(requirementBitPattern_);
    auto tracking = trackingFor(presenterNavigationPath(), startSegment);
    picker->setTrackMainPath(tracking.mainPath);
    picker->setTrackPageName(tracking.pageName);
    auto navigation = std::make_shared<AIBaseNavigationController>(picker);
    viewToPresentePickerIn_->presentModalViewController(navigation, true);
    // The predicate serves one picker; the next call of showActionSheetWithButtons makes it again
    // from its mask.
    requirementPredicate_.reset();
}

void BizMessage::openEditor() {
    auto loaded = ui::InterfaceLoader::load("AINavigationViewController");
    auto navigation = loaded ? loaded->first<ui::NavigationController>() : nullptr;
    // This check comes before the person is made, so a failed load of the interface leaves no
    // empty person behind.
    if (!navigation) return;
    newPerson_ = BizPerson::person();
    auto editor = std::make_shared<AIPersonEditViewController>();
    editor->setPerson(newPerson_);
    editor->setDelegate(shared_from_this());
    editor->setEditStyle(AIPersonEditStyleNewPerson);
    editor->setRequiredInput(AIPersonRequiredInputSmsNickNameAndFirstName);
    navigation->setViewControllers({editor});
    viewToPresentePickerIn_->presentModalViewController(navigation, true);
}

void BizMessage::didFinishSelectingPerson(const std::shared_ptr<APPerson>& person) { report(person); }

void BizMessage::didFinishEditingPerson(const std::shared_ptr<APPerson>& person) {
    // Forgetting the person first means that a later didAbortEditingPerson for it does not delete
    // a finished person.
    if (person == newPerson_) newPerson_.reset();
    if (person && isEmpty(person->firstName()) && isEmpty(person->lastName()) && isEmpty(person->emailAddress()) &&
        isEmpty(person->nickName()) && isEmpty(person->phoneNumber())) {
        // The editor has saved it already: take it out of the store again.
        if (auto context = person->managedObjectContext()) context->deleteObject(person);
        APCoreData::sharedInstance()->saveDataContext();
        report(nullptr);
        return;
    }
    report(person);
}

void BizMessage::didAbortEditingPerson(const std::shared_ptr<APPerson>& person) {
    // Only the person made by openEditor may be deleted here; an abort for another person leaves
    // it untouched.
    if (!person || person != newPerson_) return;
    newPerson_.reset();
    if (auto context = person->managedObjectContext()) context->deleteObject(person);
}

void BizMessage::report(const std::shared_ptr<APPerson>& person) {
    if (auto told = delegate()) told->didSelectPerson(person);
}
