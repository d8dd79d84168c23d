#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/Date.h"
#include "persons/APPerson.h"
#include "store/ManagedObjectContext.h"

// The persons read from Facebook and the address book, kept in a store of their own
// ("personCache", the app's model) so that they never mix with the persons of the main
// store. Facebook persons have a facebookId, address-book persons none. One process-wide
// cache; its context is used on the main thread only. When the store cannot be opened the
// context has no store: fetches are empty, no person can be made and saves fail.
class BizPersonCache {
public:
    static constexpr const char* kStoreFileName = "personCache";
    static constexpr const char* kFacebookTimestampKey = "fBcacheTimestamp";
    static constexpr const char* kAddressBookTimestampKey = "aBcacheTimestamp";

    static std::shared_ptr<BizPersonCache> sharedInstance();
    // Drops the shared cache; the next use opens the store of the current home again.
    static void resetSharedInstance();

    BizPersonCache();

    const std::shared_ptr<store::ManagedObjectContext>& managedObjectContext() const { return context_; }

    // A new person in the cache, unsaved; nullptr when the store is not open.
    std::shared_ptr<APPerson> person();
    // By first name, ascending.
    std::vector<std::shared_ptr<APPerson>> personsFromFacebookInCache();
    std::vector<std::shared_ptr<APPerson>> personsFromAddressBookInCache();
    // Unsaved; a person of another context is left alone.
    void deletePersonFromCache(const std::shared_ptr<APPerson>& person);
    // Delete the Facebook or the address-book part and save when there was any.
    void clearFacebookCache();
    void clearABCache();
    bool shouldUpdateFacebookCache() const { return true; }

    void setFBCacheTimestamp();
    std::optional<core::Date> fBcacheTimestamp() const;
    void setABCacheTimestamp();
    std::optional<core::Date> aBcacheTimestamp() const;

    // Saves the cache; a failure is ignored.
    void save();

private:
    std::vector<std::shared_ptr<APPerson>> cachedPersons(const char* format);
    void clear(const char* format);

    std::shared_ptr<store::ManagedObjectContext> context_;
};
