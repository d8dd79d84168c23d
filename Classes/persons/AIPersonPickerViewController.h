/*
 * Declares one controller that is at once data source and delegate of its table, delegate of the
 * search field and the alert, and receiver of the address-book, Facebook and search-result
 * callbacks, so what a pick sets going reports back to the same object. The inline setters store
 * their value and start nothing, which is why they belong before the view loads. Loaded persons
 * and search results live in separate members, so a search can come and go without touching the
 * loaded list. While a search is open, a second table inside AIPersonSearchView shows the results
 * and reports taps and drags back here.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persons/AIIPhoneSearchDelegate.h"
#include "persons/AIPersonPickerDelegate.h"
#include "persons/AIPersonSearchView.h"
#include "persons/APPerson.h"
#include "persons/BizAddressBook.h"
#include "persons/BizAddressBookDelegate.h"
#include "persons/BizMessageFacebookDelegate.h"
#include "persons/FacebookLoginButton.h"
#include "persons/PersonPickerContent.h"
#include "shell/AIBaseViewController.h"
#include "store/ManagedObject.h"
#include "store/Predicate.h"
#include "ui/AlertView.h"
#include "ui/AlertViewDelegate.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"

// The person picker: the Facebook friends, the address book or the SMS friends in letter
// sections, searchable, persons without a required e-mail address or phone number left out.
// A pick closes the picker and hands the stored person it stands for to the delegate (nothing
// is saved). One source for the picker's whole life. Main thread.
//
// Callers set the source, the requirement, the delegate and the tracking values before the
// view loads, wrap the picker in a navigation controller and present that.
class AIPersonPickerViewController : public AIBaseViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public ui::TextFieldDelegate,
                                     public ui::AlertViewDelegate,
                                     public BizAddressBookDelegate,
                                     public BizMessageFacebookDelegate,
                                     public AIIPhoneSearchDelegate {
public:
    // Start segments, as BizMessagePersonSources: 1 Facebook, 2 address book, 8 SMS friends.
    static constexpr int kFacebookSegment = 1;
    // The values are 1, 2 and 8, not a running count, so compare against the constants and don't
    // use a segment as an array index.
    static constexpr int kAddressBookSegment = 2;
    static constexpr int kSMSFriendsSegment = 8;
    static constexpr const char* kAppletName = "VurIrorevuze";

    AIPersonPickerViewController();
    ~AIPersonPickerViewController() override;
    std::string className() const override { return "AIPersonPickerViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    int startSegment() const { return startSegment_; }
    // Stores the number and loads nothing; changing it here does not by itself refresh a list that
    // is already shown.
    void setStartSegment(int segment) { startSegment_ = segment; }
    const std::optional<store::Predicate>& requirementPredicate() const { return requirementPredicate_; }
    // Passing nullopt clears the predicate. The argument is taken by value and moved in, so a
    // caller can hand over a temporary without a copy.
    void setRequirementPredicate(std::optional<store::Predicate> predicate) { requirementPredicate_ = std::move(predicate); }
    unsigned requirementBitPattern() const { return requirementBitPattern_; }
    // With the default of 0 no requirement bit is set.
    void setRequirementBitPattern(unsigned pattern) { requirementBitPattern_ = pattern; }
    // The settlement a picked person joins (both ways), or none. The settlement is a record of
    // the expenses folder above this one.
    const std::shared_ptr<store::ManagedObject>& selectedSettlement() const { return selectedSettlement_; }
    // The picker shares ownership, so the settlement object stays alive at least as long as it is
    // set here; nullptr means the picked person joins none.
    void setSelectedSettlement(std::shared_ptr<store::ManagedObject> settlement) { selectedSettlement_ = std::move(settlement); }
    // Locks the weak pointer, so the result is null once the delegate has gone. Keep the returned
    // pointer for the length of a call to it, and test it first.
    std::shared_ptr<AIPersonPickerDelegate> delegate() const { return delegate_.lock(); }
    // Held weakly, so a delegate that owns the picker forms no ownership cycle with it. The caller
    // has to keep the delegate alive until the pick has been reported.
    void setDelegate(const std::shared_ptr<AIPersonPickerDelegate>& delegate) { delegate_ = delegate; }
    const std::string& trackMainPath() const { return trackMainPath_; }
    void setTrackMainPath(std::string path) { trackMainPath_ = std::move(path); }
    const std::string& trackPageName() const { return trackPageName_; }
    void setTrackPageName(std::string name) { trackPageName_ = std::move(name); }

    // The loaded list: none before the first load, empty sections after one that found nobody.
    const std::optional<PersonPickerContent>& content() const { return content_; }
    // The last search's results (persons, or the no-result text), or none.
    const std::optional<std::vector<AIPersonSearchView::Item>>& filteredResultsFromSearchArray() const {
        // Hands out the member itself, not a copy, so a later search changes what the reference
        // shows; copy it to keep one search's results.
        return filteredResults_;
    }
    // The message shown over an empty list, or none.
    const std::shared_ptr<ui::Label>& emptyMessageLabel() const { return emptyMessageLabel_; }
    bool canShowErrorMessage() const;
    // The existence of the search view is the search state; there is no separate flag. Hiding the
    // view would leave this true, so ending a search has to release personSearchVIew_ as well.
    bool isSearching() const { return personSearchVIew_ != nullptr; }

    // Outlets.
    const std::shared_ptr<ui::TableView>& personsTableView() const { return personsTableView_; }
    // The outlet getters return references to the members, which are null until something has been
    // assigned to them, so test before use.
    const std::shared_ptr<FacebookLoginButton>& loginButton() const { return loginButton_; }
    const std::shared_ptr<ui::Label>& loginLabel() const { return loginLabel_; }
    const std::shared_ptr<ui::Label>& pleaseWaitLabel() const { return pleaseWaitLabel_; }
    const std::shared_ptr<ui::View>& activityContainer() const { return activityContainer_; }
    const std::shared_ptr<ui::View>& serachView() const { return serachView_; }
    const std::shared_ptr<ui::TextField>& searchField() const { return searchField_; }
    const std::shared_ptr<ui::ImageView>& searchFieldBackground() const { return searchFieldBackground_; }
    const std::shared_ptr<ui::Button>& abortButton() const { return abortButton_; }
    const std::shared_ptr<ui::View>& animationView() const { return animationView_; }
    const std::shared_ptr<AIPersonSearchView>& personSearchVIew() const { return personSearchVIew_; }
    // Shared with the picker, so the alert object can still be inspected after it has left the
    // screen, for as long as the member keeps it.
    const std::shared_ptr<ui::AlertView>& lastAlert() const { return lastAlert_; }

    void didPressClose();
    void didPressStopSearchingButton(ui::InterfaceObject& sender);

    // Address book.
    void didFinishLoadingPersons(const std::vector<std::shared_ptr<APPerson>>& persons) override;
    void didFailLoadingPersonsWithError(const std::string& error) override;
    void bizAddressBookDeniedAcess() override;
    // Facebook.
    void didFinishFacebookLogin() override;
    // Deliberately empty body: a failed login changes no state here and shows nothing of its own,
    // unlike a failed request, which has its own handler below.
    void didFailFacebookLoginWithError(const std::optional<core::Error>&) override {}
    void didStartFacebookRequest(social::Request& request) override;
    void didFailFacebookRequestWithError(const std::optional<core::Error>& error) override;
    void didFinishFacebookRequestWithObject(const BizMessageFacebookResult& result) override;
    // Search results.
    void didSelectPerson(const std::shared_ptr<APPerson>& person) override;
    // AIPersonSearchView calls this when the user begins to drag the result list, so it comes once
    // per drag and not for each scroll step.
    void didScrollScrollview() override;

    // Table.
    std::size_t numberOfSectionsInTableView(ui::TableView& table) override;
    std::size_t tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::vector<std::string> sectionIndexTitlesForTableView(ui::TableView& table) override;
    // Turns a position in the letter index into a table section. The two need not be equal if the
    // index lists a letter that has no section, so keep this in step with
    // sectionIndexTitlesForTableView.
    std::size_t tableViewSectionForSectionIndexTitleAtIndex(ui::TableView& table, const std::string& title,
                                                           std::size_t index) override;
    // Fixed height for the picker's own table. The result table in AIPersonSearchView answers for
    // itself with 60, so the two have to be changed separately.
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return 44; }
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView& table, ui::TableViewCell& cell,
                                                  ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    // Search field.
    void textFieldDidBeginEditing(ui::TextField& field) override;
    // The range and the replacement describe an edit that is still to be decided on, so the
    // field's own text is the old one. For example, "An" with an empty range at 2 and the
    // replacement "n" would give "Ann", and that is the text a search needs.
    bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field, core::Range range,
                                                                 const std::string& replacement) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    // Address-book alert.
    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;

private:
    void prepareViewController();
    void setupNavigationBar();
    // The three sources each have a first-populate method and a populate method below, so a
    // further source needs a start segment and both of these.
    void firstPopulateOfTableContent();
    void firstFacebookPopulate();
    void firstAddressBookPopulate();
    void firstSMSfriendPopulate();
    void populateFbContent();
    void populateAddressBookContent();
    void populateSMSFriendContent();
    // Takes shared pointers, so sections built from the list refer to the same person objects and
    // not to clones. It returns nothing, so its result can reach the table only through the
    // picker's state.
    void sortArrayOfPeopleIntoADictionary(const std::vector<std::shared_ptr<APPerson>>& persons);
    void reloadTable();
    void showActivityScreen(bool show);
    void showFaceBookLoginReminder(bool show);
    void showFacebookError();
    void showSearchBar();
    void makeSearchTableView();
    void startSearchAnimated(bool animated);
    void stopSearchAnimated(bool animated);
    // Counterpart of makeSearchTableView. Since isSearching() tests the pointer, the two calls
    // have to stay paired.
    void destroySearchTableView();
    void searchTextChanged(const std::string& text);
    void searchForPersonsUsingFilterText(const std::string& text);
    void showResults();
    void didFinishPickingAPerson(const std::shared_ptr<APPerson>& entry);
    // The callback is passed by value, so it can be kept beyond this call; whatever it captures
    // must remain valid until it has run.
    void dismissPicker(std::function<void()> completion);
    void trackEventType(int kind, const std::string& endPath);
    void stopBeingFacebookDelegate();
    bool isFacebookSignedIn() const;

    // A picker whose caller sets no segment starts with Facebook.
    int startSegment_ = kFacebookSegment;
    std::optional<store::Predicate> requirementPredicate_;
    unsigned requirementBitPattern_ = 0;
    std::shared_ptr<store::ManagedObject> selectedSettlement_;
    // Weak on purpose, see setDelegate; it can expire while a load is still under way.
    std::weak_ptr<AIPersonPickerDelegate> delegate_;
    std::string trackMainPath_;
    std::string trackPageName_;

    // Two different states look alike to a careless test: nullopt means not loaded yet, a value
    // with empty sections means loaded with nobody found. Check for a value before reading the
    // sections.
    std::optional<PersonPickerContent> content_;
    // Uses the search view's own item type, so results can be passed on without conversion. The
    // view keeps its own copy of the vector, so a change here shows only after
    // setSearchContentArray and reloadTableView.
    std::optional<std::vector<AIPersonSearchView::Item>> filteredResults_;
    // Kept as a member so that the address book outlives the method that creates it and is still
    // there when its callbacks arrive.
    std::shared_ptr<BizAddressBook> bizAddressBook_;
    // The picker owns the view while the view holds its delegate weakly, so the two do not keep
    // each other alive.
    std::shared_ptr<AIPersonSearchView> personSearchVIew_;
    std::shared_ptr<ui::Label> emptyMessageLabel_;
    std::shared_ptr<ui::AlertView> lastAlert_;

    // Serves the loaded list. The search results have a table and a data source of their own, so
    // the row methods of this class are not asked about them.
    std::shared_ptr<ui::TableView> personsTableView_;
    std::shared_ptr<FacebookLoginButton> loginButton_;
    std::shared_ptr<ui::Label> loginLabel_;
    std::shared_ptr<ui::Label> pleaseWaitLabel_;
    std::shared_ptr<ui::View> activityContainer_;
    std::shared_ptr<ui::View> serachView_;
    std::shared_ptr<ui::TextField> searchField_;
    std::shared_ptr<ui::ImageView> searchFieldBackground_;
    std::shared_ptr<ui::Button> abortButton_;
    std::shared_ptr<ui::View> animationView_;
};
