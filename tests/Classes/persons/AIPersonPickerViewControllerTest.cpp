/*
 * Opens the person picker on one of its three sources, SMS friends, Facebook or the address book,
 * and checks what it lists, what it reports and whom it hands back. The fixture replaces the
 * outside world with a local server, a hand-set reachability and an in-memory keychain, so these
 * have to be in place before open() presents the picker. Picks travel from a row tap through the
 * delegate into the recorder. Facebook and address book lists arrive later, so those tests run the
 * run loop until the content or another sign of the end is there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "PersonScreenTest.h"
#include "contacts/AddressBook.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/Substrings.h"
#include "net/ManualReachability.h"
#include "net/Reachability.h"
#include "persons/AIPersonPickerViewController.h"
#include "persons/BizMessage.h"
#include "persons/PersonScreenClasses.h"
#include "shell/AIBaseNavigationController.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"
#include "ui/AlertView.h"

namespace {

// Keeps the picks in order, so a test can tell no pick, one pick and a repeated pick apart.
struct PickRecorder : AIPersonPickerDelegate {
    std::vector<std::shared_ptr<APPerson>> picked;
    void didFinishSelectingPerson(const std::shared_ptr<APPerson>& person) override { picked.push_back(person); }
};

// The three friends cover a picture that is null, one that is the text "<null>" and one that is
// missing. They are out of alphabetical order on purpose: sorted they read Bjørn, Øyvind, Åse, so
// the first row is uid 1003.
constexpr const char* kFriends = R"([
    {"uid": 1001, "first_name": "Åse", "last_name": "Berg", "pic_square": null},
    {"uid": 1002, "first_name": "Øyvind", "last_name": "Lie", "pic_square": "<null>"},
    {"uid": 1003, "first_name": "Bjørn", "last_name": "Dahl"}
])";

// The picker presented in its navigation controller over the test's presenter, with the
// Facebook connection's queries going to a local server and reachability set by hand.
class PersonPickerTest : public personstest::PersonScreenTest {
protected:
    void SetUp() override {
        PersonScreenTest::SetUp();
        PersonScreenClasses::registerAll();
        // Reachability, the server's reply and its address are set before the connection is made
        // and before a picker can use them.
        net::Reachability::setShared(reachability);
        graph.route("/method/facebook.fql.query", testsupport::TestReply::text(kFriends));
        setenv("SOLVRA_SETTING_FacebookGraphURL", graph.url("/").c_str(), 1);
        // The keychain lives in memory and the URL callback just answers true, so a sign-in leaves
        // nothing on the machine and opens no browser.
        facebook = BizMessageFacebook::make(std::make_shared<personstest::MemoryKeychain>(),
                                            [](const core::URL&) { return true; });
        BizMessageFacebook::setSharedInstance(facebook);
    }
    void TearDown() override {
        // The test's hold on the picker is given up first, before the settings and shared objects
        // it works with are taken away.
        picker.reset();
        unsetenv("SOLVRA_SETTING_FacebookGraphURL");
        net::Reachability::setShared(nullptr);
        PersonScreenTest::TearDown();
    }

    // The usual way in: one mask gives both the filter and the wording of the empty message.
    // Without a requirement there is no predicate and the bit pattern is 0.
    void open(int segment, std::optional<unsigned> requirement = std::nullopt) {
        open(segment, requirement ? BizMessage::requirementPredicateForMask(*requirement) : std::nullopt,
             requirement.value_or(0));
    }
    // Takes the filter and the bit pattern apart, so a test can let them differ, for example a
    // filter made of mask 1 with a message worded for 0.
    void open(int segment, std::optional<store::Predicate> predicate, unsigned bitPattern) {
        picker = std::make_shared<AIPersonPickerViewController>();
        // The picker is set up completely before it is presented, because presenting loads its
        // view, as the check at the end confirms, and the starting segment and filter have to be
        // known by then.
        picker->setStartSegment(segment);
        picker->setRequirementPredicate(std::move(predicate));
        picker->setRequirementBitPattern(bitPattern);
        picker->setDelegate(recorder);
        picker->setTrackMainPath("/VurIrorevuze/Personer/LeggTilPerson");
        picker->setTrackPageName("Personer");
        presenter->presentModalViewController(std::make_shared<AIBaseNavigationController>(picker), false);
        driver.finishAnimations();
        ASSERT_TRUE(picker->isViewLoaded());
    }
    bool isOpen() const { return presenter->presentedViewController() != nullptr; }
    // The nickname and the first name are separate, so friends can share a first name and still be
    // told apart. Without a phone argument the number stays unset.
    std::shared_ptr<APPerson> smsFriend(const char* nick, const char* first, const char* phone = nullptr) {
        auto person = storedPerson(std::string(first));
        person->setNickName(std::string(nick));
        if (phone) person->setPhoneNumber(std::string(phone));
        return person;
    }
    void signIn() {
        // The token comes first, so the session is already valid when the login callback tells the
        // picker about it.
        facebook->facebook().setAccessToken("token", std::nullopt);
        facebook->sessionDidLogin();
    }
    bool waitForList() {
        // The content is an empty optional until a list has been loaded, which makes it the sign
        // to wait for. False means that the limit of 15 ran out.
        return core::RunLoop::main().runUntil([this] { return picker->content().has_value(); }, 15);
    }
    std::string emptyMessage() const {
        // A label that was not made and one that is not in a view both count as no message, so an
        // empty string means that nothing is shown.
        auto label = picker->emptyMessageLabel();
        return label && label->superview() ? label->text() : "";
    }
    // A view that was not made counts as not shown. Just the view's own hidden flag is read, not
    // those of the views around it.
    static bool shows(const std::shared_ptr<ui::View>& view) { return view && !view->isHidden(); }

    std::shared_ptr<net::ManualReachability> reachability = std::make_shared<net::ManualReachability>(true);
    testsupport::TestServer graph;
    std::shared_ptr<AIPersonPickerViewController> picker;
    std::shared_ptr<PickRecorder> recorder = std::make_shared<PickRecorder>();
};

TEST_F(PersonPickerTest, RequirementAndEmptyMessageTable) {
    struct Case {
        bool withFriend;     // an SMS friend with a phone number and no e-mail address
        unsigned predicate;  // the requirement mask the predicate is made of
        unsigned bits;       // the bit pattern the message is worded by
        std::size_t rows;
        const char* message;
    };
    // The friend has a phone number but no e-mail address. Mask 2 therefore keeps the row, while
    // mask 1 drops it and so does mask 3, which asks for both at once. The message follows the bit
    // pattern: mask 1 with bits 0 gives the general wording, with bits 1 the e-mail wording.
    const Case cases[] = {
        {false, 0, 0, 0, "No persons to show."},
        {true, 0, 0, 1, ""},
        {true, 1, 0, 0, "No persons with an e-mail address or phone number."},
        {true, 1, 1, 0, "No persons with an e-mail address."},
        {true, 2, 2, 1, ""},
        {true, 3, 3, 0, "No persons with an e-mail address."},
        {true, 3, 4, 0, ""},  // a pattern without a known bit words nothing, and the list still stops
    };
    for (const auto& c : cases) {
        // Empties the stores in each round, or the friend of one case would be counted in the
        // next.
        freshStores();
        if (c.withFriend) smsFriend("kari", "Kari", "900 00 001");
        open(AIPersonPickerViewController::kSMSFriendsSegment, BizMessage::requirementPredicateForMask(c.predicate),
             c.bits);
        auto& table = *picker->personsTableView();
        // An empty list has no sections, so the section count is looked at before rows are asked
        // for in section 0.
        const std::size_t rows = table.numberOfSections() ? table.numberOfRowsInSection(0) : 0;
        EXPECT_EQ(rows, c.rows) << c.withFriend << " " << c.predicate << " " << c.bits;
        EXPECT_EQ(emptyMessage(), c.message) << c.withFriend << " " << c.predicate << " " << c.bits;
        EXPECT_EQ(table.isScrollEnabled(), c.rows > 0) << "an empty list does not scroll";
        // Closes the picker so that the next round can present a new one from the same presenter.
        presenter->dismissModalViewControllerAnimated(false);
        driver.finishAnimations();
    }
}

TEST_F(PersonPickerTest, SectionsInNorwegianOrderAndTheirTracking) {
    TrackingRecorder tracking;
    // Mixed case and Norwegian letters: "anna" must come under A and "åse" under Å. A plain sort
    // by character code would put Å (U+00C5) before Æ (U+00C6) and Ø (U+00D8), so the expected A,
    // B, Æ, Ø, Å shows a Norwegian order. The first names are all equal, so the nickname decides.
    for (const char* nick : {"Øyvind", "åse", "Ærlig", "Bjørn", "anna"}) smsFriend(nick, "Navn");
    open(AIPersonPickerViewController::kSMSFriendsSegment);
    auto& table = *picker->personsTableView();
    EXPECT_EQ(table.sectionIndexTitles(), (std::vector<std::string>{"A", "B", "Æ", "Ø", "Å"}));
    EXPECT_EQ(table.numberOfSections(), 5u);
    EXPECT_EQ(table.tableHeaderView(), picker->serachView()) << "the search bar waits above the first row";
    // Index 3 counts from zero and is the Ø of the five titles. The jump has to add a second
    // record to the one made by opening.
    table.selectSectionIndexTitle(3);
    const std::string root = "/mobileapp/solvra/iphone/hovedversjon/VurIrorevuze/Personer/LeggTilPerson";
    const auto records = tracking.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(records[0].find(root + "/"), std::string::npos) << records[0];
    EXPECT_NE(records[1].find(root + "/HurtigNav/"), std::string::npos) << records[1];
}

TEST_F(PersonPickerTest, SearchWaitsForThreeCharactersUnlessReturnIsPressed) {
    smsFriend("kari jobb", "Kari");
    smsFriend("karianne", "Karianne");
    smsFriend("ola", "Ola");
    open(AIPersonPickerViewController::kSMSFriendsSegment);
    // Made after the picker has opened, so the first record it hears is the one for entering the
    // search.
    TrackingRecorder tracking;
    ASSERT_TRUE(picker->searchField()->becomeFirstResponder());
    driver.finishAnimations();
    ASSERT_TRUE(picker->isSearching());
    ASSERT_EQ(tracking.records().size(), 1u);
    EXPECT_TRUE(core::hasSuffix(tracking.records()[0], "/VurIrorevuze/Personer/LeggTilPerson/Soek/")) << tracking.records()[0];
    // Counts anew on each call, so the same expression can be used after each step of typing.
    auto results = [this] { return picker->personSearchVIew()->searchContentArray().size(); };

    // Two characters are below the limit: the footer is up, the result list stays empty and the
    // section index is gone while searching.
    driver.type("ka");
    EXPECT_TRUE(picker->personSearchVIew()->isFooterShowing());
    EXPECT_EQ(results(), 0u);
    EXPECT_TRUE(picker->sectionIndexTitlesForTableView(*picker->personsTableView()).empty());
    // The third character makes "kar", which both "kari jobb" and "karianne" begin with, so the
    // footer gives way to two results. Going on to "karianne" leaves one.
    driver.type("r");
    EXPECT_FALSE(picker->personSearchVIew()->isFooterShowing());
    EXPECT_EQ(results(), 2u);
    driver.type("ianne");
    ASSERT_EQ(results(), 1u);
    EXPECT_EQ(std::get<std::shared_ptr<APPerson>>(picker->personSearchVIew()->searchContentArray()[0])->firstName(),
              "Karianne");

    picker->searchField()->setText("");
    driver.type("o");
    // The line break stands for the Return key. It starts the search at once, past the
    // three-character limit, and takes the focus from the field.
    driver.type("\n");
    EXPECT_FALSE(picker->searchField()->isFirstResponder());
    EXPECT_EQ(results(), 1u) << "return searches with one character";

    picker->searchField()->setText("");
    // Return gave up the focus, so the field has to take it again before the driver can type into
    // it.
    ASSERT_TRUE(picker->searchField()->becomeFirstResponder());
    driver.type("xyz");
    ASSERT_EQ(results(), 1u);
    // The result list holds either persons or a text. A search without a match fills it with one
    // text row, so its size is 1 and not 0, and the type of the entry has to be looked at.
    EXPECT_EQ(std::get<std::string>(picker->personSearchVIew()->searchContentArray()[0]), "No matches");

    // Aborting resets the search as a whole: the mode, the text in the field and the filtered
    // results.
    driver.tap(picker->abortButton());
    driver.finishAnimations();
    EXPECT_FALSE(picker->isSearching());
    EXPECT_EQ(picker->searchField()->text(), "");
    EXPECT_FALSE(picker->filteredResultsFromSearchArray());
}

TEST_F(PersonPickerTest, AnSMSFriendPickHandsBackThatVeryFriend) {
    // Same first name, no last name: a match by name would take one for the other.
    auto atWork = smsFriend("kari jobb", "Kari", "900 00 001");
    auto atHome = smsFriend("kari hjemme", "Kari", "900 00 002");
    // Saved before the picks, so that hasChanges() being false afterwards proves that the pick
    // itself wrote nothing.
    ASSERT_TRUE(save());
    // Each of the two is picked once. A picker that took the first person named Kari would pass
    // one round and fail the other.
    for (const auto& chosen : {atWork, atHome}) {
        recorder->picked.clear();
        open(AIPersonPickerViewController::kSMSFriendsSegment);
        auto& table = *picker->personsTableView();
        ASSERT_EQ(table.numberOfRowsInSection(0), 2u);
        // The rows are not assumed to be in a given order: with two rows, the chosen friend is in
        // row 0 if that person matches and otherwise in row 1.
        table.selectRowByUser({0, picker->content()->personAt(0, 0) == chosen ? 0u : 1u});
        driver.finishAnimations();
        EXPECT_FALSE(isOpen());
        ASSERT_EQ(recorder->picked.size(), 1u);
        EXPECT_EQ(recorder->picked.front(), chosen) << *chosen->nickName();
        // Both numbers are still as stored, so picking one Kari does not copy details over to the
        // other.
        EXPECT_EQ(atWork->phoneNumber(), "900 00 001");
        EXPECT_EQ(atHome->phoneNumber(), "900 00 002");
        EXPECT_FALSE(APCoreData::sharedInstance()->managedObjectContext()->hasChanges()) << "nothing copied";
    }
}

TEST_F(PersonPickerTest, APickJoinsTheSelectedSettlementBothWays) {
    auto kari = smsFriend("kari", "Kari");
    auto settlement = APCoreData::sharedInstance()->managedObjectContext()->insertNewObject("APSettlement");
    ASSERT_TRUE(settlement);
    ASSERT_TRUE(save());
    // Set up by hand because open() has no parameter for a settlement. No predicate is set, so
    // kari is listed.
    picker = std::make_shared<AIPersonPickerViewController>();
    picker->setStartSegment(AIPersonPickerViewController::kSMSFriendsSegment);
    picker->setSelectedSettlement(settlement);
    picker->setDelegate(recorder);
    presenter->presentModalViewController(std::make_shared<AIBaseNavigationController>(picker), false);
    driver.finishAnimations();
    picker->personsTableView()->selectRowByUser({0, 0});
    driver.finishAnimations();
    ASSERT_EQ(recorder->picked.size(), 1u);
    // The relation is read from both ends: the person lists the settlement and the settlement
    // lists the person.
    EXPECT_EQ(kari->settlements(), (APPerson::Objects{settlement}));
    EXPECT_EQ(settlement->objectsForKey("persons"), (APPerson::Objects{kari}));
}

TEST_F(PersonPickerTest, FacebookWithoutNetworkLoadsNothing) {
    reachability->setReachable(false);
    // Signed in on purpose, so the missing network is the one reason left for not loading.
    signIn();
    open(AIPersonPickerViewController::kFacebookSegment);
    // Gives a request that was started by mistake the chance to go out before the server's hits
    // are counted.
    driver.runUntilIdle();
    EXPECT_TRUE(shows(picker->pleaseWaitLabel()));
    EXPECT_EQ(picker->pleaseWaitLabel()->text(),
              "Facebook cannot be reached. Check your internet connection and try again.");
    EXPECT_FALSE(picker->content());
    EXPECT_EQ(graph.hits("/method/facebook.fql.query"), 0);
}

TEST_F(PersonPickerTest, FacebookNotSignedInShowsTheReminderThenLoadsAfterTheSignIn) {
    open(AIPersonPickerViewController::kFacebookSegment);
    EXPECT_TRUE(shows(picker->loginButton()));
    EXPECT_TRUE(shows(picker->loginLabel()));
    // The sign-in controls take the place of the table. No empty message may appear beside them,
    // since an unloaded list says nothing about how many friends there are.
    EXPECT_FALSE(shows(picker->personsTableView()));
    EXPECT_FALSE(picker->canShowErrorMessage());
    EXPECT_EQ(emptyMessage(), "");
    EXPECT_EQ(graph.hits("/method/facebook.fql.query"), 0);

    // The picker is already open here and gets no further tap, so the login callback alone has to
    // start the loading.
    signIn();
    ASSERT_TRUE(waitForList());
    EXPECT_FALSE(shows(picker->loginButton()));
    EXPECT_TRUE(shows(picker->personsTableView()));
    EXPECT_EQ(picker->personsTableView()->sectionIndexTitles(), (std::vector<std::string>{"B", "Ø", "Å"}));
    EXPECT_EQ(graph.lastRequest("/method/facebook.fql.query").method, "POST");
    EXPECT_EQ(facebook->delegate(), nullptr) << "the picker stops listening once the list is in";
}

TEST_F(PersonPickerTest, AFailedFriendsRequestShowsTheErrorAndLogsNoToken) {
    // Replaces the good reply from SetUp with a failing status for the same path.
    graph.route("/method/facebook.fql.query", testsupport::TestReply::text("{}", 500));
    // Just the token is set, without the login callback, so the picker finds a valid session when
    // it opens and sends the request straight away.
    facebook->facebook().setAccessToken("secret-token-value", std::nullopt);
    core::LogCapture log;
    open(AIPersonPickerViewController::kFacebookSegment);
    // A failed request leaves the content empty, so waitForList() would run into its limit. The
    // picker giving up its place as delegate is the sign that the request is over.
    ASSERT_TRUE(core::RunLoop::main().runUntil([this] { return facebook->delegate() == nullptr; }, 15));
    EXPECT_TRUE(shows(picker->pleaseWaitLabel()));
    EXPECT_EQ(picker->pleaseWaitLabel()->text(),
              "Facebook cannot be reached. Check your internet connection and try again.");
    EXPECT_EQ(picker->baseActivityIndicator(), nullptr) << "the spinner is gone";
    EXPECT_FALSE(picker->content());
    EXPECT_TRUE(log.contains("AIPersonPickerViewController: Facebook error: "));
    // The capture began before the picker opened, so it covers the whole request. The error has to
    // be logged, but with the access token left out.
    EXPECT_EQ(log.count("secret-token-value"), 0u);
}

TEST_F(PersonPickerTest, AFacebookPickBecomesANewStoredPerson) {
    signIn();
    open(AIPersonPickerViewController::kFacebookSegment);
    ASSERT_TRUE(waitForList());
    // Row 0 of section 0 is Bjørn, since B comes before Ø and Å.
    picker->personsTableView()->selectRowByUser({0, 0});
    driver.finishAnimations();
    ASSERT_EQ(recorder->picked.size(), 1u);
    const auto& picked = recorder->picked.front();
    // The person has to belong to the shared context, so the friend from the reply has become an
    // object of the store and not a loose copy.
    EXPECT_EQ(picked->managedObjectContext(), APCoreData::sharedInstance()->managedObjectContext());
    EXPECT_EQ(picked->fullName(), "Bjørn Dahl");
    EXPECT_EQ(picked->facebookId(), "1003");
}

TEST_F(PersonPickerTest, AnAddressBookPickUpdatesTheStoredPersonOfThatName) {
    const std::string folder = contacts::AddressBook::defaultFolder();
    ASSERT_TRUE(core::FileManager::createDirectory(folder, true));
    // The contacts file has to be in the address book's folder before the picker opens and reads
    // it.
    ASSERT_TRUE(core::FileManager::copy(testsupport::fixturePath("persons/contacts.vcf"), folder + "/contacts.vcf"));
    contacts::AddressBook::setAccessPrompt([](auto answer) { answer(true); });
    auto stored = storedPerson("Kari", "Nordmann");
    // A number that differs from the one in the contacts file, so that the update can be seen:
    // "111 11 111" must become "900 11 222".
    stored->setPhoneNumber(std::string("111 11 111"));
    ASSERT_TRUE(save());

    open(AIPersonPickerViewController::kAddressBookSegment, BizMessagePersonRequirementEmail);
    // The contacts come in later, so the row can be picked just after the wait. Running until idle
    // then lets the spinner go before it is checked.
    ASSERT_TRUE(waitForList());
    driver.runUntilIdle();
    EXPECT_EQ(picker->baseActivityIndicator(), nullptr);
    auto& table = *picker->personsTableView();
    ASSERT_EQ(table.numberOfSections(), 1u) << "only the contact with an e-mail address";
    table.selectRowByUser({0, 0});
    driver.finishAnimations();
    ASSERT_EQ(recorder->picked.size(), 1u);
    // The stored Kari Nordmann comes back as the same object, now with the contact's details.
    // Contacts are matched by name here, unlike SMS friends, who are handed back as they are.
    EXPECT_EQ(recorder->picked.front(), stored);
    EXPECT_EQ(stored->emailAddress(), "kari@example.no");
    EXPECT_EQ(stored->phoneNumber(), "900 11 222");
    EXPECT_TRUE(stored->profileImage());
}

TEST_F(PersonPickerTest, AddressBookDenialShowsTheAlertWhoseButtonClosesThePicker) {
    contacts::AddressBook::setAccessPrompt([](auto answer) { answer(false); });
    open(AIPersonPickerViewController::kAddressBookSegment);
    // The refusal is also handled later, so the test waits for the alert. The fatal check keeps
    // back() away from an empty list.
    ASSERT_TRUE(core::RunLoop::main().runUntil([] { return !ui::AlertView::visibleAlerts().empty(); }, 15));
    auto alert = ui::AlertView::visibleAlerts().back();
    EXPECT_EQ(alert->title(), "No access to contacts");
    // The alert's first button has to close the whole picker, and the delegate must not hear of a
    // pick.
    alert->tapButtonAtIndex(0);
    driver.finishAnimations();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(recorder->picked.empty());
}

}  // namespace
