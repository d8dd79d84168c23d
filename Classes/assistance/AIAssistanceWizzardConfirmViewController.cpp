/*
 * Shows the values of a breakdown order in a two-section table, fills the place row from a
 * position search or a typed address, and sends the order after the user confirms. Cells are built
 * when first asked for and kept in a map, so the cells themselves hold the user's edits, and both
 * the check and the send read from them. A running search blocks the confirm button until a
 * position arrives or the user chooses to type an address. Alert answers steer the flow: search
 * again, type the place, send, or resend a failed order. The search and the sending report back as
 * delegate calls, and both are stopped when the screen disappears.
 */
#include "assistance/AIAssistanceWizzardConfirmViewController.h"

#include <cmath>
#include <cstdio>

#include "VuzoRed/APCoreData.h"
#include "VuzoRed/APLocation.h"
#include "VuzoRed/TrackingEventKind.h"
#include "VuzoRed/TrackingPathConstants.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "assistance/AIAssistanceAccidentTypeCell.h"
#include "assistance/AIAssistanceConfirmCell.h"
#include "assistance/AssistanceHelpPage.h"
#include "assistance/AssistanceText.h"
#include "assistance/AssistanceTracking.h"
#include "assistance/BizAssistance.h"
#include "assistance/BizLocation.h"
#include "core/UTF16.h"
#include "geo/LocationManager.h"
#include "shell/BizDevice.h"
#include "store/ManagedObjectContext.h"
#include "ui/Animator.h"
#include "ui/Keyboard.h"
#include "ui/NavigationController.h"

namespace {

constexpr const char* kSubPath = "/Bekreft";
// A lower bound, while the registration length below must match exactly. Both are compared with
// UTF-16 lengths in isUserInputValid.
constexpr std::size_t kMinPhoneCharacters = 8;
constexpr std::size_t kRegistrationCharacters = 7;

}  // namespace

// Both release methods return at once when nothing is held, so it does not matter that
// viewWillDisappear may already have called them.
AIAssistanceWizzardConfirmViewController::~AIAssistanceWizzardConfirmViewController() {
    releaseLocationServices();
    releaseAssistanceRegistrationServices();
    // Whatever was changed in the owner without being saved goes back to its saved values.
    if (user_ && user_->isUpdated())
        if (auto context = user_->managedObjectContext()) context->refreshObject(user_, false);
}

// The views come from the interface description by these names. The rest of the class null-checks
// each outlet before using it, so keep that habit when adding code.
void AIAssistanceWizzardConfirmViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("informationTable", informationTable_);
    b.outlet("confirmButton", confirmButton_);
    b.outlet("headerLabel", headerLabel_);
    b.outlet("subHeaderLabel", subHeaderLabel_);
    b.action("didPressConfirm", *this, &AIAssistanceWizzardConfirmViewController::didPressConfirm);
}

void AIAssistanceWizzardConfirmViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    setNavigationIdent(std::string("AssistanceWizzardConfirmViewController"));
    setupViewController();
    // Must come before the table is loaded below: newPlacementCell looks at bizLocation_ to decide
    // whether the place row starts as a waiting position row or as an editable address row.
    startLocationServices();
    if (informationTable_) {
        informationTable_->setBackgroundView(nullptr);
        informationTable_->setOpaque(false);
        auto self = std::dynamic_pointer_cast<AIAssistanceWizzardConfirmViewController>(sharedController());
        informationTable_->setDataSource(self);
        informationTable_->setTableDelegate(self);
        informationTable_->reloadData();
    }
    // The texts above the rows scroll with them.
    if (informationTable_ && headerLabel_ && subHeaderLabel_) {
        // The two labels move from the screen into this 68 high view, which takes its width from
        // the table's current frame.
        auto header = std::make_shared<ui::View>(gfx::Rect(0, 0, informationTable_->frame().width(), 68));
        header->setBackgroundColor(gfx::Color::clear());
        header->addSubview(headerLabel_);
        header->addSubview(subHeaderLabel_);
        informationTable_->setTableHeaderView(header);
    }
    if (headerLabel_) headerLabel_->setText(rmLocalizedString("2/2 Confirm"));
    if (subHeaderLabel_) subHeaderLabel_->setText(rmLocalizedString("Review the details below and confirm that they are correct."));
    AssistanceTracking::track(TrackingEventKindContent, TrackingPathRadoduzaTypeSkade, kSubPath, "/", TrackingTitleTypeSkade);
}

void AIAssistanceWizzardConfirmViewController::setupViewController() {
    if (confirmButton_) confirmButton_->setTitle(rmLocalizedString("AIWizzardConfirmButtonKey"), ui::ControlStateNormal);
    if (informationTable_) informationTable_->setBackgroundColor(gfx::Color::clear());
    AssistanceHelpPage::putTitleAndHelpButton(*this);
    navigationItem()->setLeftBarButtonItem(backBarButtonItem());
    // The observer holds a weak pointer, since a strong one would let the notification centre's
    // block keep this controller alive. After the controller is gone, the lock fails and the
    // notification is ignored.
    std::weak_ptr<AIAssistanceWizzardConfirmViewController> weak =
        std::static_pointer_cast<AIAssistanceWizzardConfirmViewController>(sharedController());
    keyboardObserver_ = core::NotificationCenter::defaultCenter().addObserver(
        ui::Keyboard::kWillHideNotification, nullptr, [weak](const core::Notification& notification) {
            if (auto self = weak.lock()) self->keyboardWillHide(notification);
        });
}

void AIAssistanceWizzardConfirmViewController::viewWillAppear(bool animated) {
    AIBaseViewController::viewWillAppear(animated);
    // Else the row would wait for a position that no search brings.
    if (searchInterrupted_) {
        // Cleared before the restart, so one interruption leads to one new search and later
        // appearances leave the place row as it is.
        searchInterrupted_ = false;
        startLocationServices();
    }
}

void AIAssistanceWizzardConfirmViewController::viewWillDisappear(bool animated) {
    AIBaseViewController::viewWillDisappear(animated);
    // Has to be read before the release below, which resets bizLocation_ and with it the knowledge
    // that a search was still running.
    searchInterrupted_ = bizLocation_ && bizLocation_->isSearching();
    releaseLocationServices();
    releaseAssistanceRegistrationServices();
}

// ---- Position

void AIAssistanceWizzardConfirmViewController::startLocationServices() {
    // With no location ability there is never a bizLocation_, so the place row is built as a typed
    // address and the confirm button is not blocked.
    if (!APLocation::hasLocationCapabilities(BizDevice::profile().modelName.value_or(""))) return;
    // Ends an earlier search first, so "try again" does not leave two searches reporting to the
    // same row.
    releaseLocationServices();
    bizLocation_ = BizLocation::initWithDelegate(
        std::dynamic_pointer_cast<BizLocationDelegate>(sharedController()));
    bizLocation_->setDesiredAccuracy(geo::LocationManager::kAccuracyHundredMeters);
    bizLocation_->setSecondsToTimeoutForLocationSearch(static_cast<float>(kLocationTimeout));
    if (locationProvider_) bizLocation_->setLocationProvider(locationProvider_);
    locationCellType_ = LocationCellPosition;
    // {0, 0} stands for "no position". Clearing it here keeps a position from an earlier search
    // from being sent if this one finds nothing.
    coordinate_ = {0, 0};
    // The count test matters because operator[] would insert a null cell for a missing key, and
    // cellForIndexPath would then return that null instead of building the row. On the first call
    // from viewDidLoad the row does not exist yet, and newPlacementCell gives it the same waiting
    // look.
    if (auto cell = tableContentDictionary_.count("10") ? tableContentDictionary_["10"] : nullptr) {
        cell->setPlaceholder(rmLocalizedString("AIWizzardGPSCoordPlaceholderKey"), rmLocalizedString("AIWizzardGPSCoordKey"), "");
        cell->showActivityIndicator();
        cell->disableCell();
        if (confirmButton_) confirmButton_->setEnabled(false);
        reloadPlacementRow();
    }
    // Started last, when the delegate, timeout, provider and row are all in place for a result.
    bizLocation_->startUpdatingLocation();
}

void AIAssistanceWizzardConfirmViewController::releaseLocationServices() {
    if (!bizLocation_) return;
    // Stopped and detached from this delegate before the pointer is dropped, so a search object
    // that someone else still holds no longer reports here.
    bizLocation_->stopUpdatingLocation();
    bizLocation_->setDelegate(nullptr);
    bizLocation_.reset();
}

void AIAssistanceWizzardConfirmViewController::locationManagerDidUpdateLocationWithStatus(geo::LocationManager&, int status) {
    // Any other status leaves the row waiting and asks the user. The answer arrives in
    // alertViewClickedButtonAtIndex, which either searches again or turns the row into an address
    // row.
    if (status == StatusFound) {
        if (bizLocation_ && bizLocation_->currentLocation()) coordinate_ = bizLocation_->currentLocation()->coordinate;
        setLocationCellType(LocationCellPosition);
        return;
    }
    showLocationAlertView();
}

void AIAssistanceWizzardConfirmViewController::locationManagerDidFailWithError(geo::LocationManager&, const core::Error&) {
    releaseLocationServices();
}

// Ends the waiting state of the place row for both outcomes. A position becomes read-only text, an
// address becomes an empty editable field, and in both cases the confirm button that the search
// disabled is enabled again.
void AIAssistanceWizzardConfirmViewController::setLocationCellType(int type) {
    locationCellType_ = type;
    auto cell = cellForIndexPath({1, 0});
    if (!cell) return;
    cell->hideActivityIndicator();
    if (type == LocationCellPosition) {
        char text[64];
        // Three decimals are for display: 59.91273 and 10.74609 show as "59.913, 10.746", while
        // the send uses the unrounded coordinate_. The longest valid pair, "-90.000, -180.000", is
        // 17 characters and fits the buffer easily.
        std::snprintf(text, sizeof text, "%1.3f, %1.3f", coordinate_.latitude, coordinate_.longitude);
        cell->setCellText(rmLocalizedString("AIWizzardGPSCoordKey"));
        cell->setEditFieldText(text, "");
        cell->disableCell();
    } else {
        cell->setCellText(rmLocalizedString("AIWizzardAddressKey"));
        cell->setEditFieldText("", rmLocalizedString("AIWizzardAddressPlaceholderKey"));
        cell->enableCell();
    }
    cell->sizeUpCell();
    if (confirmButton_) confirmButton_->setEnabled(true);
    reloadPlacementRow();
}

void AIAssistanceWizzardConfirmViewController::swapGpsCellForAddressCell() {
    // The search is released first so that it cannot overwrite the address row. The coordinate is
    // then zeroed because startAssistanceRegistrationServices sends the typed place when both
    // parts are 0.
    releaseLocationServices();
    coordinate_ = {0, 0};
    setLocationCellType(LocationCellAddress);
}

void AIAssistanceWizzardConfirmViewController::reloadPlacementRow() {
    // The row exists once the table has loaded its two sections, hence the guard. The reload
    // fetches the same cell from the map, so its text survives.
    if (informationTable_ && informationTable_->numberOfSections() > 1)
        informationTable_->reloadRowsAtIndexPaths({ui::IndexPath{1, 0}}, ui::TableViewRowAnimation::None);
}

// ---- Cells

std::string AIAssistanceWizzardConfirmViewController::keyFor(ui::IndexPath indexPath) {
    // Section 1, row 0 gives "10". Keys stay unique while sections and rows are single digits;
    // with more, section 1 row 10 and section 11 row 0 would both give "110".
    return std::to_string(indexPath.section) + std::to_string(indexPath.row);
}

std::shared_ptr<AIAssistanceConfirmCell> AIAssistanceWizzardConfirmViewController::makeCell() {
    auto cell = AIAssistanceConfirmCell::loadFromInterface();
    // Falls back to a plain cell when the interface yields none, so callers can use the result
    // without a null check.
    return cell ? cell : std::make_shared<AIAssistanceConfirmCell>();
}

std::shared_ptr<AIAssistanceConfirmCell> AIAssistanceWizzardConfirmViewController::cellWithValue(
    const std::string& value, const std::string& cellText, const std::string& placeholder) {
    auto cell = makeCell();
    // The cell takes placeholder, label and value, the reverse of this method's own parameter
    // order. All three are strings, so the compiler would not notice a swap.
    cell->setPlaceholder(placeholder, cellText, value);
    return cell;
}

std::shared_ptr<AIAssistanceConfirmCell> AIAssistanceWizzardConfirmViewController::newPlacementCell() {
    // A held search object means a position is expected. The row then shows activity, refuses
    // typing and blocks confirming until setLocationCellType is called. Otherwise it is an address
    // row from the start.
    if (bizLocation_) {
        auto cell = cellWithValue("", rmLocalizedString("AIWizzardGPSCoordKey"), rmLocalizedString("AIWizzardGPSCoordPlaceholderKey"));
        cell->showActivityIndicator();
        cell->disableCell();
        if (confirmButton_) confirmButton_->setEnabled(false);
        return cell;
    }
    auto cell = cellWithValue("", rmLocalizedString("AIWizzardAddressKey"), rmLocalizedString("AIWizzardAddressPlaceholderKey"));
    cell->setInputType(AIAssistanceConfirmCell::InputTypeText);
    return cell;
}

std::shared_ptr<AIAssistanceConfirmCell> AIAssistanceWizzardConfirmViewController::newAccidentTypeCell() {
    // An empty code has no label to look up, so the value stays empty and the placeholder shows.
    const std::string value =
        accidentTypeString_.empty() ? std::string() : rmLocalizedString(AIAssistanceAccidentTypeCell::labelKeyForCode(accidentTypeString_));
    auto cell = cellWithValue(value, rmLocalizedString("AIWizzardAccidentTypeKey"), rmLocalizedString("AIWizzardAccidentTypePlaceholderKey"));
    // The type is shown here but not edited. The send uses accidentTypeString_, not this
    // translated label.
    cell->disableCell();
    return cell;
}

std::shared_ptr<AIAssistanceConfirmCell> AIAssistanceWizzardConfirmViewController::cellForIndexPath(ui::IndexPath indexPath) {
    // A cell is built once and then reused, which keeps typed text when the table reloads. It also
    // means that a new registration number or owner set after the row was built does not reach the
    // row.
    const std::string key = keyFor(indexPath);
    if (auto found = tableContentDictionary_.find(key); found != tableContentDictionary_.end()) return found->second;
    std::shared_ptr<AIAssistanceConfirmCell> cell;
    if (key == "00") {
        cell = cellWithValue(registrationString_, rmLocalizedString("AIWizzardRegNrKey"), rmLocalizedString("AIWizzardRegNrPlaceholderKey"));
        cell->setInputType(AIAssistanceConfirmCell::InputTypeRegistrationNumber);
    } else if (key == "01") {
        // The owner's values are copied into the row as a starting point. Edits stay in the cell
        // and are not written back to user_.
        cell = cellWithValue(user_ ? user_->fullName() : std::string(), rmLocalizedString("AIWizzardFullnameKey"),
                             rmLocalizedString("AIWizzardFullnamePlaceholderKey"));
        cell->setInputType(AIAssistanceConfirmCell::InputTypeText);
    } else if (key == "02") {
        cell = cellWithValue(user_ ? user_->phoneNumber().value_or("") : std::string(), rmLocalizedString("AIWizzardPhoneNumberKey"),
                             rmLocalizedString("AIWizzardPhoneNumberPlaceholderKey"));
        cell->setInputType(AIAssistanceConfirmCell::InputTypePhoneNumber);
    } else if (key == "10") {
        cell = newPlacementCell();
    } else if (key == "11") {
        cell = newAccidentTypeCell();
    } else {
        // Returns before the map is touched, so an unknown path leaves no null entry behind.
        return nullptr;
    }
    cell->editField()->setAccessibilityIdentifier("assistanceConfirm.field." + key);
    tableContentDictionary_[key] = cell;
    return cell;
}

std::string AIAssistanceWizzardConfirmViewController::cellTextForKey(const std::string& key) {
    // The reverse of keyFor: "10" becomes '1' - '0' = 1 and '0' - '0' = 0, that is section 1, row
    // 0. Other lengths give an empty string.
    if (key.size() != 2) return {};
    // Builds the cell if the table has not asked for it yet, so a row that was never scrolled into
    // view still contributes its starting value.
    auto cell = cellForIndexPath({static_cast<std::size_t>(key[0] - '0'), static_cast<std::size_t>(key[1] - '0')});
    return cell ? cell->cellText() : std::string();
}

std::shared_ptr<ui::TableViewCell> AIAssistanceWizzardConfirmViewController::tableViewCellForRowAtIndexPath(ui::TableView&,
                                                                                                           ui::IndexPath indexPath) {
    auto cell = cellForIndexPath(indexPath);
    // An unknown path gets a blank cell, so the table is never handed a null.
    if (!cell) return std::make_shared<ui::TableViewCell>();
    return cell;
}

std::optional<double> AIAssistanceWizzardConfirmViewController::tableViewHeightForFooterInSection(ui::TableView&, std::size_t section) {
    // The second section alone gets a footer. The view method below must agree with this choice of
    // section.
    return section == 1 ? kFooterHeight : 0;
}

std::shared_ptr<ui::View> AIAssistanceWizzardConfirmViewController::tableViewViewForFooterInSection(ui::TableView&, std::size_t section) {
    if (section != 1) return nullptr;
    auto footer = std::make_shared<ui::View>(gfx::Rect(0, 0, 320, kFooterHeight));
    footer->setBackgroundColor(gfx::Color::clear());
    return footer;
}

// ---- Editing and the keyboard

void AIAssistanceWizzardConfirmViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, false);
    auto cell = cellForIndexPath(indexPath);
    // Rows with a disabled field, such as the accident type or a found position, are ignored, and
    // so is a second tap on the field being edited.
    if (!cell || !cell->canEditField() || cell->isBeingEdited()) return;
    cell->beginEditing();
    // Set before keyboardWillShow, which scrolls to this path. That method is called directly from
    // here; the hiding half is what comes by notification.
    editingPath_ = indexPath;
    keyboardWillShow();
}

void AIAssistanceWizzardConfirmViewController::keyboardWillShow() {
    if (!informationTable_) return;
    auto table = informationTable_;
    const double viewHeight = view()->frame().height();
    ui::Animator::animate(kKeyboardAnimation, [&] {
        // The zero test keeps the table from shrinking again when the user moves between fields.
        // With a 460 high view and table, 460 > 438, so the table becomes 245; a second tap finds
        // 215 recorded and leaves it. A table that is already clearly shorter than the view is not
        // shrunk.
        if (keyboardShrink_ == 0 && table->frame().height() > viewHeight - 22) {
            gfx::Rect frame = table->frame();
            table->setFrame({frame.x(), frame.y(), frame.width(), frame.height() - kKeyboardShrink});
            keyboardShrink_ = kKeyboardShrink;
        }
        if (editingPath_) table->scrollToRowAtIndexPath(*editingPath_, ui::TableViewScrollPosition::Middle, false);
        table->setContentInset({});
        table->setScrollIndicatorInsets({});
    });
}

void AIAssistanceWizzardConfirmViewController::keyboardWillHide(const core::Notification&) {
    if (!informationTable_) return;
    auto table = informationTable_;
    ui::Animator::animate(kKeyboardAnimation, [&] {
        gfx::Rect frame = table->frame();
        // Adds back exactly what was taken: 245 + 215 = 460. If nothing was taken the recorded
        // amount is 0 and the height stays, which also covers a hide notification with no editing
        // on this screen.
        table->setFrame({frame.x(), frame.y(), frame.width(), frame.height() + keyboardShrink_});
        keyboardShrink_ = 0;
        gfx::EdgeInsets insets;
        // Leaves 60 of extra scroll room below the rows while the keyboard is away.
        // keyboardWillShow clears it again.
        insets.bottom = 60;
        table->setContentInset(insets);
        table->setScrollIndicatorInsets(insets);
    });
    editingPath_.reset();
}

// ---- Checking and sending

bool AIAssistanceWizzardConfirmViewController::isUserInputValid(const Input& input) {
    // Lengths are counted in UTF-16 units rather than bytes, so "Ø" counts as 1 and not 2.
    // "AB12345" has the required 7 characters, while "AB 12345" has 8 and fails because the space
    // counts. A phone number of 7 characters fails and one of 8 passes.
    return !input.name.empty() && core::utf16Length(input.phoneNumber) >= kMinPhoneCharacters &&
           core::utf16Length(input.registrationNumber) == kRegistrationCharacters && !input.place.empty() &&
           !input.accidentCode.empty();
}

AIAssistanceWizzardConfirmViewController::Input AIAssistanceWizzardConfirmViewController::currentInput() {
    // Filled by position, so the order must follow the fields of Input. The accident code comes
    // from the member because its row holds a translated label.
    return {cellTextForKey("00"), cellTextForKey("01"), cellTextForKey("02"), cellTextForKey("10"), accidentTypeString_};
}

void AIAssistanceWizzardConfirmViewController::didPressConfirm(ui::InterfaceObject&) {
    // Editing ends before the rows are read and before an alert goes up.
    view()->endEditing(true);
    if (isUserInputValid()) {
        showConfirmAlertView();
        return;
    }
    // This title is not one that alertViewClickedButtonAtIndex handles, so closing the alert just
    // returns the user to the rows.
    showAlert(rmLocalizedString("AIWizzardAccidentMissingTitle"), rmLocalizedString("AIWizzardAccidentMissingMessage"),
              rmLocalizedString("CommonOkKey"), {});
}

std::shared_ptr<APPerson> AIAssistanceWizzardConfirmViewController::orderCarrier(const Input& input) const {
    // The person is filled from the input alone and is not attached to a managed context, so the
    // owner's stored profile stays as it was. The result is null if the model yields no such
    // person.
    auto carrier = std::dynamic_pointer_cast<APPerson>(
        store::ManagedObject::createUnattached(APCoreData::sharedInstance()->managedObjectModel(), APPerson::kEntityName));
    if (!carrier) return nullptr;
    carrier->setPhoneNumber(input.phoneNumber);
    carrier->setRegistrationNumber(input.registrationNumber);
    const auto [first, last] = AssistanceText::splitName(input.name);
    carrier->setFirstName(first);
    carrier->setLastName(last);
    return carrier;
}

void AIAssistanceWizzardConfirmViewController::startAssistanceRegistrationServices() {
    // The rows are read again here rather than carried over from the check, since the confirm
    // alert was answered in between.
    const Input input = currentInput();
    auto carrier = orderCarrier(input);
    // Leaves before the wait alert is shown; otherwise nothing would take that alert down again.
    if (!carrier) return;
    addressString_.reset();
    // Decides which form of the order is sent. With {59.9, 10.7} addressString_ stays empty and
    // the coordinate goes out; with {0, 0} the text of the place row is sent instead.
    if (coordinate_.latitude == 0 && coordinate_.longitude == 0) addressString_ = input.place;
    showLoadingAlertView();
    makeAssistance();
    if (addressString_) bizAssistance_->startRegisteringAssistanceRecordForPerson(*carrier, *addressString_, input.accidentCode);
    else bizAssistance_->startRegisteringAssistanceRecordForPerson(*carrier, coordinate_, input.accidentCode);
}

void AIAssistanceWizzardConfirmViewController::retryAssistanceRegistration() {
    // Without a kept record the order is built anew from the rows. With one, that same record is
    // sent again, so edits made to the rows since the failure are not part of it.
    if (!failedRecord_) {
        startAssistanceRegistrationServices();
        return;
    }
    showLoadingAlertView();
    makeAssistance();
    bizAssistance_->restartRegisteringAssistanceRecord(failedRecord_);
}

void AIAssistanceWizzardConfirmViewController::makeAssistance() {
    // One sending object serves at a time. Each result releases it, so a retry gets a new one
    // here.
    if (bizAssistance_) return;
    bizAssistance_ = BizAssistance::create();
    bizAssistance_->setDelegate(std::dynamic_pointer_cast<BizAssistanceDelegate>(sharedController()));
}

void AIAssistanceWizzardConfirmViewController::releaseAssistanceRegistrationServices() {
    if (!bizAssistance_) return;
    bizAssistance_->stopRequest();
    bizAssistance_->setDelegate(nullptr);
    bizAssistance_.reset();
}

std::shared_ptr<ui::ViewController> AIAssistanceWizzardConfirmViewController::wizardPresenter() const {
    auto navigation = navigationController();
    // What was presented is the navigation controller if there is one, otherwise this screen
    // itself. The cast gives both arms of the conditional the same type.
    const ui::ViewController& presented = navigation ? static_cast<const ui::ViewController&>(*navigation) : *this;
    std::shared_ptr<ui::ViewController> presenter = presented.parentViewController();
    if (!presenter) presenter = presented.presentingViewController();
    // A stack presents on behalf of its top screen, which decides what the closing means.
    if (auto stack = std::dynamic_pointer_cast<ui::NavigationController>(presenter))
        if (auto top = stack->topViewController()) presenter = top;
    return presenter;
}

void AIAssistanceWizzardConfirmViewController::didFinishRegisteringRecord(const std::shared_ptr<APAssistanceRecord>& record) {
    failedRecord_.reset();
    // The record is saved before anything is torn down, and the wizard is dismissed last, after
    // the wait alert and the sending object are gone.
    BizAssistance::saveAssistanceRecord(record);
    BizAssistance::startetAnAssistanceRecord();
    releaseLoadingAlertView();
    releaseAssistanceRegistrationServices();
    if (auto presenter = wizardPresenter()) presenter->dismissModalViewControllerAnimated(true);
}

void AIAssistanceWizzardConfirmViewController::didFailRegisteringRecord(const std::shared_ptr<APAssistanceRecord>& record) {
    // Kept before the error alert appears, because the answer to that alert decides between
    // resending this record and dropping it.
    failedRecord_ = record;
    showErrorAlertView();
    releaseLoadingAlertView();
    releaseAssistanceRegistrationServices();
}

// ---- Alerts

std::shared_ptr<ui::AlertView> AIAssistanceWizzardConfirmViewController::showAlert(const std::string& title,
                                                                                   const std::string& message,
                                                                                   const std::string& cancel,
                                                                                   const std::vector<std::string>& others) {
    // This controller is the delegate of each alert made here, so all answers meet in
    // alertViewClickedButtonAtIndex. They are told apart by title, so a new alert that needs an
    // answer must have its own title and a branch there.
    auto alert = std::make_shared<ui::AlertView>(title, message, std::dynamic_pointer_cast<ui::AlertViewDelegate>(sharedController()),
                                                 cancel, others);
    alert->show();
    lastAlert_ = alert;
    return alert;
}

void AIAssistanceWizzardConfirmViewController::showErrorAlertView() {
    showAlert(rmLocalizedString("AIAssistanceErrorTitleKey"), rmLocalizedString("AIAssistanceErrorMessageKey"),
              rmLocalizedString("AIAssistanceCancelKey"), {rmLocalizedString("AIAssistanceTryAgainKey")});
}

void AIAssistanceWizzardConfirmViewController::showConfirmAlertView() {
    showAlert(rmLocalizedString("AIAssistanceConfirmTitleKey"), rmLocalizedString("AIAssistanceConfirmMessageKey"),
              rmLocalizedString("AIAssistanceCancelKey"), {rmLocalizedString("AIAssistanceConfrimKey")});
}

void AIAssistanceWizzardConfirmViewController::showLocationAlertView() {
    showAlert(rmLocalizedString("NoGPSCoordFoundTitleKey"), rmLocalizedString("NoGPSCoordFoundMessageKey"),
              rmLocalizedString("NoGpsCoordFoundCancelKey"), {rmLocalizedString("AIAssistanceTryAgainKey")});
}

void AIAssistanceWizzardConfirmViewController::showLoadingAlertView() {
    // Takes down an earlier wait alert first, so two are never stacked with one of them out of
    // reach.
    releaseLoadingAlertView();
    // Has no cancel title and no other buttons, so the user cannot close it; the result of the
    // sending does.
    waitingAlertView_ = std::make_shared<ui::AlertView>(rmLocalizedString("AIAssistancePleaseWaitKey"), "",
                                                        std::dynamic_pointer_cast<ui::AlertViewDelegate>(sharedController()),
                                                        std::nullopt, std::vector<std::string>{});
    waitingAlertView_->show();
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge);
    const gfx::Rect frame = spinner->frame();
    // Centres the spinner and rounds down to a whole coordinate. For an alert 284 wide and a
    // spinner 37 wide, 123.5 becomes 123.
    spinner->setFrame({std::floor((ui::AlertView::kWidth - frame.width()) / 2), 49, frame.width(), frame.height()});
    spinner->startAnimating();
    waitingAlertView_->addSubview(spinner);
}

void AIAssistanceWizzardConfirmViewController::releaseLoadingAlertView() {
    if (!waitingAlertView_) return;
    // Moved out before the dismissal, so the member is already null if the dismissal leads back
    // into this class.
    auto alert = std::move(waitingAlertView_);
    alert->dismissWithClickedButtonIndex(0, true);
}

void AIAssistanceWizzardConfirmViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) {
    // The wait alert offers no choice, so a click reported for it while it is up is ignored.
    if (waitingAlertView_ && &alert == waitingAlertView_.get()) return;
    // Titles and button texts are compared in translated form, so each key used here must be the
    // one the alert was made with. Two buttons of the same alert must not translate to the same
    // text.
    const std::string tapped = alert.buttonTitleAtIndex(buttonIndex);
    const std::string title = alert.title();
    if (title == rmLocalizedString("NoGPSCoordFoundTitleKey")) {
        if (tapped == rmLocalizedString("AIAssistanceTryAgainKey")) startLocationServices();
        else if (tapped == rmLocalizedString("NoGpsCoordFoundCancelKey")) swapGpsCellForAddressCell();
    } else if (title == rmLocalizedString("AIAssistanceConfirmTitleKey")) {
        // Cancelling has no branch: nothing has been sent yet and the rows keep their values.
        if (tapped == rmLocalizedString("AIAssistanceConfrimKey")) startAssistanceRegistrationServices();
    } else if (title == rmLocalizedString("AIAssistanceErrorTitleKey")) {
        // Any other button drops the kept record, so the next send is built from the rows as they
        // then stand.
        if (tapped == rmLocalizedString("AIAssistanceTryAgainKey")) retryAssistanceRegistration();
        else failedRecord_.reset();
    }
}

void AIAssistanceWizzardConfirmViewController::didPressHelpButton(ui::InterfaceObject&) {
    AssistanceHelpPage::presentFrom(*this);
    // Tracked under the same step as the screen itself, with a different last part to set the help
    // page apart.
    AssistanceTracking::track(TrackingEventKindContent, TrackingPathRadoduzaTypeSkade, kSubPath, "/Hjelp/", TrackingTitleTypeSkade);
}
