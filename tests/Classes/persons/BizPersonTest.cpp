/*
 * Checks the class-wide questions asked of the main store: who the owner is, who the SMS friends
 * are, and which stored person a picked one corresponds to. It also covers removal from
 * settlements, which runs through an installable hook. Picked persons come from the cache, a
 * separate store, and are matched by name. Where a test must see stored data and not live objects,
 * it saves first and then resets the stores.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PersonStoreTest.h"
#include "core/Assert.h"

namespace {

using personstest::PersonStoreTest;

class BizPersonTest : public PersonStoreTest {
protected:
    void TearDown() override {
        // The hook is static and may hold a lambda that refers to a test's locals, so it must not
        // stay installed into the next test.
        BizPerson::setSettlementRemoval(nullptr);
        PersonStoreTest::TearDown();
    }

    // A person without a first name shows as "-", so the list keeps its length and the gap is
    // visible in a failure.
    static std::vector<std::string> firstNames(const std::vector<std::shared_ptr<APPerson>>& persons) {
        std::vector<std::string> names;
        for (const auto& person : persons) names.push_back(person->firstName().value_or("-"));
        return names;
    }
};

// The steps build on each other. Kari sorts before Ola and is found first although she was added
// later. Renaming Ola to Aase would put him ahead in a new search, but the answer found earlier is
// kept. Only deleting Kari or resetting the stores leads to another search.
TEST_F(BizPersonTest, OwnerIsTheFirstByFirstNameAndIsKeptWhileItLives) {
    EXPECT_EQ(BizPerson::owner(), nullptr);
    auto other = storedPerson("Anne");
    auto ola = storedPerson("Ola");
    ola->setIsOwner(true);
    auto kari = storedPerson("Kari");
    kari->setIsOwner(true);
    EXPECT_EQ(BizPerson::owner(), kari) << "an unsaved owner is found";
    ola->setFirstName("Aase");
    EXPECT_EQ(BizPerson::owner(), kari) << "the owner once found is kept";

    APCoreData::sharedInstance()->managedObjectContext()->deleteObject(kari);
    EXPECT_EQ(BizPerson::owner(), ola) << "a deleted owner is not answered";
    ASSERT_TRUE(save());
    resetStores();
    // The earlier pointers belong to the previous context, so this result is compared by name and
    // not by identity.
    auto found = BizPerson::owner();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->firstName(), "Aase") << "a new main context is searched again";
}

// Anne has no nickname and Per an empty one, and both are left out. The other three come in
// descending order.
TEST_F(BizPersonTest, SmsFriendsHaveANicknameAndGoFromZToA) {
    for (const auto& [first, nick] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"Kari", "kari"}, {"Anne", std::nullopt}, {"Ola", "ola"}, {"Per", ""}, {"Bjørn", "bj"}})
        storedPerson(first)->setNickName(nick);
    EXPECT_EQ(firstNames(BizPerson::smsFriends()), (std::vector<std::string>{"Ola", "Kari", "Bjørn"}));
}

// Both names must be equal, case included, and a missing name differs from an empty one: "Kari"
// with no last name finds kariAlone, while "Kari" with "" finds kariBlank. The stored nameless
// person is there to show that two missing names do not match even when a candidate exists.
TEST_F(BizPersonTest, AStoredPersonIsMatchedByBothNamesButNeverByTwoEmptyOnes) {
    auto kariNordmann = storedPerson("Kari", "Nordmann");
    auto kariAlone = storedPerson("Kari");
    auto kariBlank = storedPerson("Kari", "");
    auto nameless = storedPerson(std::nullopt);
    ASSERT_NE(nameless, nullptr);
    ASSERT_TRUE(save());
    auto cache = BizPersonCache::sharedInstance();

    struct Case {
        const char* what;
        std::optional<std::string> first, last;
        std::shared_ptr<APPerson> expected;
    };
    const std::vector<Case> cases = {
        {"both names", "Kari", "Nordmann", kariNordmann},
        {"nil matches nil", "Kari", std::nullopt, kariAlone},
        {"empty matches empty", "Kari", "", kariBlank},
        {"exact case", "kari", "nordmann", nullptr},
        {"no such person", "Ola", "Nordmann", nullptr},
        {"no names", std::nullopt, std::nullopt, nullptr},
        {"empty names", "", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made in the cache and not in the main store, so the lookup has to go by name. A
        // main-store person would be answered as itself.
        auto picked = cache->person();
        ASSERT_NE(picked, nullptr);
        picked->setFirstName(c.first);
        picked->setLastName(c.last);
        EXPECT_EQ(BizPerson::personsContainsPerson(picked), c.expected);
    }
    EXPECT_EQ(BizPerson::personsContainsPerson(nullptr), nullptr);
}

// By name alone either Kari could be the answer, and the nameless person would have none. A person
// already in the main store is therefore returned unchanged, without a name search.
TEST_F(BizPersonTest, AMainStorePersonStandsForItselfEvenWhenAnotherHasTheSameName) {
    auto first = storedPerson("Kari");
    first->setNickName("kari1");
    auto second = storedPerson("Kari");
    second->setNickName("kari2");
    auto nameless = storedPerson(std::nullopt);
    ASSERT_TRUE(save());
    EXPECT_EQ(BizPerson::personsContainsPerson(second), second);
    EXPECT_EQ(BizPerson::personsContainsPerson(first), first);
    EXPECT_EQ(BizPerson::personsContainsPerson(nameless), nameless);
}

TEST_F(BizPersonTest, CachePersonsAndMainStorePersonsNeverMix) {
    storedPerson("Main");
    ASSERT_TRUE(save());
    auto cache = BizPersonCache::sharedInstance();
    auto cached = cache->person();
    cached->setFirstName("Cached");
    cache->save();
    // Both sides were saved before this, so each query below reads its own store afresh, and a
    // person written to the wrong one would turn up there.
    resetStores();

    auto main = APCoreData::searchObjectsInContext(APPerson::kEntityName, std::nullopt, "", true,
                                                   APCoreData::sharedInstance()->managedObjectContext());
    ASSERT_TRUE(main);
    ASSERT_EQ(main->size(), 1u);
    EXPECT_EQ(main->front()->stringForKey("firstName"), "Main");
    EXPECT_EQ(firstNames(BizPersonCache::sharedInstance()->personsFromAddressBookInCache()),
              (std::vector<std::string>{"Cached"}));
}

// The hook changes the very relationship that is being walked, so the walk needs a copy taken
// beforehand. Without one, some of the three settlements could be skipped.
TEST_F(BizPersonTest, RemovalFromAllSettlementsWorksOnASnapshotThroughTheInstalledHook) {
    auto person = storedPerson("Kari");
    auto context = APCoreData::sharedInstance()->managedObjectContext();
    std::vector<std::shared_ptr<store::ManagedObject>> settlements;
    for (int i = 0; i < 3; ++i) {
        settlements.push_back(context->insertNewObject("APSettlement"));
        person->addSettlementsObject(settlements.back());
    }
    std::vector<std::shared_ptr<store::ManagedObject>> removedFrom;
    BizPerson::setSettlementRemoval([&](const std::shared_ptr<APPerson>& who, const std::shared_ptr<store::ManagedObject>& s) {
        EXPECT_EQ(who, person);
        removedFrom.push_back(s);
        // Taking the person out on the settlement's side also empties the person's own set, as the
        // last check shows, so the set shrinks with every call.
        s->removeObjectForKey("persons", who);  // as the settlement code does
    });
    BizPerson::removePersonFromAllSettlements(person);
    EXPECT_EQ(removedFrom.size(), 3u);
    for (const auto& settlement : settlements)
        EXPECT_NE(std::find(removedFrom.begin(), removedFrom.end(), settlement), removedFrom.end());
    EXPECT_TRUE(person->settlements().empty());
}

TEST_F(BizPersonTest, RemovalWithoutTheHookIsAProgrammingError) {
    // The missing hook raises an assertion. In abort mode that would end the test process, so here
    // it is recorded instead.
    core::Assertions::setMode(core::AssertMode::RecordAndContinue);
    core::Assertions::clearRecorded();
    auto person = storedPerson("Kari");
    person->addSettlementsObject(APCoreData::sharedInstance()->managedObjectContext()->insertNewObject("APSettlement"));
    BizPerson::removePersonFromAllSettlements(person);
    EXPECT_EQ(core::Assertions::recorded().size(), 1u);
    // The settlement stays: without a hook nothing is removed.
    EXPECT_EQ(person->settlements().size(), 1u);
    // The mode is global. Left as it is, it would let later tests run on past failed assertions.
    core::Assertions::setMode(core::AssertMode::Abort);
    core::Assertions::clearRecorded();
}

}  // namespace
