/*
 * Keeps imported persons in a separate store and splits them into two groups by one test, whether
 * facebookId is null. Fetching and clearing both go through cachedPersons with one of two
 * predicate formats, so a group is cleared by exactly the rule that lists it. New persons and
 * single deletions stay pending in the context until save is called, while clearing a group saves
 * by itself. The two timestamps live in the user defaults, not in the store, so clearing a group
 * leaves its timestamp as it was.
 */
#include "persons/BizPersonCache.h"

#include "VuzoRed/APCoreData.h"
#include "VuzoRed/NSDateExtension.h"
#include "core/UserDefaults.h"
#include "persons/BizPerson.h"
#include "persons/StoredRecords.h"

namespace {

// The placeholder is filled with an empty value in cachedPersons, so the pair reads "has an id"
// and "has no id"; a person falls under one of them, not both.
constexpr const char* kFromFacebook = "facebookId != %@";
constexpr const char* kFromAddressBook = "facebookId == %@";

std::shared_ptr<BizPersonCache>& sharedCache() {
    static std::shared_ptr<BizPersonCache> cache;
    return cache;
}

}  // namespace

std::shared_ptr<BizPersonCache> BizPersonCache::sharedInstance() {
    auto& cache = sharedCache();
    if (!cache) cache = std::make_shared<BizPersonCache>();
    return cache;
}

void BizPersonCache::resetSharedInstance() { sharedCache().reset(); }

BizPersonCache::BizPersonCache() {
    // Needed here because the cache makes and fetches its persons without going through
    // BizPerson's own operations.
    BizPerson::registerEntityClasses();
    context_ = store::ManagedObjectContext::create(APCoreData::persistentStoreCoordinatorWithFileName(kStoreFileName));
}

std::shared_ptr<APPerson> BizPersonCache::person() { return storedrecords::insert<APPerson>(context_); }

std::vector<std::shared_ptr<APPerson>> BizPersonCache::personsFromFacebookInCache() { return cachedPersons(kFromFacebook); }

std::vector<std::shared_ptr<APPerson>> BizPersonCache::personsFromAddressBookInCache() {
    return cachedPersons(kFromAddressBook);
}

std::vector<std::shared_ptr<APPerson>> BizPersonCache::cachedPersons(const char* format) {
    return storedrecords::search<APPerson>(format, {core::Value()}, "firstName", true, context_)
        .value_or(std::vector<std::shared_ptr<APPerson>>{});
}

void BizPersonCache::deletePersonFromCache(const std::shared_ptr<APPerson>& person) {
    if (person && person->managedObjectContext() == context_) context_->deleteObject(person);
}

void BizPersonCache::clearFacebookCache() { clear(kFromFacebook); }

void BizPersonCache::clearABCache() { clear(kFromAddressBook); }

void BizPersonCache::clear(const char* format) {
    auto persons = cachedPersons(format);
    // With nothing to delete there is no save either, so other pending changes stay pending.
    if (persons.empty()) return;
    for (const auto& person : persons) context_->deleteObject(person);
    save();
}

void BizPersonCache::setFBCacheTimestamp() { NSDateExtension::setCurrentDateForKey(kFacebookTimestampKey); }

std::optional<core::Date> BizPersonCache::fBcacheTimestamp() const {
    return core::UserDefaults::standard()->dateForKey(kFacebookTimestampKey);
}

void BizPersonCache::setABCacheTimestamp() { NSDateExtension::setCurrentDateForKey(kAddressBookTimestampKey); }

std::optional<core::Date> BizPersonCache::aBcacheTimestamp() const {
    return core::UserDefaults::standard()->dateForKey(kAddressBookTimestampKey);
}

void BizPersonCache::save() {
    // A failed save keeps the changes pending for the next one.
    if (context_->persistentStoreCoordinator()) (void)context_->save();
}
