/*
 * Checks the person cache, which keeps its persons in a store file apart from the main store.
 * Persons with a Facebook id form one group and those without form the other, and each group is
 * listed and cleared separately. Tests drop the shared instance and ask for it again to see what
 * reached the file.
 */
#include <gtest/gtest.h>

#include "PersonStoreTest.h"
#include "core/Clock.h"
#include "core/FileManager.h"

namespace {

using personstest::PersonStoreTest;

class BizPersonCacheTest : public PersonStoreTest {
protected:
    // The id alone decides the group: given, the person is listed under Facebook; left out, under
    // the address book. Nothing is saved here, so a caller that resets the instance has to save
    // first.
    static std::shared_ptr<APPerson> cached(const std::string& first, std::optional<std::string> facebookId = {}) {
        auto person = BizPersonCache::sharedInstance()->person();
        person->setFirstName(first);
        person->setFacebookId(std::move(facebookId));
        return person;
    }
    static std::vector<std::string> names(const std::vector<std::shared_ptr<APPerson>>& persons) {
        std::vector<std::string> result;
        for (const auto& person : persons) result.push_back(person->firstName().value_or("-"));
        return result;
    }
};

TEST_F(BizPersonCacheTest, EachSourceIsClearedWithoutTouchingTheOtherAndStaysBetweenRuns) {
    auto cache = BizPersonCache::sharedInstance();
    cached("Ola", "2");
    cached("Anne", "1");
    cached("Per");
    cached("Kari");
    // Must come before the reset, since the next instance knows only what is in the file.
    cache->save();
    BizPersonCache::resetSharedInstance();
    cache = BizPersonCache::sharedInstance();
    // Ola went in before Anne, so this order shows that the list is sorted by first name.
    EXPECT_EQ(names(cache->personsFromFacebookInCache()), (std::vector<std::string>{"Anne", "Ola"}));
    EXPECT_EQ(names(cache->personsFromAddressBookInCache()), (std::vector<std::string>{"Kari", "Per"}));

    cache->clearFacebookCache();
    // There is no save between the clearing and this reset, so the clearing has to write its own
    // result.
    BizPersonCache::resetSharedInstance();
    cache = BizPersonCache::sharedInstance();
    EXPECT_TRUE(cache->personsFromFacebookInCache().empty()) << "the clearing was saved";
    EXPECT_EQ(names(cache->personsFromAddressBookInCache()), (std::vector<std::string>{"Kari", "Per"}));
    cache->clearABCache();
    EXPECT_TRUE(cache->personsFromAddressBookInCache().empty());
    EXPECT_TRUE(cache->shouldUpdateFacebookCache());
}

TEST_F(BizPersonCacheTest, DeletingAPersonTouchesOnlyTheCache) {
    auto stored = storedPerson("Main");
    auto cache = BizPersonCache::sharedInstance();
    cache->deletePersonFromCache(stored);
    EXPECT_FALSE(stored->isDeleted()) << "a main-store person is not the cache's to delete";
    auto person = cached("Kari");
    cache->deletePersonFromCache(person);
    // The test still holds the person, so its deleted mark can be read after the cache has let it
    // go.
    EXPECT_TRUE(person->isDeleted());
    EXPECT_TRUE(cache->personsFromAddressBookInCache().empty());
}

TEST_F(BizPersonCacheTest, TimestampsAreTheTimesOfTheLastLoads) {
    // Time moves only through advance(), so both stamps can be compared exactly. The 60 seconds
    // between them show that each source keeps its own.
    auto clock = core::ManualClock::install(1'400'000'000.0);
    auto cache = BizPersonCache::sharedInstance();
    EXPECT_FALSE(cache->fBcacheTimestamp());
    EXPECT_FALSE(cache->aBcacheTimestamp());
    cache->setFBCacheTimestamp();
    clock->advance(60);
    cache->setABCacheTimestamp();
    EXPECT_EQ(cache->fBcacheTimestamp(), core::Date(1'400'000'000.0));
    EXPECT_EQ(cache->aBcacheTimestamp(), core::Date(1'400'000'060.0));
}

TEST_F(BizPersonCacheTest, AnUnusableStoreGivesEmptyAnswersAndNoPersons) {
    const auto path = core::FileManager::documentsDirectory() + "/" + BizPersonCache::kStoreFileName;
    // Written before the cache is first asked for, so that opening the store meets this text.
    ASSERT_TRUE(core::FileManager::write(path, std::string("not a store"), true));
    auto cache = BizPersonCache::sharedInstance();
    EXPECT_EQ(cache->person(), nullptr);
    EXPECT_TRUE(cache->personsFromFacebookInCache().empty());
    cache->clearABCache();
    cache->save();
    // Clearing and saving without a usable store must leave the file byte for byte as it was.
    EXPECT_EQ(*core::FileManager::read(path), (core::Data{'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'o', 'r', 'e'}));
}

}  // namespace
