/*
 * Runs the screen in one of two layouts, chosen by whether a stored assistance record exists: a
 * help button that opens the wizard, or the record's feedback with cancel and update buttons.
 * viewDidLoad picks the layout, and closing the wizard loads the record again. Status requests
 * come from loading, the update button and a repeating timer, all through
 * startUpdatingAssistanceStatus; the answer replaces the shared currentAssistanceRecord_, is saved
 * and redraws texts and buttons. A record that has timed out is dropped and the screen returns to
 * the first layout. The map and its settings sit in a container of their own so that only that
 * part curls.
 */
#include "assistance/AIAssistanceViewController.h"

#include <cmath>

#include "VuzoRed/APCoreData.h"
#include "VuzoRed/TrackingEventKind.h"
#include "VuzoRed/TrackingPathConstants.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "assistance/AIAssistanceMapView.h"
#include "assistance/AIAssistanceWizzardViewController.h"
#include "assistance/AssistanceHelpPage.h"
#include "assistance/AssistanceTracking.h"
#include "assistance/BizAssistance.h"
#include "currency-and-locations/AIMapCurlViewController.h"
#include "shell/AINavigationBar.h"
#include "shell/BizSettings.h"
#include "shell/BizTelephony.h"
#include "shell/FirstInterfaceObject.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

namespace {

constexpr const char* kUpdateSubPath = "/Bekreft/SendtDoroza";
// Height kept free under the map in both layouts; placeMapAt subtracts it.
constexpr double kButtonAreaHeight = 60;

// Changes the height alone and keeps position and width. A null view is skipped, so callers can
// pass outlets that were not connected.
void setHeight(ui::View* view, double height) {
    if (!view) return;
    const gfx::Rect frame = view->frame();
    view->setFrame({frame.x(), frame.y(), frame.width(), height});
}

}  // namespace

// Ends both sources of later callbacks, the timer and the status request, before the members go.
AIAssistanceViewController::~AIAssistanceViewController() {
    stopTimer();
    stopUpdatingAssistanceStatus();
}

void AIAssistanceViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    // The strings are the names the interface is matched by, so renaming one here means renaming
    // it there. The rest of the class tests most outlets for null before use.
    b.outlet("assistanceMapView", assistanceMapView_);
    b.outlet("assistanceMessageView", assistanceMessageView_);
    b.outlet("assistanceInformationView", assistanceInformationView_);
    b.outlet("assistanceSettingsView", assistanceSettingsView_);
    b.outlet("reloadButtonContainer", reloadButtonContainer_);
    b.outlet("assistanceButton", assistanceButton_);
    b.outlet("cancelButton", cancelButton_);
    b.outlet("updateButton", updateButton_);
    b.outlet("informationTopicLabel", informationTopicLabel_);
    b.outlet("informationTextLabel", informationTextLabel_);
    b.outlet("headerBackgroundImageView", headerBackgroundImageView_);
    b.outlet("segmentedControl", segmentedControl_);
    b.action("didPressAssistanceButton", *this, &AIAssistanceViewController::didPressAssistanceButton);
    b.action("didPressCancelButton", *this, &AIAssistanceViewController::didPressCancelButton);
    b.action("didPressReloadAssistanceButton", *this, &AIAssistanceViewController::didPressReloadAssistanceButton);
    b.action("selectedSegmentIndexChanged", *this, &AIAssistanceViewController::selectedSegmentIndexChanged);
}

// ---- Loading

void AIAssistanceViewController::viewDidLoad() {
    adoptNavigationControllerBar();
    AIAppletBaseViewController::viewDidLoad();
    // The timeout is tested first, since an expired record could still load and would otherwise
    // select the update layout.
    if (BizAssistance::shouldTimeOutAssistanceRecord()) {
        cancelAssistanceRecord();
        setNavigationIdent(std::string("AssistanceViewControllerNew"));
    } else if (BizAssistance::loadAssistanceRecord()) {
        // Set before any tracking, because trackEventType picks its path and sub-path from this
        // flag.
        shouldDifferenceTrackPage_ = true;
        setNavigationIdent(std::string("AssistanceViewControllerUpdate"));
        // The record must be loaded before the state: reloadCurrentAssistanceState reads its texts
        // and starts a request only if there is one.
        reloadCurrentAssistanceRecord();
        reloadCurrentAssistanceState();
    } else {
        shouldDifferenceTrackPage_ = false;
        setNavigationIdent(std::string("AssistanceViewControllerNew"));
        setupButtonsForNew();
    }
    setupViewController();
    setupNavigationBar();
    APCoreData::sharedInstance()->saveDataContext();
    // Reports the page only when it opens on an existing record; opening the new-order layout
    // sends no event from here.
    if (shouldDifferenceTrackPage_) trackEventType(TrackingEventKindContent, "/", std::nullopt);
    setupSettingsView();
}

void AIAssistanceViewController::setupViewController() {
    if (assistanceButton_) assistanceButton_->setTitle(rmLocalizedString("AIAssistanceNeedHelpKey"), ui::ControlStateNormal);
    setupCurlContainerView();
    if (assistanceMapView_) assistanceMapView_->setShowsUserLocation(true);
    didPresenthelpController_ = false;
}

void AIAssistanceViewController::setupNavigationBar() {
    auto item = navigationItem();
    item->setTitleView(titleLabelWithText(AssistanceHelpPage::titleText()));
    item->setLeftBarButtonItem(homeBarButtonItem());
    // The button handlers hold the controller weakly. The controller's navigation item leads to
    // the buttons, so a strong reference would form a cycle and keep the screen alive.
    std::weak_ptr<AIAssistanceViewController> weak = std::static_pointer_cast<AIAssistanceViewController>(sharedController());
    // One bar item carries two buttons: 37 for help, a gap of 2 and 37 for the curl make the width
    // of 76, and the curl button therefore starts at 39.
    auto holder = std::make_shared<ui::View>(gfx::Rect(0, 0, 76, 30));
    auto help = AssistanceHelpPage::helpButton([weak] {
        if (auto self = weak.lock()) self->didPressHelpButton();
    });
    help->setFrame({0, 0, 37, 30});
    auto curlItem = barButtonItemWithImage(nullptr, ui::NamedImages::image("btn_curl.png"), [weak] {
        if (auto self = weak.lock()) self->didPressSettingsButton();
    });
    auto curl = buttonOfItem(*curlItem);
    curl->setFrame({39, 0, 37, 30});
    curl->setAccessibilityIdentifier("assistance.curl");
    holder->addSubview(help);
    holder->addSubview(curl);
    item->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(holder));
}

void AIAssistanceViewController::setupSettingsView() {
    if (!segmentedControl_) return;
    // The order is a contract with selectedSegmentIndexChanged, which reads 1 as satellite, 2 as
    // hybrid and anything else as the standard map.
    const char* keys[] = {"MapSegmentedControllerMapKey", "MapSegmentedControllerSatteliteKey", "MapSegmentedControllerHybridKey"};
    for (std::size_t segment = 0; segment < 3; ++segment) {
        // Segments already in the control are renamed and the others are added. With two segments
        // present, 0 and 1 get new titles and 2 is inserted.
        if (segment < segmentedControl_->numberOfSegments()) segmentedControl_->setTitle(rmLocalizedString(keys[segment]), segment);
        else segmentedControl_->insertSegmentWithTitle(rmLocalizedString(keys[segment]), segment);
    }
    segmentedControl_->setSelectedSegmentIndex(0);
}

// Wraps the information view in the curl controller's view, so that the page curl lifts that area
// and not the whole screen. It runs once: a second call would nest the container again, hence the
// test for an existing controller.
void AIAssistanceViewController::setupCurlContainerView() {
    if (!assistanceInformationView_ || curlContainerController_) return;
    curlContainerController_ = std::make_shared<AIMapCurlViewController>();
    auto container = curlContainerController_->view();
    container->setBackgroundColor(gfx::Color::white());
    // The container takes over the frame and resizing mask while the information view still has
    // its own place. An information view at (0, 44) sized 320 by 372 gives a container with that
    // frame and itself moves to (0, 0) inside it, at the same size.
    container->setFrame(assistanceInformationView_->frame());
    container->setAutoresizingMask(assistanceInformationView_->autoresizingMask());
    // Has to come before the information view changes parent, since it serves as the sibling to
    // insert below.
    view()->insertSubviewBelow(container, assistanceInformationView_);
    const gfx::Rect frame = assistanceInformationView_->frame();
    assistanceInformationView_->setFrame({0, 0, frame.width(), frame.height()});
    container->addSubview(assistanceInformationView_);
}

// Works as a toggle: the first press presents the settings under the curl, the next one dismisses
// them. What is presented on the container decides, not a flag kept here.
void AIAssistanceViewController::didPressSettingsButton() {
    if (!curlContainerController_) return;
    if (!curlContainerController_->presentedViewController()) {
        // A new controller is made for each opening, around the same settings view, and let go on
        // closing.
        settingsViewController_ = std::make_shared<ui::ViewController>();
        if (assistanceSettingsView_) settingsViewController_->setView(assistanceSettingsView_);
        settingsViewController_->setModalTransitionStyle(ui::ModalTransitionStyle::PartialCurl);
        curlContainerController_->presentModalViewController(settingsViewController_, true);
        return;
    }
    curlContainerController_->dismissModalViewControllerAnimated(true);
    settingsViewController_.reset();
}

// ---- Layouts and texts

void AIAssistanceViewController::setupButtonsForNew() {
    if (reloadButtonContainer_) reloadButtonContainer_->removeFromSuperview();
    if (assistanceButton_) {
        view()->addSubview(assistanceButton_);
        assistanceButton_->setTitle(rmLocalizedString("AIAssistanceNeedHelpKey"), ui::ControlStateNormal);
    }
    setDefaultTextValues();
    // The message view is 50 higher than the text label in both layouts, 95 over 45 here and 80
    // over 30 for an update, and the map starts 5 above the message view's height.
    setHeight(informationTextLabel_.get(), 45);
    setHeight(assistanceMessageView_.get(), 95);
    placeMapAt(90);
}

void AIAssistanceViewController::setupButtonsForUpdate() {
    if (assistanceButton_) assistanceButton_->removeFromSuperview();
    if (reloadButtonContainer_) {
        const gfx::Rect frame = reloadButtonContainer_->frame();
        // Moves the container to the bottom edge of the view: in a view 416 high, a container of
        // 60 gets y = 356.
        reloadButtonContainer_->setFrame({frame.x(), view()->frame().height() - frame.height(), frame.width(), frame.height()});
        view()->addSubview(reloadButtonContainer_);
    }
    // Reads currentAssistanceRecord_ for the titles, so the record must be in place before this
    // layout is set up.
    refreshUpdateButtons();
    setHeight(informationTextLabel_.get(), 30);
    setHeight(assistanceMessageView_.get(), 80);
    placeMapAt(75);
}

void AIAssistanceViewController::placeMapAt(double y) {
    if (!assistanceMapView_ || !assistanceInformationView_) return;
    const gfx::Rect map = assistanceMapView_->frame();
    // The map fills what is left between y and the button area. With a view 416 high and the
    // information view at 0, y = 90 gives 416 - 0 - 90 - 60 = 266, and y = 75 gives 281.
    const double height = view()->frame().height() - assistanceInformationView_->frame().y() - y - kButtonAreaHeight;
    assistanceMapView_->setFrame({map.x(), y, map.width(), height});
}

// False without a record, so callers need no test of their own.
bool AIAssistanceViewController::isCancelled() const {
    return currentAssistanceRecord_ && currentAssistanceRecord_->assistanceRecordStatus() == APAssistanceRecord::StatusCancelled;
}

// The same two buttons serve an active and a cancelled order, and only the titles tell them apart.
// The press handlers ask isCancelled again, so this must run after each change of record or status
// to keep title and effect in step.
void AIAssistanceViewController::refreshUpdateButtons() {
    const bool cancelled = isCancelled();
    if (cancelButton_) {
        cancelButton_->setTitle(rmLocalizedString(cancelled ? "AIAssistanceAbortSessionKey" : "AIAssistanceCallCancelTitleKey"),
                                ui::ControlStateNormal);
        cancelButton_->setImage(nullptr, ui::ControlStateNormal);
    }
    if (updateButton_) {
        updateButton_->setTitle(rmLocalizedString(cancelled ? "AIAssistanceReactivateSessionKey" : "AIAssistanceUpdateStatusTitleKey"),
                                ui::ControlStateNormal);
        updateButton_->setImage(nullptr, ui::ControlStateNormal);
    }
}

void AIAssistanceViewController::reloadInformationText() {
    if (!currentAssistanceRecord_) {
        setDefaultTextValues();
        return;
    }
    // Title and details are optional in the record; an absent one is shown as empty text, not as
    // the default text.
    setInformationTitle(currentAssistanceRecord_->assistanceInformationTitle().value_or(""),
                        currentAssistanceRecord_->assistanceInformationDetails().value_or(""));
}

void AIAssistanceViewController::setDefaultTextValues() {
    setInformationTitle(rmLocalizedString("AIAssistanceDefaultFeedbackTextKey"), rmLocalizedString("AIAssistanceDefaultFeedbackTopicKey"));
}

void AIAssistanceViewController::setInformationTitle(const std::string& title, const std::string& description) {
    if (informationTopicLabel_) informationTopicLabel_->setText(title);
    if (informationTextLabel_) informationTextLabel_->setText(description);
}

// ---- The order and its status

void AIAssistanceViewController::reloadCurrentAssistanceRecord() {
    currentAssistanceRecord_ = BizAssistance::loadAssistanceRecord();
    if (currentAssistanceRecord_) setupButtonsForUpdate();
}

void AIAssistanceViewController::reloadCurrentAssistanceState() {
    // Starts over with a fresh request object, so an answer to the earlier one cannot reach this
    // screen.
    stopUpdatingAssistanceStatus();
    bizAssistance_ = BizAssistance::create();
    bizAssistance_->setDelegate(std::dynamic_pointer_cast<BizAssistanceDelegate>(sharedController()));
    // Clears a spinner left by the request just dropped. startUpdatingAssistanceStatus shows it
    // again if a new request goes out.
    setShowButtonActivityIndicator(false);
    reloadInformationText();
    // Without an order there is nothing to ask about.
    if (currentAssistanceRecord_) startUpdatingAssistanceStatus();
}

// The common entry for loading, the timer and the update button. Expiry is tested at each call, so
// a record that runs out while the screen is open is dropped at the next tick or press.
void AIAssistanceViewController::startUpdatingAssistanceStatus() {
    if (BizAssistance::shouldTimeOutAssistanceRecord()) {
        cancelAssistanceRecord();
        setShowButtonActivityIndicator(false);
        // The record is gone by now, so this puts back the default texts.
        reloadInformationText();
        refreshUpdateButtons();
        return;
    }
    if (!currentAssistanceRecord_) return;
    setShowButtonActivityIndicator(true);
    if (!bizAssistance_) {
        bizAssistance_ = BizAssistance::create();
        bizAssistance_->setDelegate(std::dynamic_pointer_cast<BizAssistanceDelegate>(sharedController()));
    }
    // Ends a request still under way before the next one starts, as a tick and a press can fall
    // close together.
    bizAssistance_->stopRequest();
    bizAssistance_->startFetchingAssistanceRecordWithID(currentAssistanceRecord_->assistanceID(),
                                                        currentAssistanceRecord_->personPhoneNumber().value_or(""));
}

// The delegate is cleared before the object is released, so one that outlives this reference does
// not call back. Does nothing if there is no request object.
void AIAssistanceViewController::stopUpdatingAssistanceStatus() {
    if (!bizAssistance_) return;
    bizAssistance_->stopRequest();
    bizAssistance_->setDelegate(nullptr);
    bizAssistance_.reset();
}

void AIAssistanceViewController::didFinishFetchingRecord(const std::shared_ptr<APAssistanceRecord>& record) {
    if (!record) return;
    // Replaced before the redraw below, since texts and button titles are read from this member.
    currentAssistanceRecord_ = record;
    BizAssistance::saveAssistanceRecord(record);
    setShowButtonActivityIndicator(false);
    reloadInformationText();
    refreshUpdateButtons();
}

// The record and texts from the last good answer stay, and the button can be pressed again.
void AIAssistanceViewController::didFailFetchingRecordWithID(std::int32_t) { setShowButtonActivityIndicator(false); }

// The presence of buttonActivityIndicator_ is the state: showing twice adds no second spinner, and
// hiding without one changes nothing.
void AIAssistanceViewController::setShowButtonActivityIndicator(bool show) {
    if (!updateButton_) return;
    if (show) {
        if (buttonActivityIndicator_) return;
        // Disabled while the spinner shows, so the user cannot start another request from it.
        updateButton_->setEnabled(false);
        updateButton_->setTitle("", ui::ControlStateNormal);
        updateButton_->setImage(nullptr, ui::ControlStateNormal);
        buttonActivityIndicator_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White);
        const gfx::Rect button = updateButton_->bounds();
        const gfx::Rect spinner = buttonActivityIndicator_->frame();
        // Centred and rounded down to whole points: a spinner 20 wide in a button 145 wide gives
        // 62.5 and is placed at 62.
        buttonActivityIndicator_->setFrame({std::floor((button.width() - spinner.width()) / 2),
                                            std::floor((button.height() - spinner.height()) / 2), spinner.width(),
                                            spinner.height()});
        updateButton_->addSubview(buttonActivityIndicator_);
        buttonActivityIndicator_->startAnimating();
        return;
    }
    if (!buttonActivityIndicator_) return;
    updateButton_->setEnabled(true);
    buttonActivityIndicator_->stopAnimating();
    buttonActivityIndicator_->removeFromSuperview();
    buttonActivityIndicator_.reset();
    // The title was blanked for the spinner; this restores the one that fits the record's present
    // status.
    refreshUpdateButtons();
}

void AIAssistanceViewController::createAutoUpdateTimer() {
    // Without a record there is nothing to poll, and a second timer would double the requests, so
    // both cases return.
    if (!currentAssistanceRecord_ || autoUpdateTimer_) return;
    std::weak_ptr<AIAssistanceViewController> weak = std::static_pointer_cast<AIAssistanceViewController>(sharedController());
    // The timer holds the controller weakly and does not keep a closed screen alive. The lock
    // keeps it alive for the length of one tick.
    autoUpdateTimer_ = core::RunLoop::main().scheduleRepeating(kUpdateInterval, [weak] {
        if (auto self = weak.lock()) self->startUpdatingAssistanceStatus();
    });
}

void AIAssistanceViewController::stopTimer() {
    if (autoUpdateTimer_) autoUpdateTimer_->cancel();
    autoUpdateTimer_.reset();
}

void AIAssistanceViewController::viewWillAppear(bool animated) {
    AIAppletBaseViewController::viewWillAppear(animated);
    // The help page closes past this screen's own dismissal.
    didPresenthelpController_ = false;
    // Pairs with stopTimer in viewWillDisappear, so polling runs only while the screen shows.
    createAutoUpdateTimer();
}

void AIAssistanceViewController::viewWillDisappear(bool animated) {
    AIAppletBaseViewController::viewWillDisappear(animated);
    stopTimer();
}

// Forgets the record here and in storage; it does not contact the partner. It serves expired
// records and the cancel button of an order already cancelled.
void AIAssistanceViewController::cancelAssistanceRecord() {
    stopTimer();
    shouldDifferenceTrackPage_ = false;
    BizAssistance::timeoutAssistanceRecord();
    // Cleared before the layout is set up, so that nothing drawn from here on still reads the old
    // record.
    currentAssistanceRecord_.reset();
    setupButtonsForNew();
}

// Closing the wizard may have left a new record in storage, so record and state are loaded again.
// The help page cannot change the record, and didPresenthelpController_ spares it the reload and
// the request.
void AIAssistanceViewController::dismissModalViewControllerAnimated(bool animated) {
    if (!didPresenthelpController_) {
        reloadCurrentAssistanceRecord();
        reloadCurrentAssistanceState();
    }
    didPresenthelpController_ = false;
    AIAppletBaseViewController::dismissModalViewControllerAnimated(animated);
}

void AIAssistanceViewController::closeApplet() {
    // An open curl is taken down first and without animation, so the applet does not close with a
    // controller still presented on the container.
    if (curlContainerController_ && curlContainerController_->presentedViewController()) {
        curlContainerController_->dismissModalViewControllerAnimated(false);
        settingsViewController_.reset();
    }
    AIAppletBaseViewController::closeApplet();
}

// ---- Buttons

void AIAssistanceViewController::didPressAssistanceButton(ui::InterfaceObject&) {
    // The navigation controller comes from an interface file, and its stack is replaced by a new
    // wizard, so each press starts from the first step. If none is found, the press has no effect.
    auto navigation = firstInterfaceObject<ui::NavigationController>("AINavigationViewController");
    if (!navigation) return;
    navigation->setViewControllers({std::make_shared<AIAssistanceWizzardViewController>()});
    presentModalViewController(navigation, true);
}

// An active order can be cancelled only by a call to the partner, so the alert offers that. Once
// the status is cancelled, the button just removes the record.
void AIAssistanceViewController::didPressCancelButton(ui::InterfaceObject&) {
    if (isCancelled()) cancelAssistanceRecord();
    else callToCancelAssistanceRecord();
}

void AIAssistanceViewController::didPressReloadAssistanceButton(ui::InterfaceObject&) {
    // A cancelled order is not polled from this button; it offers the call to reactivate instead.
    if (isCancelled()) {
        showCallAlert("CallToReActivateTitleKey", "CallToReActivateMessageKey");
        return;
    }
    trackEventType(TrackingEventKindAction, "/OppdaterStatus/", std::nullopt);
    startUpdatingAssistanceStatus();
}

void AIAssistanceViewController::didPressHelpButton() {
    // Set before the page is presented, so that a dismissal finds it and skips the reload.
    didPresenthelpController_ = true;
    AssistanceHelpPage::presentFrom(*this);
    AssistanceTracking::track(TrackingEventKindContent, TrackingPathRadoduza, "", "/Hjelp/", "Hjelp");
}

void AIAssistanceViewController::selectedSegmentIndexChanged(ui::InterfaceObject&) {
    // Falls back to the standard map if the control is not connected.
    const int segment = segmentedControl_ ? segmentedControl_->selectedSegmentIndex() : 0;
    if (assistanceMapView_) {
        if (segment == 1) assistanceMapView_->setMapType(geo::MapType::Satellite);
        else if (segment == 2) assistanceMapView_->setMapType(geo::MapType::Hybrid);
        else assistanceMapView_->setMapType(geo::MapType::Standard);
    }
    if (segment == 1)
        trackEventType(TrackingEventKindContent, "/Satelitt/", shouldDifferenceTrackPage_ ? std::optional<std::string>("Satellitt") : std::nullopt);
    else if (segment == 2)
        trackEventType(TrackingEventKindContent, "/Hybrid/", shouldDifferenceTrackPage_ ? std::optional<std::string>("Hybrid") : std::nullopt);
    // With the settings open, the toggle closes them, so choosing a map type also uncovers the
    // map.
    didPressSettingsButton();
}

void AIAssistanceViewController::callToCancelAssistanceRecord() { showCallAlert("CallToCancelTitleKey", "CallToCancelMessageKey"); }

// Both alerts share their button titles and this delegate, and differ only in title and message.
// The alert is kept in lastAlert_ after this returns.
void AIAssistanceViewController::showCallAlert(const std::string& titleKey, const std::string& messageKey) {
    lastAlert_ = std::make_shared<ui::AlertView>(rmLocalizedString(titleKey), rmLocalizedString(messageKey),
                                                 std::dynamic_pointer_cast<ui::AlertViewDelegate>(sharedController()),
                                                 rmLocalizedString("CallToCancelCancelKey"),
                                                 std::vector<std::string>{rmLocalizedString("CallToCancelCallKey")});
    lastAlert_->show();
}

void AIAssistanceViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) {
    // Compares the title and not the index, so the order of the buttons does not matter. Any other
    // button just closes the alert.
    if (alert.buttonTitleAtIndex(buttonIndex) == rmLocalizedString("CallToCancelCallKey"))
        BizTelephony::callNumberInInternationalForm(BizSettings::stringForKey(kPartnerPhoneSetting));
}

// With a record tracked, events go under the other path with kUpdateSubPath in front of their
// ending; otherwise the sub-path is empty. An absent page falls back to TrackingTitleTypeSkade in
// both cases.
void AIAssistanceViewController::trackEventType(int kind, const std::string& end, const std::optional<std::string>& page) {
    AssistanceTracking::track(kind, shouldDifferenceTrackPage_ ? TrackingPathRadoduzaTypeSkade : TrackingPathRadoduza,
                              shouldDifferenceTrackPage_ ? kUpdateSubPath : "", end, page.value_or(TrackingTitleTypeSkade));
}
