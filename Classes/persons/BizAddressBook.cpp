/*
 * Loads address-book records into persons of the shared person cache, and writes single persons
 * back as new records. A granted access request clears the cached address-book persons, makes a
 * person for each record that has a name and keeps the list in localContacts_. The end of the load
 * is posted to the main thread, where the cache is stamped and saved before the delegate gets the
 * list. Saving a person is a separate path that touches neither the cache nor the delegate.
 */
#include "persons/BizAddressBook.h"

#include <stdexcept>

#include "contacts/AddressBook.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "core/UTF16.h"
#include "persons/BizPersonCache.h"

namespace {

std::optional<std::string> nonEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// The mobile number; without one (or with an empty one) the last non-empty number of any label.
std::optional<std::string> phoneNumber(const std::vector<contacts::LabeledValue>& phones) {
    // The first mobile entry decides: if it is empty, the search stops and the loop below takes
    // over. With "111", an empty mobile number and "222", the answer is "222".
    for (const auto& phone : phones)
        if (phone.label == contacts::labels::kMobile) {
            if (!phone.value.empty()) return phone.value;
            break;
        }
    std::optional<std::string> last;
    for (const auto& phone : phones)
        if (!phone.value.empty()) last = phone.value;
    return last;
}

std::optional<std::string> emailAddress(const std::vector<contacts::LabeledValue>& addresses) {
    // Text of fewer than two UTF-16 units counts as no address: "a" is passed over, "ab" is taken.
    for (const auto& address : addresses)
        if (core::utf16Length(address.value) >= 2) return address.value;
    return std::nullopt;
}

void loadRecord(const contacts::Person& record, BizPersonCache& cache, std::vector<std::shared_ptr<APPerson>>& loaded) {
    // The person is made in the cache before the names are checked, so a record with neither name
    // has to be deleted again below.
    auto person = cache.person();
    if (!person) throw std::runtime_error("the person cache is not open");
    person->setFirstName(nonEmpty(record.firstName));
    person->setLastName(nonEmpty(record.lastName));
    person->setPhoneNumber(phoneNumber(record.phoneNumbers));
    person->setEmailAddress(emailAddress(record.emailAddresses));
    if (record.hasImageData()) person->setProfileImage(record.imageData);
    if (!record.lastName.empty() || !record.firstName.empty()) loaded.push_back(std::move(person));
    else cache.deletePersonFromCache(person);
}

// Main thread: the address-book part of the cache made anew from the records.
void loadAddressBookRecords(const contacts::AddressBook* addressBook, const std::shared_ptr<BizAddressBook>& owner) {
    if (!addressBook) {
        owner->didFailLoadingPersons();
        return;
    }
    const auto people = addressBook->allPeople();
    auto cache = BizPersonCache::sharedInstance();
    cache->clearABCache();
    std::vector<std::shared_ptr<APPerson>> loaded;
    for (const auto& record : people) {
        // The try sits inside the loop so that a record that throws is logged and skipped while
        // the others still load.
        try {
            loadRecord(record, *cache, loaded);
        } catch (const std::exception& error) {
            core::Log::write(core::format("BizAddressBook: Error during loading: %@", error.what()));
        }
    }
    // The list must be stored before the posted call runs, because didFinishLoadingPersons hands
    // localContacts_ to the delegate.
    owner->setLocalContacts(std::move(loaded));
    std::weak_ptr<BizAddressBook> weak = owner;
    core::dispatchMain([weak] {
        if (auto self = weak.lock()) self->didFinishLoadingPersons();
    });
}

}  // namespace

std::shared_ptr<BizAddressBook> BizAddressBook::create() { return std::shared_ptr<BizAddressBook>(new BizAddressBook()); }

void BizAddressBook::populateFriendsWithAdressBook() {
    // The request holds the object weakly, so an answer that comes after its release is dropped.
    std::weak_ptr<BizAddressBook> weak = weak_from_this();
    contacts::AddressBook::requestAccess([weak](bool granted, const core::Error* error) {
        auto self = weak.lock();
        if (!self) return;
        if (error) {
            self->didFailLoadingPersons();
        } else if (granted) {
            const contacts::AddressBook addressBook;
            loadAddressBookRecords(&addressBook, self);
        } else if (auto delegate = self->delegate()) {
            delegate->bizAddressBookDeniedAcess();
        }
    });
}

void BizAddressBook::didFinishLoadingPersons() {
    auto cache = BizPersonCache::sharedInstance();
    cache->setABCacheTimestamp();
    cache->save();
    if (auto listener = delegate()) listener->didFinishLoadingPersons(localContacts_);
}

void BizAddressBook::didFailLoadingPersons() {
    if (auto listener = delegate()) listener->didFailLoadingPersonsWithError(kLoadingErrorText);
}

bool BizAddressBook::savePersonToAddressBookWithArguments(const std::shared_ptr<APPerson>& person) {
    if (!person) return false;
    contacts::Person record;
    record.firstName = person->firstName().value_or("");
    record.lastName = person->lastName().value_or("");
    const auto phone = person->phoneNumber().value_or("");
    if (core::utf16Length(phone) > 3) record.phoneNumbers.push_back({contacts::labels::kMain, phone});
    if (auto picture = person->profileImage(); picture && !picture->empty()) record.imageData = picture;
    if (auto address = person->emailAddress(); address && !address->empty())
        record.emailAddresses.push_back({contacts::labels::kWork, *address});
    contacts::AddressBook addressBook;
    // The address book is saved only if the record could be added.
    return addressBook.addPerson(record) && addressBook.save();
}
