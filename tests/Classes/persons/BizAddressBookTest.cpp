/*
 * Runs the address book load and the write of a person against card files in a folder, with the
 * access question answered by a callback. The load is started on a separate thread while the test
 * runs the main loop until the delegate has been told the outcome. The delegate gathers the
 * outcome in one record, including the number of calls and whether they came on the main thread.
 * The tests then compare that record with the person cache, the log and the cards on disk. An
 * access answer, or its absence, must be set up before a load starts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "PersonStoreTest.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/Thread.h"
#include "persons/BizAddressBook.h"
#include "support/TemporaryHome.h"

namespace {

using personstest::PersonStoreTest;

// Outcome of one load. The optionals keep "not reported" apart from an empty list, which is a
// valid success.
struct Load {
    std::optional<std::vector<std::shared_ptr<APPerson>>> persons;
    std::optional<std::string> error;
    bool denied = false;
    bool onMainThread = true;
    int calls = 0;
};

class RecordingDelegate : public BizAddressBookDelegate {
public:
    void didFinishLoadingPersons(const std::vector<std::shared_ptr<APPerson>>& persons) override {
        note();
        load.persons = persons;
    }
    void didFailLoadingPersonsWithError(const std::string& error) override {
        note();
        load.error = error;
    }
    void bizAddressBookDeniedAcess() override {
        note();
        load.denied = true;
    }
    Load load;

private:
    void note() {
        ++load.calls;
        // Once one callback arrives on another thread the flag stays false, so a later correct
        // call cannot hide it.
        load.onMainThread = load.onMainThread && core::isMainThread();
    }
};

class BizAddressBookTest : public PersonStoreTest {
protected:
    // The base set-up runs first, and the folder is created before a test copies cards into it.
    void SetUp() override {
        PersonStoreTest::SetUp();
        unsetenv("SOLVRA_CONTACTS");
        folder = contacts::AddressBook::defaultFolder();
        ASSERT_TRUE(core::FileManager::createDirectory(folder, true));
        addressBook->setDelegate(delegate);
    }

    // Replies within the prompt itself, so no test has to wait for a person to answer.
    void answerAccess(bool granted) {
        contacts::AddressBook::setAccessPrompt([granted](auto answer) { answer(granted); });
    }
    void addCards(const std::string& fixture) {
        ASSERT_TRUE(core::FileManager::copy(testsupport::fixturePath("persons/" + fixture), folder + "/" + fixture));
    }
    // Starts the load from a thread of its own, as the person picker does, and runs the main
    // loop until the delegate has heard the outcome.
    const Load& loadFromThread() {
        // Clears the earlier outcome, otherwise the wait below would end at once on the old call
        // count. The returned reference points at this same record, so a caller that loads again
        // must copy it first.
        delegate->load = Load{};
        std::atomic<bool> started{false};
        // The book is captured by value to share ownership with the thread. The flag is captured
        // by reference, which is why the wait also asks for it and not just for the callback.
        core::Thread::detach("address book test", [book = addressBook, &started] {
            book->populateFriendsWithAdressBook();
            started = true;
        });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return started && delegate->load.calls > 0; }, 15));
        // Runs what is still queued, so that a second callback for the same load would show up in
        // the call count.
        core::RunLoop::main().runUntilIdle();
        return delegate->load;
    }

    std::string folder;
    std::shared_ptr<BizAddressBook> addressBook = BizAddressBook::create();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(BizAddressBookTest, LoadKeepsNamedContactsWithTheirMobileOrLastNumberFirstRealAddressAndPicture) {
    addCards("contacts.vcf");
    answerAccess(true);
    core::LogCapture log;
    const auto& load = loadFromThread();
    ASSERT_TRUE(load.persons);
    EXPECT_TRUE(load.onMainThread);
    EXPECT_EQ(load.calls, 1);
    // The bad card costs one log line and the remaining cards still load.
    EXPECT_TRUE(log.contains("contacts: skipped a card in contacts.vcf")) << "an unreadable card is passed over";

    struct Expected {
        std::optional<std::string> first, last, phone, email;
        bool picture;
    };
    // Listed in the order the load delivers them. Ola's missing address and Berg's missing first
    // name must come back as absent, not as empty strings.
    const std::vector<Expected> expected = {
        {"Kari", "Nordmann", "900 11 222", "kari@example.no", true},  // mobile before home
        {"Ola", "Hansen", "44 44 55 55", std::nullopt, false},        // the last number; a 1-letter address is none
        {std::nullopt, "Berg", "33 33 44 44", std::nullopt, false},   // no usable mobile number
    };
    ASSERT_EQ(load.persons->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& person = (*load.persons)[i];
        SCOPED_TRACE(person->fullName());
        EXPECT_EQ(person->firstName(), expected[i].first);
        EXPECT_EQ(person->lastName(), expected[i].last);
        EXPECT_EQ(person->phoneNumber(), expected[i].phone);
        EXPECT_EQ(person->emailAddress(), expected[i].email);
        EXPECT_EQ(person->facebookId(), std::nullopt);
        EXPECT_EQ(person->profileImage().has_value(), expected[i].picture);
        // The delivered persons belong to the shared cache's context, not to a separate one.
        EXPECT_EQ(person->managedObjectContext(), BizPersonCache::sharedInstance()->managedObjectContext());
    }
    // The picture is kept byte for byte, without being encoded again.
    EXPECT_EQ((*load.persons)[0]->profileImage(),
              core::FileManager::read(testsupport::fixturePath("persons/portrait.png")).take());
    EXPECT_EQ(addressBook->localContacts(), *load.persons);
    EXPECT_TRUE(BizPersonCache::sharedInstance()->aBcacheTimestamp());
}

TEST_F(BizAddressBookTest, EachLoadReplacesTheAddressBookPartOfTheCacheAndKeepsFacebookPersons) {
    addCards("contacts.vcf");
    answerAccess(true);
    auto cache = BizPersonCache::sharedInstance();
    auto friendFromFacebook = cache->person();
    friendFromFacebook->setFirstName("Facebook");
    // The Facebook id is what sets this person apart from those of the address book, whose id is
    // absent after a load.
    friendFromFacebook->setFacebookId("42");
    cache->save();

    // The second load would leave six address book persons if it added to the cache instead of
    // replacing them; three are expected.
    ASSERT_TRUE(loadFromThread().persons);
    ASSERT_TRUE(loadFromThread().persons);
    // Dropping the shared instance forces the next one to read the store, so the lists below show
    // what was saved.
    BizPersonCache::resetSharedInstance();
    cache = BizPersonCache::sharedInstance();
    std::vector<std::string> stored;
    for (const auto& person : cache->personsFromAddressBookInCache()) stored.push_back(person->fullName());
    // The cache returns them ordered by name, whereas the load delivered Kari, Ola and Berg.
    EXPECT_EQ(stored, (std::vector<std::string>{"Berg", "Kari Nordmann", "Ola Hansen"}))
        << "one cached person per named contact, none for the company";
    ASSERT_EQ(cache->personsFromFacebookInCache().size(), 1u);
}

TEST_F(BizAddressBookTest, ARecordThatCannotBeReadIsLoggedAndTheLoadGoesOn) {
    addCards("contacts.vcf");
    answerAccess(true);
    const auto cachePath = core::FileManager::documentsDirectory() + "/" + BizPersonCache::kStoreFileName;
    // Puts text where the store should be, so the cache cannot open and each card fails on its
    // own.
    ASSERT_TRUE(core::FileManager::write(cachePath, std::string("not a store"), true));
    core::LogCapture log;
    const auto& load = loadFromThread();
    ASSERT_TRUE(load.persons) << "the load still ends";
    EXPECT_TRUE(load.persons->empty());
    // Four lines for three named contacts: the company card is readable too and fails in the same
    // way.
    EXPECT_EQ(log.count("BizAddressBook: Error during loading: the person cache is not open"), 4u)
        << "one line per readable card";
}

TEST_F(BizAddressBookTest, DenialAndAFailedRequestBothReachTheDelegate) {
    answerAccess(false);
    // Copied with auto, not bound by reference, because the second load below overwrites the
    // delegate's record.
    auto denied = loadFromThread();
    EXPECT_TRUE(denied.denied);
    EXPECT_FALSE(denied.persons);

    // Without this the denial just given would still stand, and the second load would not reach
    // the failing request.
    contacts::AddressBook::resetAuthorization();
    contacts::AddressBook::setAccessPrompt(nullptr);  // no one to ask: the request ends with an error
    auto failed = loadFromThread();
    EXPECT_EQ(failed.error, std::string("Error from loading addressBook"));
    EXPECT_FALSE(failed.denied);
    EXPECT_TRUE(failed.onMainThread);
}

TEST_F(BizAddressBookTest, ALoadWhoseOwnerIsGoneTellsNoOne) {
    addCards("contacts.vcf");
    answerAccess(true);
    // Called here without a thread or a running loop, so the owner is released before any outcome
    // queued for the main loop can be delivered. The fixture still holds the delegate, so zero
    // calls cannot be explained by the delegate being gone.
    addressBook->populateFriendsWithAdressBook();
    addressBook.reset();
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(delegate->load.calls, 0);
}

TEST_F(BizAddressBookTest, WritingAPersonStoresItsNamesMainPhoneWorkAddressAndPicture) {
    answerAccess(true);
    auto person = storedPerson("Kari", "Nordmann");
    // Setting an answer for the prompt is not enough: saving does not ask for access itself and
    // returns false.
    EXPECT_FALSE(addressBook->savePersonToAddressBookWithArguments(person)) << "access was never asked for";
    // This load serves to obtain access. The folder holds no cards, and the list still counts as
    // delivered.
    ASSERT_TRUE(loadFromThread().persons);

    person->setPhoneNumber("900 11 222");
    person->setEmailAddress("kari@example.no");
    person->setProfileImage(core::FileManager::read(testsupport::fixturePath("persons/portrait.png")).take());
    ASSERT_TRUE(addressBook->savePersonToAddressBookWithArguments(person));
    auto shortNumber = storedPerson("Ola");
    shortNumber->setPhoneNumber("113");
    // A number that is too short does not make the save fail; the card is written without it.
    ASSERT_TRUE(addressBook->savePersonToAddressBookWithArguments(shortNumber));

    auto people = contacts::AddressBook(folder).allPeople();
    ASSERT_EQ(people.size(), 2u);
    // The order of the people read back is not relied on, so each is found by its first name.
    const auto& kari = people[0].firstName == "Kari" ? people[0] : people[1];
    const auto& ola = people[0].firstName == "Kari" ? people[1] : people[0];
    EXPECT_EQ(kari.lastName, "Nordmann");
    EXPECT_EQ(kari.phoneNumbers, (std::vector<contacts::LabeledValue>{{contacts::labels::kMain, "900 11 222"}}));
    EXPECT_EQ(kari.emailAddresses, (std::vector<contacts::LabeledValue>{{contacts::labels::kWork, "kari@example.no"}}));
    EXPECT_EQ(kari.imageData, person->profileImage());
    EXPECT_TRUE(ola.phoneNumbers.empty()) << "three characters are too short to be stored";
    EXPECT_TRUE(ola.emailAddresses.empty());
}

}  // namespace
