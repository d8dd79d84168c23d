#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persons/AIPersonEditDelegate.h"
#include "persons/AIPersonEditStyle.h"
#include "persons/APPerson.h"
#include "persons/BizMessageFacebookDelegate.h"
#include "shell/AIBaseViewController.h"
#include "shell/AITextFieldCell.h"
#include "store/ManagedObject.h"
#include "ui/AlertView.h"
#include "ui/AlertViewDelegate.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/TextFieldDelegate.h"

// The one editor of a stored person: a new person, an existing one, the user's own profile
// the first time and later. It checks the fields its caller requires, copies them into the
// person, saves the main store and tells its delegate; it also exports the person to the
// address book, fills the names from the user's Facebook friends and removes the person
// (from one settlement inside the settlement applet, else from every settlement and the store).
class AIPersonEditViewController : public AIBaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public ui::TextFieldDelegate,
                                   public ui::AlertViewDelegate,
                                   public BizMessageFacebookDelegate {
public:
    enum class Field { FirstName, LastName, SmsNickName, Email, Phone };
    static constexpr const char* kSettlementListClass = "AISettlementListViewController";
    static constexpr const char* kSettlementClass = "AISettlementViewController";

    AIPersonEditViewController();
    ~AIPersonEditViewController() override;

    std::string className() const override { return "AIPersonEditViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<APPerson>& person() const { return person_; }
    void setPerson(std::shared_ptr<APPerson> person) { person_ = std::move(person); }
    const std::shared_ptr<store::ManagedObject>& settlement() const { return settlement_; }
    void setSettlement(std::shared_ptr<store::ManagedObject> settlement) { settlement_ = std::move(settlement); }
    std::shared_ptr<AIPersonEditDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AIPersonEditDelegate>& delegate) { delegate_ = delegate; }
    int editStyle() const { return editStyle_; }
    void setEditStyle(int style) { editStyle_ = style; }
    int requiredInput() const { return requiredInput_; }
    void setRequiredInput(int value) { requiredInput_ = value; }
    bool isYourProfile() const { return editStyle_ == AIPersonEditStyleFirstOwnProfile || editStyle_ == AIPersonEditStyleOwnProfile; }

    const std::string& trackMainPath() const { return trackMainPath_; }
    void setTrackMainPath(std::string path) { trackMainPath_ = std::move(path); }
    const std::string& trackPage() const { return trackPage_; }
    void setTrackPage(std::string page) { trackPage_ = std::move(page); }
    // Sets the page only while none is set.
    void setTrackPageName(const std::string& page);
    const std::string& trackAppletName() const { return trackAppletName_; }
    void setTrackAppletName(std::string name) { trackAppletName_ = std::move(name); }
    const std::string& trackSubPath() const { return trackSubPath_; }
    void setTrackSubPath(std::string path) { trackSubPath_ = std::move(path); }

    // The fields shown, in row order.
    std::vector<Field> fields() const;
    // The cell of a field, made on first use.
    std::shared_ptr<AITextFieldCell> cellForField(Field field);
    // Whether the required fields are filled; shows the alert of the first failure.
    bool didUserInputRequiredInputs();
    // The required fields are filled and a given e-mail address is valid; shows the alert of a
    // missing field. Save and the export to the address book both ask it first.
    bool isInputAcceptable();
    const std::shared_ptr<ui::AlertView>& lastAlert() const { return lastAlert_; }

    void didPressSaveButton(ui::InterfaceObject& sender);
    void didPressRemovePersonButton(ui::InterfaceObject& sender);
    void didPressExportAddressbookButton(ui::InterfaceObject& sender);
    void didPressSyncFacebookButton(ui::InterfaceObject& sender);
    void didPressAbortButton(ui::InterfaceObject& sender);
    void didPressCloseButton(ui::InterfaceObject& sender) override;

    const std::shared_ptr<ui::TableView>& personTableView() const { return personTableView_; }
    const std::shared_ptr<ui::Button>& removePersonButton() const { return removePersonButton_; }
    const std::shared_ptr<ui::Button>& exportAddressbookButton() const { return exportAddressbookButton_; }
    const std::shared_ptr<ui::Button>& savePersonButton() const { return savePersonButton_; }
    const std::shared_ptr<ui::Label>& bannerHeaderLabel() const { return bannerHeaderLabel_; }
    const std::shared_ptr<ui::Label>& bannerDescriptionLabel() const { return bannerDescriptionLabel_; }

    std::size_t numberOfSectionsInTableView(ui::TableView&) override { return 1; }
    std::size_t tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return 44; }

    bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field, core::Range range,
                                                                 const std::string& replacement) override;
    void textFieldDidBeginEditing(ui::TextField& field) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;

    void didFinishFacebookLogin() override {}
    void didFailFacebookLoginWithError(const std::optional<core::Error>&) override {}
    void didFailFacebookRequestWithError(const std::optional<core::Error>& error) override;
    void didFinishFacebookRequestWithObject(const BizMessageFacebookResult& result) override;

private:
    void setUpTracking();
    void setUpStyle();
    void track(int kind, const std::string& end);
    bool isPushed() const;
    bool isInsideSettlementApplet() const;
    void copyFieldsIntoPerson();
    void close();
    void removePerson();
    bool sufficient(Field field);
    static void showSpinner(ui::Button& button, bool show);

    std::shared_ptr<APPerson> person_;
    std::shared_ptr<store::ManagedObject> settlement_;
    std::weak_ptr<AIPersonEditDelegate> delegate_;
    int editStyle_ = 0;
    int requiredInput_ = 0;
    std::string trackMainPath_, trackPage_, trackAppletName_, trackSubPath_;
    std::vector<std::pair<Field, std::shared_ptr<AITextFieldCell>>> cells_;
    std::shared_ptr<ui::TableView> personTableView_;
    std::shared_ptr<ui::Button> removePersonButton_;
    std::shared_ptr<ui::Button> exportAddressbookButton_;
    std::shared_ptr<ui::Button> savePersonButton_;
    std::shared_ptr<ui::Label> bannerHeaderLabel_;
    std::shared_ptr<ui::Label> bannerDescriptionLabel_;
    std::shared_ptr<ui::AlertView> lastAlert_;
    std::shared_ptr<ui::AlertView> removeAlert_;
};
