/*
 * Declares a screen controller that is also the delegate of its status requests and of its alerts.
 * Its state centres on currentAssistanceRecord_: null means the new-order layout, and a record
 * means the update layout, polling and status-dependent buttons. The views are outlets filled by
 * bindInterface, so the setup methods have something to work on only after the interface is
 * loaded. The timer and request object are created and dropped as the screen shows, reloads and
 * closes.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "assistance/APAssistanceRecord.h"
#include "assistance/BizAssistanceDelegate.h"
#include "core/RunLoop.h"
#include "shell/AIAppletBaseViewController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/AlertViewDelegate.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/SegmentedControl.h"

// Forward declarations are enough here, since the header holds these types only through shared
// pointers.
class AIAssistanceMapView;
class AIMapCurlViewController;
class BizAssistance;

// The roadside-assistance applet: without an order the user's place on a map and the button
// that starts the breakdown wizard; with one the partner's feedback on it, refreshed every
// ten minutes while the screen shows, and the calls to the partner to cancel or reactivate
// it. A page curl under the map reveals the map type.
class AIAssistanceViewController : public AIAppletBaseViewController,
                                   public BizAssistanceDelegate,
                                   public ui::AlertViewDelegate {
public:
    static constexpr const char* kInterfaceName = "AIAssistanceViewController";
    // In seconds: 600 is the ten minutes between two status requests.
    static constexpr double kUpdateInterval = 600;
    // The settings key for the number dialled from both call alerts.
    static constexpr const char* kPartnerPhoneSetting = "AssistancePartnerPhoneNumber";

    AIAssistanceViewController() : AIAppletBaseViewController(kInterfaceName) {}
    ~AIAssistanceViewController() override;

    std::string className() const override { return "AIAssistanceViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<APAssistanceRecord>& currentAssistanceRecord() const { return currentAssistanceRecord_; }
    const std::shared_ptr<BizAssistance>& bizAssistance() const { return bizAssistance_; }
    // Null while the screen is hidden, and also while it shows if it appeared without a record.
    const std::shared_ptr<core::Timer>& autoUpdateTimer() const { return autoUpdateTimer_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& buttonActivityIndicator() const { return buttonActivityIndicator_; }
    const std::shared_ptr<AIMapCurlViewController>& curlContainerController() const { return curlContainerController_; }
    bool didPresenthelpController() const { return didPresenthelpController_; }
    bool shouldDifferenceTrackPage() const { return shouldDifferenceTrackPage_; }
    const std::shared_ptr<AIAssistanceMapView>& assistanceMapView() const { return assistanceMapView_; }
    const std::shared_ptr<ui::View>& assistanceMessageView() const { return assistanceMessageView_; }
    const std::shared_ptr<ui::View>& assistanceInformationView() const { return assistanceInformationView_; }
    const std::shared_ptr<ui::View>& assistanceSettingsView() const { return assistanceSettingsView_; }
    const std::shared_ptr<ui::View>& reloadButtonContainer() const { return reloadButtonContainer_; }
    const std::shared_ptr<ui::Button>& assistanceButton() const { return assistanceButton_; }
    const std::shared_ptr<ui::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<ui::Button>& updateButton() const { return updateButton_; }
    const std::shared_ptr<ui::Label>& informationTopicLabel() const { return informationTopicLabel_; }
    const std::shared_ptr<ui::Label>& informationTextLabel() const { return informationTextLabel_; }
    const std::shared_ptr<ui::SegmentedControl>& segmentedControl() const { return segmentedControl_; }
    const std::shared_ptr<ui::AlertView>& lastAlert() const { return lastAlert_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Also reloads record and status, unless the help page was the one presented.
    void dismissModalViewControllerAnimated(bool animated) override;
    void closeApplet() override;

    void didPressAssistanceButton(ui::InterfaceObject& sender);
    void didPressCancelButton(ui::InterfaceObject& sender);
    void didPressReloadAssistanceButton(ui::InterfaceObject& sender);
    void selectedSegmentIndexChanged(ui::InterfaceObject& sender);
    void didPressHelpButton();
    void didPressSettingsButton();

    void setupNavigationBar();
    void setupViewController();
    void setupSettingsView();
    void setupCurlContainerView();
    // The two layout methods undo each other's buttons, so either may follow the other.
    void setupButtonsForNew();
    void setupButtonsForUpdate();
    // Call after a change of record or status; it does not follow by itself.
    void refreshUpdateButtons();
    void reloadInformationText();
    void setDefaultTextValues();
    void setInformationTitle(const std::string& title, const std::string& description);
    void reloadCurrentAssistanceRecord();
    void reloadCurrentAssistanceState();
    // May end in dropping the record instead of asking for its status, if the record has timed
    // out.
    void startUpdatingAssistanceStatus();
    void stopUpdatingAssistanceStatus();
    void createAutoUpdateTimer();
    void setShowButtonActivityIndicator(bool show);
    // Local only. callToCancelAssistanceRecord is the one that offers a call to the partner.
    void cancelAssistanceRecord();
    void callToCancelAssistanceRecord();
    // An empty page selects the default page title.
    void trackEventType(int kind, const std::string& end, const std::optional<std::string>& page);

    void didFinishFetchingRecord(const std::shared_ptr<APAssistanceRecord>& record) override;
    void didFailFetchingRecordWithID(std::int32_t assistanceID) override;
    // Tells the request object that the failure callback is handled here, where it is needed to
    // take the spinner away.
    bool implementsDidFailFetchingRecordWithID() const override { return true; }
    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;

private:
    void stopTimer();
    // Below the feedback texts, down to the buttons.
    void placeMapAt(double y);
    void showCallAlert(const std::string& titleKey, const std::string& messageKey);
    bool isCancelled() const;

    // Null when there is no order. Replaced by each successful answer, so do not hold on to an
    // earlier pointer and expect it to follow.
    std::shared_ptr<APAssistanceRecord> currentAssistanceRecord_;
    // Holds at most one request at a time; its delegate is cleared before it is released.
    std::shared_ptr<BizAssistance> bizAssistance_;
    std::shared_ptr<core::Timer> autoUpdateTimer_;
    // Set only while the update button shows its spinner, and tested as the flag for that.
    std::shared_ptr<ui::ActivityIndicatorView> buttonActivityIndicator_;
    // Owns the view that the information view is moved into. Created once and then kept for the
    // life of the screen.
    std::shared_ptr<AIMapCurlViewController> curlContainerController_;
    // Set when the curl opens and released when it closes; the settings view itself stays in its
    // outlet.
    std::shared_ptr<ui::ViewController> settingsViewController_;
    // True from a press on help until the next dismissal or appearance of this screen.
    bool didPresenthelpController_ = false;
    // Chooses the tracking path. Set when the screen loads with a record and cleared when the
    // record is dropped.
    bool shouldDifferenceTrackPage_ = false;

    // Outlets from here to segmentedControl_ are null until bound. Holding them strongly matters
    // for the assistance button and the reload container, which are taken out of the view tree and
    // added back later.
    std::shared_ptr<AIAssistanceMapView> assistanceMapView_;
    std::shared_ptr<ui::View> assistanceMessageView_;
    std::shared_ptr<ui::View> assistanceInformationView_;
    std::shared_ptr<ui::View> assistanceSettingsView_;
    std::shared_ptr<ui::View> reloadButtonContainer_;
    std::shared_ptr<ui::Button> assistanceButton_;
    std::shared_ptr<ui::Button> cancelButton_;
    std::shared_ptr<ui::Button> updateButton_;
    std::shared_ptr<ui::Label> informationTopicLabel_;
    std::shared_ptr<ui::Label> informationTextLabel_;
    std::shared_ptr<ui::ImageView> headerBackgroundImageView_;
    std::shared_ptr<ui::SegmentedControl> segmentedControl_;
    // The most recent call alert; it remains set after the alert has closed.
    std::shared_ptr<ui::AlertView> lastAlert_;
};
