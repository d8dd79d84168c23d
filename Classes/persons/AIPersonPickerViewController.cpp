/*
 * Lets the user pick one person from a single source, chosen by the start segment: Facebook
 * friends, the address book or SMS friends. A source that succeeds hands its people to
 * sortArrayOfPeopleIntoADictionary, which fills content_, and reloadTable then shows them; while
 * content_ is set, the source is not asked again. Typing in the search field lays a second view
 * over the table and filters content_ into filteredResults_. A pick from either view dismisses the
 * picker first, and only then is the entry turned into a stored person, reported to the delegate
 * and linked to the settlement.
 */
#include "persons/AIPersonPickerViewController.h"

#include "VuzoRed/APURLConnection.h"
#include "VuzoRed/RozUviDuzure.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Log.h"
#include "core/Thread.h"
#include "core/Trimming.h"
#include "core/UTF16.h"
#include "gfx/Font.h"
#include "persons/AIPersonCell.h"
#include "persons/BizMessageFacebook.h"
#include "persons/BizPerson.h"
#include "persons/PersonPickerMerge.h"
#include "ui/Animator.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"
#include "ui/TableViewCell.h"

namespace {

// Shared by the start and the end of a search, so both movements take equally long.
constexpr double kAnimationDuration = 0.3;
// Where the abort button is parked when a search ends; startSearchAnimated brings it back to an x
// worked out from its width.
constexpr double kHiddenAbortX = 320;

// Falls back to the bold system font of the same size when the named one is missing, so callers
// get a font either way.
gfx::Font boldArial(double size) { return gfx::Font::named("Arial-BoldMT", size).value_or(gfx::Font::boldSystemFont(size)); }

// Null for a segment outside the three sources; setupNavigationBar then sets no title view.
const char* titleKeyFor(int segment) {
    switch (segment) {
        case AIPersonPickerViewController::kFacebookSegment: return "PersonPickerFacebookTitleKey";
        case AIPersonPickerViewController::kAddressBookSegment: return "PersonPickerAddressBookTitleKey";
        case AIPersonPickerViewController::kSMSFriendsSegment: return "PersonPickerSMSFriendTitleKey";
        default: return nullptr;
    }
}

// Accepts a null view, so callers can pass an outlet without testing it first.
void setHidden(const std::shared_ptr<ui::View>& view, bool hidden) {
    if (view) view->setHidden(hidden);
}

}  // namespace

AIPersonPickerViewController::AIPersonPickerViewController() : AIBaseViewController("AIPersonPickerViewController") {}

// A late Facebook answer reaches nobody: the service holds its delegate weakly.
AIPersonPickerViewController::~AIPersonPickerViewController() = default;

void AIPersonPickerViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("personsTableView", personsTableView_);
    b.outlet("loginButton", loginButton_);
    b.outlet("loginLabel", loginLabel_);
    b.outlet("pleaseWaitLabel", pleaseWaitLabel_);
    b.outlet("activityContainer", activityContainer_);
    b.outlet("serachView", serachView_);
    b.outlet("searchField", searchField_);
    b.outlet("searchFieldBackground", searchFieldBackground_);
    b.outlet("abortButton", abortButton_);
    b.outlet("animationView", animationView_);
    // The search view's footer button reaches the same method through a callback set in
    // makeSearchTableView.
    b.action("didPressStopSearchingButton", *this, &AIPersonPickerViewController::didPressStopSearchingButton);
}

void AIPersonPickerViewController::viewDidLoad() {
    // Has to come before the first populate: the SMS source fills and reloads the table at once,
    // which needs the data source set in here.
    prepareViewController();
    firstPopulateOfTableContent();
    AIBaseViewController::viewDidLoad();
    if (personsTableView_) personsTableView_->setSectionIndexBackgroundColor(gfx::Color::clear());
}

void AIPersonPickerViewController::viewDidAppear(bool animated) {
    AIBaseViewController::viewDidAppear(animated);
    if (personsTableView_) {
        // The layout is marked stale first because layoutIfNeeded does nothing when no layout is
        // pending.
        personsTableView_->setNeedsLayout();
        personsTableView_->layoutIfNeeded();
    }
}

void AIPersonPickerViewController::prepareViewController() {
    auto self = std::dynamic_pointer_cast<AIPersonPickerViewController>(sharedController());
    if (personsTableView_) {
        personsTableView_->setSeparatorColor(gfx::Color(0.863, 0.863, 0.863, 1));
        // A zero-sized footer keeps the table from drawing separators for blank rows below the
        // last person.
        personsTableView_->setTableFooterView(std::make_shared<ui::View>(gfx::Rect()));
        personsTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        personsTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    setupNavigationBar();
    if (loginLabel_) loginLabel_->setText(rmLocalizedString("PersonPickerFBLoginKey"));
    if (pleaseWaitLabel_) pleaseWaitLabel_->setText(rmLocalizedString("PersonPickerPleaseWaitKey"));
    if (searchField_) {
        searchField_->setPlaceholder(rmLocalizedString("PersonPickerSearchPlaceholderKey"));
        searchField_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self));
    }
    if (abortButton_) abortButton_->setTitle(rmLocalizedString("PersonPickerAbortButtonTitleKey"), ui::ControlStateNormal);
    // Host of the search view: startSearchAnimated shows it and destroySearchTableView hides it
    // again.
    setHidden(animationView_, true);
}

void AIPersonPickerViewController::setupNavigationBar() {
    auto item = navigationItem();
    auto image = ui::NamedImages::image("btn_close");
    auto close = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    close->setImage(image);
    if (image) close->setFrame(gfx::Rect(0, 0, image->size().width, image->size().height));
    // The button hangs on the picker's own navigation item, so a strong pointer in its action
    // would keep the picker alive in a cycle.
    std::weak_ptr<AIPersonPickerViewController> weak =
        std::dynamic_pointer_cast<AIPersonPickerViewController>(sharedController());
    close->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto picker = weak.lock()) picker->didPressClose();
    });
    item->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(close));
    const char* key = titleKeyFor(startSegment_);
    item->setTitleView(key ? titleLabelWithText(rmLocalizedString(key)) : nullptr);
}

void AIPersonPickerViewController::firstPopulateOfTableContent() {
    trackEventType(1, "/");
    // An unknown segment loads nothing; content_ stays unset and the table reports no sections.
    switch (startSegment_) {
        case kFacebookSegment: firstFacebookPopulate(); break;
        case kAddressBookSegment: firstAddressBookPopulate(); break;
        case kSMSFriendsSegment: firstSMSfriendPopulate(); break;
        default: break;
    }
}

// A null current instance counts as signed out.
bool AIPersonPickerViewController::isFacebookSignedIn() const {
    auto facebook = BizMessageFacebook::currentInstance();
    return facebook && facebook->isConnected();
}

// Takes one of three ways. Without a network it shows the error text, with a connected session it
// loads the friends, and otherwise it shows the login button and leaves the loading to
// didFinishFacebookLogin.
void AIPersonPickerViewController::firstFacebookPopulate() {
    auto facebook = BizMessageFacebook::sharedInstance();
    if (loginButton_) {
        loginButton_->setStyle(1);
        facebook->registerButton(loginButton_);
    }
    // Set before a request can start, so that the answers reach this picker;
    // stopBeingFacebookDelegate gives the place up after an answer or a failure.
    facebook->setDelegate(std::dynamic_pointer_cast<BizMessageFacebookDelegate>(sharedController()));
    if (!APURLConnection::hasConnectivity()) {
        showFaceBookLoginReminder(false);
        showFacebookError();
        return;
    }
    if (facebook->isConnected()) {
        showFaceBookLoginReminder(false);
        populateFbContent();
        return;
    }
    showFaceBookLoginReminder(true);
    showActivityScreen(false);
}

void AIPersonPickerViewController::populateFbContent() {
    setNavigationIdent(std::string("PersonPickerFacebook"));
    if (!content_) {
        if (isFacebookSignedIn()) BizMessageFacebook::sharedInstance()->getFriends();
        else showFaceBookLoginReminder(true);
    }
    // Until the answer has come content_ is unset, so this reload shows neither sections nor the
    // empty message.
    reloadTable();
}

// Borrows the waiting label for the error text and shows it together with the activity container,
// without starting the spinner.
void AIPersonPickerViewController::showFacebookError() {
    if (pleaseWaitLabel_) pleaseWaitLabel_->setText(rmLocalizedString("PersonPickerFacebookErrorKey"));
    setHidden(pleaseWaitLabel_, false);
    setHidden(activityContainer_, false);
}

void AIPersonPickerViewController::didFinishFacebookLogin() {
    showFaceBookLoginReminder(false);
    populateFbContent();
}

void AIPersonPickerViewController::didStartFacebookRequest(social::Request&) { showActivityScreen(true); }

void AIPersonPickerViewController::didFinishFacebookRequestWithObject(const BizMessageFacebookResult& result) {
    // A result without persons is treated as an empty list and sorted like any other answer.
    sortArrayOfPeopleIntoADictionary(result.persons.value_or(std::vector<std::shared_ptr<APPerson>>{}));
    reloadTable();
    showSearchBar();
    // Undoes showFaceBookLoginReminder(true), which hid the table and does not bring it back when
    // called with false.
    setHidden(personsTableView_, false);
    showActivityScreen(false);
    stopBeingFacebookDelegate();
}

void AIPersonPickerViewController::didFailFacebookRequestWithError(const std::optional<core::Error>& error) {
    showActivityScreen(false);
    // Has to follow showActivityScreen(false), which hides the very label and container the error
    // text needs.
    showFacebookError();
    stopBeingFacebookDelegate();
    // Domain and code only: a description may carry an address with the token.
    core::Log::write("AIPersonPickerViewController: Facebook error: " +
                     (error ? error->domain() + " " + std::to_string(error->code()) : std::string("(null)")));
}

// Clears the service's delegate only while it is still this picker, so that another screen that
// has registered since keeps its place. The cast compares the address of the right base part,
// which can differ from that of the whole object.
void AIPersonPickerViewController::stopBeingFacebookDelegate() {
    auto facebook = BizMessageFacebook::currentInstance();
    if (facebook && facebook->delegate().get() == static_cast<BizMessageFacebookDelegate*>(this)) facebook->setDelegate({});
}

void AIPersonPickerViewController::firstAddressBookPopulate() {
    // Made once and kept; the delegate is set before the loading thread starts, so no answer can
    // come too early.
    if (!bizAddressBook_) {
        bizAddressBook_ = BizAddressBook::create();
        bizAddressBook_->setDelegate(std::dynamic_pointer_cast<BizAddressBookDelegate>(sharedController()));
    }
    showFaceBookLoginReminder(false);
    populateAddressBookContent();
}

void AIPersonPickerViewController::populateAddressBookContent() {
    setNavigationIdent(std::string("PersonPickerAddressBook"));
    showFaceBookLoginReminder(false);
    // People already loaded are only shown again; no second thread is started.
    if (content_) {
        reloadTable();
        return;
    }
    showActivityScreen(true);
    // The thread holds its own shared pointer to the address book and none to the picker, so
    // closing the picker during the load does not pull the address book away from under it.
    core::Thread::detach("AIPersonPickerViewController address book",
                         [book = bizAddressBook_] { book->populateFriendsWithAdressBook(); });
}

void AIPersonPickerViewController::didFinishLoadingPersons(const std::vector<std::shared_ptr<APPerson>>& persons) {
    sortArrayOfPeopleIntoADictionary(persons);
    reloadTable();
    showSearchBar();
    showActivityScreen(false);
}

void AIPersonPickerViewController::didFailLoadingPersonsWithError(const std::string&) { showActivityScreen(false); }

void AIPersonPickerViewController::bizAddressBookDeniedAcess() {
    // Kept in lastAlert_ so that the click handler can recognise it; dismissing it closes the
    // picker, as there is nobody to pick without access.
    lastAlert_ = std::make_shared<ui::AlertView>(
        rmLocalizedString("PersonPickerAdressBookNoAccessAlertTitleKey"),
        rmLocalizedString("PersonPickerAdressBookNoAccessAlertMessage"),
        std::dynamic_pointer_cast<ui::AlertViewDelegate>(sharedController()), rmLocalizedString("CommonOkKey"),
        std::vector<std::string>{});
    lastAlert_->show();
}

void AIPersonPickerViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int) {
    // Compared by address, so a click in another alert does not close the picker. The button index
    // is ignored because this alert has a single button.
    if (&alert == lastAlert_.get()) didPressClose();
}

void AIPersonPickerViewController::firstSMSfriendPopulate() { populateSMSFriendContent(); }

void AIPersonPickerViewController::populateSMSFriendContent() {
    setNavigationIdent(std::string("PersonPickerSMSFriend"));
    showFaceBookLoginReminder(false);
    if (!content_) {
        showActivityScreen(false);
        // The SMS friends are returned directly, so the list is ready before the reload below and
        // no waiting screen is needed.
        sortArrayOfPeopleIntoADictionary(BizPerson::smsFriends());
    }
    reloadTable();
    showSearchBar();
}

// Common end of all three sources: it replaces content_ as a whole, passing on the caller's
// requirement and whether the people are SMS friends.
void AIPersonPickerViewController::sortArrayOfPeopleIntoADictionary(const std::vector<std::shared_ptr<APPerson>>& persons) {
    content_ = PersonPickerContent::sortArrayOfPeopleIntoADictionary(persons, requirementPredicate_,
                                                                     startSegment_ == kSMSFriendsSegment);
}

// Holds the empty message back while Facebook is signed out, since the login reminder is what the
// user should see then.
bool AIPersonPickerViewController::canShowErrorMessage() const {
    return startSegment_ != kFacebookSegment || isFacebookSignedIn();
}

void AIPersonPickerViewController::reloadTable() {
    if (!personsTableView_) return;
    personsTableView_->reloadData();
    // Content that is not loaded yet does not count as empty, so the message cannot flash up while
    // a source is still working.
    const bool empty = content_ && content_->isEmpty();
    // The old label goes on each reload, so repeated reloads do not stack labels and a filled list
    // does not keep the message.
    if (emptyMessageLabel_) {
        emptyMessageLabel_->removeFromSuperview();
        emptyMessageLabel_.reset();
    }
    if (!empty || !canShowErrorMessage()) {
        personsTableView_->setScrollEnabled(true);
        return;
    }
    personsTableView_->setScrollEnabled(false);
    // The text depends on whether a requirement is set and on its bit pattern; without a key the
    // label stays blank.
    auto key = PersonPickerContent::emptyMessageKey(requirementPredicate_.has_value(), requirementBitPattern_);
    const gfx::Rect wait = pleaseWaitLabel_ ? pleaseWaitLabel_->frame() : gfx::Rect(20, 150, 280, 60);
    // Placed 35 points below the top of the waiting label. With the fallback frame (20, 150, 280,
    // 60) the message lands at (20, 185) and is 280 wide and 60 high.
    emptyMessageLabel_ = std::make_shared<ui::Label>(gfx::Rect(wait.origin.x, wait.origin.y + 35, 280, wait.size.height));
    emptyMessageLabel_->setFont(boldArial(14));
    emptyMessageLabel_->setTextColor(gfx::Color(0.573, 0.573, 0.573, 1));
    emptyMessageLabel_->setShadowColor(gfx::Color::white());
    emptyMessageLabel_->setShadowOffset(gfx::Size(0, 1));
    emptyMessageLabel_->setBackgroundColor(gfx::Color::clear());
    emptyMessageLabel_->setNumberOfLines(3);
    emptyMessageLabel_->setTextAlignment(gfx::TextAlignment::Center);
    emptyMessageLabel_->setText(key ? rmLocalizedString(*key) : std::string());
    personsTableView_->addSubview(emptyMessageLabel_);
}

// Switches spinner, waiting label and container together. Hiding them also takes away an error
// text that showFacebookError has put into the label.
void AIPersonPickerViewController::showActivityScreen(bool show) {
    showLoadingSpinner(show, *navigationItem());
    setHidden(pleaseWaitLabel_, !show);
    setHidden(activityContainer_, !show);
}

void AIPersonPickerViewController::showFaceBookLoginReminder(bool show) {
    setHidden(loginButton_, !show);
    setHidden(loginLabel_, !show);
    // One way only: hiding the reminder leaves the table as it is, and the table returns when the
    // friends arrive.
    if (show) setHidden(personsTableView_, true);
}

void AIPersonPickerViewController::showSearchBar() {
    if (!personsTableView_) return;
    // Section 0 needs a row, because the scroll below goes to its row 0 and would otherwise have
    // no target. With nobody to search, the header is removed instead.
    if (content_ && !content_->personsInSection(0).empty()) {
        personsTableView_->setTableHeaderView(serachView_);
        // The search bar waits above the first row.
        personsTableView_->scrollToRowAtIndexPath({0, 0}, ui::TableViewScrollPosition::Top, false);
        return;
    }
    personsTableView_->setTableHeaderView(nullptr);
}

std::size_t AIPersonPickerViewController::numberOfSectionsInTableView(ui::TableView&) {
    // Each key is one section; without content there are none.
    return content_ ? content_->arrayKeys().size() : 0;
}

std::size_t AIPersonPickerViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    return content_ ? content_->personsInSection(section).size() : 0;
}

std::shared_ptr<ui::TableViewCell> AIPersonPickerViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                               ui::IndexPath indexPath) {
    auto cell = AIPersonCell::dequeue(table);
    if (auto label = cell->textLabel()) label->setFont(boldArial(14));
    auto person = content_ ? content_->personAt(indexPath.section, indexPath.row) : nullptr;
    // Set even when there is no person, so that a reused cell does not keep the name of its
    // earlier row.
    if (auto label = cell->textLabel()) label->setText(person ? content_->displayName(*person) : std::string());
    return cell;
}

void AIPersonPickerViewController::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                            ui::IndexPath indexPath) {
    // Stripes count within a section, so each section starts on the darker shade: rows 0 and 2 get
    // 0.961, row 1 gets 0.996.
    cell.setBackgroundColor(gfx::Color::fromWhite(indexPath.row % 2 == 0 ? 0.961 : 0.996, 1));
}

std::vector<std::string> AIPersonPickerViewController::sectionIndexTitlesForTableView(ui::TableView&) {
    // The index would lie beside the search results, so it is left out during a search. The table
    // is reloaded when a search starts and when it ends, which makes it ask here again.
    if (isSearching() || !content_) return {};
    return content_->arrayKeys();
}

std::size_t AIPersonPickerViewController::tableViewSectionForSectionIndexTitleAtIndex(ui::TableView&, const std::string&,
                                                                                     std::size_t index) {
    trackEventType(0, "/HurtigNav/");
    // Index titles and sections both come from arrayKeys in the same order, so the third title,
    // index 2, opens section 2.
    return index;
}

void AIPersonPickerViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    if (auto person = content_ ? content_->personAt(indexPath.section, indexPath.row) : nullptr)
        didFinishPickingAPerson(person);
}

void AIPersonPickerViewController::textFieldDidBeginEditing(ui::TextField&) {
    // Editing can begin again during a search, for instance after scrolling has put the keyboard
    // away. Going on would build a second search view and shrink the field once more.
    if (isSearching()) return;
    startSearchAnimated(true);
    trackEventType(0, "/Soek/");
}

void AIPersonPickerViewController::makeSearchTableView() {
    auto self = std::dynamic_pointer_cast<AIPersonPickerViewController>(sharedController());
    personSearchVIew_ = AIPersonSearchView::initWithDefaultSetupWithDelegate(self);
    auto footer = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    // The picker owns the search view and, through it, this button; a strong capture would close a
    // cycle.
    std::weak_ptr<AIPersonPickerViewController> weak = self;
    footer->addAction(ui::TouchUpInside, [weak](ui::Control& sender) {
        if (auto picker = weak.lock()) picker->didPressStopSearchingButton(sender);
    });
    personSearchVIew_->setFooterButton(footer);
    personSearchVIew_->makeBackgroundImage();
    // A new search starts without a term, and searchTextChanged shows the footer for terms of up
    // to two units.
    personSearchVIew_->showFooter(true);
}

void AIPersonPickerViewController::startSearchAnimated(bool animated) {
    // Built anew for each search, since destroySearchTableView drops the view; it must exist
    // before it is placed and faded in below.
    makeSearchTableView();
    if (personsTableView_) {
        personsTableView_->reloadData();
        // Brings the search bar, which is the table's header, to the top; scrolling is then
        // switched off so that it stays there.
        personsTableView_->setContentOffset(gfx::Point(0, 0), false);
        personsTableView_->setScrollEnabled(false);
    }
    if (animationView_) {
        // Below the search bar, which stays in reach.
        auto frame = personSearchVIew_->frame();
        personSearchVIew_->setFrame(gfx::Rect(0, 0, frame.size.width, frame.size.height));
        animationView_->setHidden(false);
        animationView_->addSubview(personSearchVIew_);
    }
    auto changes = [this] {
        const double abortWidth = abortButton_ ? abortButton_->frame().size.width : 0;
        if (abortButton_) {
            auto frame = abortButton_->frame();
            // Leaves the button's right edge at 304: a width of 60 gives x = 312 - 60 - 8 = 244.
            abortButton_->setFrame(gfx::Rect(312 - frame.size.width - 8, frame.origin.y, frame.size.width, frame.size.height));
        }
        if (searchField_) {
            auto frame = searchField_->frame();
            // Makes room for the abort button. With a button 60 wide the field loses 52, so a
            // width of 200 becomes 148.
            searchField_->setFrame(gfx::Rect(frame.origin.x, frame.origin.y, frame.size.width - (abortWidth - 8),
                                             frame.size.height));
            if (searchFieldBackground_) {
                auto field = searchField_->frame();
                // Reaches 25 further left than the field and ends at the same right edge: a field
                // at x 40, 148 wide, gives a background at x 15, 173 wide, both ending at 188.
                searchFieldBackground_->setFrame(
                    gfx::Rect(field.origin.x - 25, field.origin.y, field.size.width + 25, field.size.height));
            }
        }
        if (personSearchVIew_) personSearchVIew_->setAlpha(1);
    };
    if (!animated) {
        changes();
        return;
    }
    ui::Animator::beginAnimations("StartSearchAnimation");
    ui::Animator::setAnimationDuration(kAnimationDuration);
    ui::Animator::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    // Continues from what is on screen if an earlier animation of these views is still running.
    ui::Animator::setAnimationBeginsFromCurrentState(true);
    changes();
    ui::Animator::commitAnimations();
}

void AIPersonPickerViewController::stopSearchAnimated(bool animated) {
    std::weak_ptr<AIPersonPickerViewController> weak =
        std::dynamic_pointer_cast<AIPersonPickerViewController>(sharedController());
    auto changes = [this] {
        const double abortWidth = abortButton_ ? abortButton_->frame().size.width : 0;
        if (searchField_) {
            auto frame = searchField_->frame();
            // Must stay the exact reverse of the step in startSearchAnimated, here 148 + 52 = 200;
            // otherwise the field would grow or shrink a little with each search.
            searchField_->setFrame(gfx::Rect(frame.origin.x, frame.origin.y, frame.size.width + (abortWidth - 8),
                                             frame.size.height));
            if (searchFieldBackground_) {
                auto field = searchField_->frame();
                searchFieldBackground_->setFrame(
                    gfx::Rect(field.origin.x - 25, field.origin.y, field.size.width + 25, field.size.height));
            }
        }
        if (abortButton_) {
            auto frame = abortButton_->frame();
            abortButton_->setFrame(gfx::Rect(kHiddenAbortX, frame.origin.y, frame.size.width, frame.size.height));
        }
        if (personSearchVIew_) personSearchVIew_->setAlpha(0);
    };
    if (!animated) {
        changes();
        destroySearchTableView();
        return;
    }
    // The search view is torn down only after the fade. By then the picker may be gone, so the
    // completion locks a weak pointer instead of using this.
    ui::Animator::animate(kAnimationDuration, 0,
                          ui::AnimationOptions::CurveEaseInOut | ui::AnimationOptions::BeginFromCurrentState, changes,
                          [weak](bool) {
                              if (auto picker = weak.lock()) picker->destroySearchTableView();
                          });
}

void AIPersonPickerViewController::destroySearchTableView() {
    if (personsTableView_) personsTableView_->setScrollEnabled(true);
    if (personSearchVIew_) personSearchVIew_->removeFromSuperview();
    personSearchVIew_.reset();
    setHidden(animationView_, true);
    filteredResults_.reset();
    // Comes last, when the search state is cleared, so that the section index returns and an empty
    // list can switch scrolling off again after it was switched on above.
    reloadTable();
}

void AIPersonPickerViewController::showResults() {
    if (!personSearchVIew_) return;
    // Without results the view gets an empty list, which clears what an earlier term had found.
    personSearchVIew_->setSearchContentArray(filteredResults_.value_or(std::vector<AIPersonSearchView::Item>{}));
    personSearchVIew_->reloadTableView();
}

void AIPersonPickerViewController::searchTextChanged(const std::string& text) {
    const std::string term = core::trimWhitespaceAndNewlines(text);
    // Counted in UTF-16 units after trimming: " ab " has length 2, keeps the footer and clears the
    // results, while "abc" has 3, hides the footer and searches. A character outside the basic
    // plane counts as two.
    const std::size_t length = core::utf16Length(term);
    if (personSearchVIew_) personSearchVIew_->showFooter(length <= 2);
    if (length < 3) filteredResults_.reset();
    else searchForPersonsUsingFilterText(term);
    showResults();
}

void AIPersonPickerViewController::searchForPersonsUsingFilterText(const std::string& text) {
    std::vector<AIPersonSearchView::Item> results;
    if (content_)
        for (const auto& person : content_->searchForPersonsUsingFilterText(text)) results.emplace_back(person);
    // An item can hold text instead of a person, so a search without a match gives one row with
    // the message and the result list is never empty.
    if (results.empty()) results.emplace_back(rmLocalizedString("PersonPickerSearchNoResultKey"));
    filteredResults_ = std::move(results);
}

bool AIPersonPickerViewController::textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field,
                                                                                          core::Range range,
                                                                                          const std::string& replacement) {
    // The field still holds the old text here, so the new one is worked out first: "an" with "n"
    // inserted at position 2 is searched as "ann".
    searchTextChanged(core::replaceCharactersInRange(field.text(), range, replacement));
    return true;
}

bool AIPersonPickerViewController::textFieldShouldReturn(ui::TextField& field) {
    const std::string text = field.text();
    if (!text.empty() && personSearchVIew_) personSearchVIew_->showFooter(false);
    field.resignFirstResponder();
    // The return key searches a term of any length, so a short name such as "Bo" can be found
    // although typing it starts no search.
    if (!text.empty()) searchForPersonsUsingFilterText(text);
    showResults();
    // The key press is fully handled here; no default action should follow.
    return false;
}

void AIPersonPickerViewController::didPressStopSearchingButton(ui::InterfaceObject&) {
    if (!isSearching()) return;
    // Clears the results and shows the footer directly, because setting a field's text in code
    // does not pass through the delegate method for typed changes.
    searchTextChanged("");
    if (searchField_) searchField_->setText("");
    stopSearchAnimated(true);
    if (searchField_ && searchField_->isFirstResponder()) searchField_->resignFirstResponder();
}

void AIPersonPickerViewController::didSelectPerson(const std::shared_ptr<APPerson>& person) {
    if (person) didFinishPickingAPerson(person);
}

void AIPersonPickerViewController::didScrollScrollview() {
    // Scrolling the results only puts the keyboard away; the term and the search stay.
    if (searchField_) searchField_->resignFirstResponder();
}

// Dismisses through the navigation controller if there is one, else through the presenting
// controller. With neither, the completion runs at once, so a pick is still delivered.
void AIPersonPickerViewController::dismissPicker(std::function<void()> completion) {
    std::shared_ptr<ui::ViewController> holder = navigationController();
    if (!holder) holder = presentingViewController();
    if (!holder) {
        if (completion) completion();
        return;
    }
    holder->dismissViewControllerAnimated(true, [completion = std::move(completion)] {
        // The close button passes an empty function, and calling one of those would throw.
        if (completion) completion();
    });
}

void AIPersonPickerViewController::didFinishPickingAPerson(const std::shared_ptr<APPerson>& entry) {
    // The picker may be gone once dismissed: the pick carries what it needs.
    dismissPicker([delegate = delegate_, settlement = selectedSettlement_, entry] {
        auto stored = PersonPickerMerge::storedPersonForPick(entry);
        // The delegate is held weakly and may be gone by now; the settlement is linked all the
        // same.
        if (auto told = delegate.lock()) told->didFinishSelectingPerson(stored);
        // Both ways: the relationship keeps its inverse.
        if (stored && settlement) stored->addSettlementsObject(settlement);
    });
}

// Closing without a pick tells the delegate nothing and changes no settlement.
void AIPersonPickerViewController::didPressClose() { dismissPicker({}); }

// The end path is joined to the caller's main path, so the same event can be told apart by the
// place that opened the picker.
void AIPersonPickerViewController::trackEventType(int kind, const std::string& endPath) {
    RozUviDuzure::sharedInstance()->sendEventWithType(kind, RozUviDuzure::webTrendPathMainPath(trackMainPath_, "", endPath),
                                                     trackPageName_, kAppletName);
}
