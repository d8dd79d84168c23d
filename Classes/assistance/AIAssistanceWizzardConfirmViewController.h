/*
 * Joins a table of order values, a position search, the sending of the order and the alerts in one
 * controller that acts as delegate for all of them. The accident code, registration number and
 * owner are to be set before the view loads, since the rows copy them when first built and are
 * then cached. Two members carry most of the state: the cell map holds what the user typed, and a
 * coordinate of {0, 0} means that the place is text instead of a position. Search and sending
 * objects exist while they are needed, so their pointers may be null.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "assistance/BizAssistanceDelegate.h"
#include "assistance/BizLocationDelegate.h"
#include "core/NotificationCenter.h"
#include "geo/Coordinate.h"
#include "geo/LocationProvider.h"
#include "persons/APPerson.h"
#include "shell/AIBaseViewController.h"
#include "ui/AlertView.h"
#include "ui/AlertViewDelegate.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

class AIAssistanceConfirmCell;
class BizAssistance;
class BizLocation;

// The second and last step of the breakdown wizard: what will be sent, editable, with the
// phone's position searched for (or a place typed), checked, confirmed and registered. The
// owner profile is never changed: the order is made from a copy of it that carries the
// step's values.
class AIAssistanceWizzardConfirmViewController : public AIBaseViewController,
                                                 public ui::TableViewDataSource,
                                                 public ui::TableViewDelegate,
                                                 public BizLocationDelegate,
                                                 public BizAssistanceDelegate,
                                                 public ui::AlertViewDelegate {
public:
    static constexpr const char* kInterfaceName = "AIAssistanceWizzardConfirmViewController";
    static constexpr double kRowHeight = 44;
    static constexpr double kFooterHeight = 130;
    // Height the table gives up while a field is edited. The amount really taken is kept in
    // keyboardShrink_, which may be 0.
    static constexpr double kKeyboardShrink = 215;
    static constexpr double kKeyboardAnimation = 0.3;
    // In seconds, handed to each search when it starts.
    static constexpr double kLocationTimeout = 20;
    // Address makes the place row an editable text field; position makes it a read-only pair of
    // numbers.
    enum LocationCellType { LocationCellAddress = 0, LocationCellPosition = 1 };

    AIAssistanceWizzardConfirmViewController() : AIBaseViewController(kInterfaceName) {}
    ~AIAssistanceWizzardConfirmViewController() override;

    std::string className() const override { return "AIAssistanceWizzardConfirmViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::string& accidentTypeString() const { return accidentTypeString_; }
    // The row takes its label from this code once, when it is built, but checking and sending read
    // the code itself each time.
    void setAccidentTypeString(std::string code) { accidentTypeString_ = std::move(code); }
    const std::string& registrationString() const { return registrationString_; }
    // Has an effect until the registration row is built; from then on the cell's own text counts.
    void setRegistrationString(std::string text) { registrationString_ = std::move(text); }
    const std::shared_ptr<APPerson>& user() const { return user_; }
    // Supplies the starting name and phone number. Null is allowed and gives empty rows.
    void setUser(std::shared_ptr<APPerson> user) { user_ = std::move(user); }
    const std::shared_ptr<ui::Label>& headerLabel() const { return headerLabel_; }
    const std::shared_ptr<ui::Label>& subHeaderLabel() const { return subHeaderLabel_; }
    const std::shared_ptr<ui::TableView>& informationTable() const { return informationTable_; }
    const std::shared_ptr<ui::Button>& confirmButton() const { return confirmButton_; }
    geo::Coordinate coordinate() const { return coordinate_; }
    // Empty until a send starts without a position; then it holds the typed place. A later send
    // that has a coordinate clears it.
    const std::optional<std::string>& addressString() const { return addressString_; }
    // Null before the first search, after a release, and on devices with no location ability. It
    // can remain set after a position has been found.
    const std::shared_ptr<BizLocation>& bizLocation() const { return bizLocation_; }
    const std::shared_ptr<ui::AlertView>& waitingAlertView() const { return waitingAlertView_; }
    // The alert shown last (other than the wait alert).
    const std::shared_ptr<ui::AlertView>& lastAlert() const { return lastAlert_; }
    // Where the searches' positions come from; the location manager's default otherwise.
    void setLocationProvider(std::shared_ptr<geo::LocationProvider> provider) { locationProvider_ = std::move(provider); }

    // The values of a send, as the table holds them.
    struct Input {
        // currentInput fills this struct by position and four of the five values come from table
        // rows. Reordering these strings would compile and quietly mix up the values.
        std::string registrationNumber;
        std::string name;
        std::string phoneNumber;
        // Either the typed address or the shortened coordinate text. For a found position it
        // serves the not-empty check, while the order carries the coordinate.
        std::string place;
        std::string accidentCode;
    };
    // Depends on its argument alone, so the rules can be checked without a view or table.
    static bool isUserInputValid(const Input& input);
    // Not const, because reading a row that has not been shown yet builds and caches its cell.
    Input currentInput();
    bool isUserInputValid() { return isUserInputValid(currentInput()); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setupViewController();
    void didPressConfirm(ui::InterfaceObject& sender);
    void didPressHelpButton(ui::InterfaceObject& sender);
    // Can be called again to search anew: it ends the earlier search, forgets its position and
    // puts the place row back to waiting.
    void startLocationServices();
    void releaseLocationServices();
    void startAssistanceRegistrationServices();
    // Sends the order that failed once more.
    void retryAssistanceRegistration();
    void releaseAssistanceRegistrationServices();
    // Takes a LocationCellType value; anything other than the position value is treated as an
    // address.
    void setLocationCellType(int type);
    void swapGpsCellForAddressCell();
    std::shared_ptr<AIAssistanceConfirmCell> newPlacementCell();
    std::shared_ptr<AIAssistanceConfirmCell> newAccidentTypeCell();
    std::shared_ptr<AIAssistanceConfirmCell> cellWithValue(const std::string& value, const std::string& cellText,
                                                           const std::string& placeholder);
    // Returns the cached cell or builds it. Null comes back for a path outside the five known
    // rows.
    std::shared_ptr<AIAssistanceConfirmCell> cellForIndexPath(ui::IndexPath indexPath);
    // Expects a two-digit key, section first and then row.
    std::string cellTextForKey(const std::string& key);
    void keyboardWillShow();
    void keyboardWillHide(const core::Notification& notification);
    void showErrorAlertView();
    void showConfirmAlertView();
    void showLocationAlertView();
    void showLoadingAlertView();
    void releaseLoadingAlertView();

    std::size_t numberOfSectionsInTableView(ui::TableView&) override { return 2; }
    // Three rows and two rows match the keys "00", "01", "02", "10" and "11" that cellForIndexPath
    // knows. A new row needs a change in both places, or it shows up as a blank cell.
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) override { return section == 0 ? 3 : 2; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    // Concerns the table's own row editing. Typing goes through the field inside each cell and is
    // started by selecting the row.
    bool tableViewCanEditRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return false; }
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::optional<double> tableViewHeightForFooterInSection(ui::TableView&, std::size_t section) override;
    std::shared_ptr<ui::View> tableViewViewForFooterInSection(ui::TableView&, std::size_t section) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;

    void locationManagerDidUpdateLocationWithStatus(geo::LocationManager& manager, int status) override;
    void locationManagerDidFailWithError(geo::LocationManager& manager, const core::Error& error) override;
    // Announces that the failure callback above is implemented here, as the similar method below
    // does for a failed registration.
    bool implementsDidFailWithError() const override { return true; }

    void didFinishRegisteringRecord(const std::shared_ptr<APAssistanceRecord>& record) override;
    void didFailRegisteringRecord(const std::shared_ptr<APAssistanceRecord>& record) override;
    bool implementsDidFailRegisteringRecord() const override { return true; }

private:
    static std::string keyFor(ui::IndexPath indexPath);
    std::shared_ptr<AIAssistanceConfirmCell> makeCell();
    void makeAssistance();
    void reloadPlacementRow();
    // A copy of the owner, outside the store, carrying the step's values.
    std::shared_ptr<APPerson> orderCarrier(const Input& input) const;
    // The screen that presented the wizard.
    std::shared_ptr<ui::ViewController> wizardPresenter() const;
    std::shared_ptr<ui::AlertView> showAlert(const std::string& title, const std::string& message,
                                             const std::string& cancel, const std::vector<std::string>& others);

    std::string accidentTypeString_;
    std::string registrationString_;
    std::shared_ptr<APPerson> user_;
    std::shared_ptr<ui::Label> headerLabel_;
    std::shared_ptr<ui::Label> subHeaderLabel_;
    std::shared_ptr<ui::TableView> informationTable_;
    std::shared_ptr<ui::Button> confirmButton_;
    // Keyed by section and row digits. Entries are not removed during the screen's life, since
    // dropping a cell would lose what the user typed in it.
    std::map<std::string, std::shared_ptr<AIAssistanceConfirmCell>> tableContentDictionary_;
    // {0, 0} marks the lack of a position and makes the send fall back to the place text.
    geo::Coordinate coordinate_{0, 0};
    std::optional<std::string> addressString_;
    std::shared_ptr<BizLocation> bizLocation_;
    // Created for a send and released on its result or when the screen disappears.
    std::shared_ptr<BizAssistance> bizAssistance_;
    // Non-null while the wait alert is up, which is also how its clicks are recognised.
    std::shared_ptr<ui::AlertView> waitingAlertView_;
    std::shared_ptr<ui::AlertView> lastAlert_;
    // The order whose sending failed last, sent as it was when the user tries again.
    std::shared_ptr<APAssistanceRecord> failedRecord_;
    std::shared_ptr<geo::LocationProvider> locationProvider_;
    int locationCellType_ = LocationCellAddress;
    std::optional<core::ObserverToken> keyboardObserver_;
    // How much the table gave up to the keyboard, undone when it hides.
    double keyboardShrink_ = 0;
    // Set when a row's field starts being edited and cleared when the keyboard hides; it tells
    // which row to scroll to.
    std::optional<ui::IndexPath> editingPath_;
    // A search was still waiting when another screen (the help page) covered this one.
    bool searchInterrupted_ = false;
};
