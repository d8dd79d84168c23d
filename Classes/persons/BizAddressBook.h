#pragma once

#include <memory>
#include <vector>

#include "persons/APPerson.h"
#include "persons/BizAddressBookDelegate.h"

// Reads the address book into persons of the person cache for the person picker, and
// writes one person into the address book for the person editor. One load at a time; the
// delegate hears the outcome on the main thread.
class BizAddressBook : public std::enable_shared_from_this<BizAddressBook> {
public:
    static constexpr const char* kLoadingErrorText = "Error from loading addressBook";

    static std::shared_ptr<BizAddressBook> create();

    std::shared_ptr<BizAddressBookDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<BizAddressBookDelegate>& delegate) { delegate_ = delegate; }
    const std::vector<std::shared_ptr<APPerson>>& localContacts() const { return localContacts_; }
    void setLocalContacts(std::vector<std::shared_ptr<APPerson>> persons) { localContacts_ = std::move(persons); }

    // Asks for access (from any thread) and loads on the main thread once it is granted.
    // A denial tells the delegate so; an error of the request reports a failed load.
    void populateFriendsWithAdressBook();
    // Main thread: the address-book time, the cache saved, then the delegate.
    void didFinishLoadingPersons();
    void didFailLoadingPersons();
    void didFinishSavingToAddressBook() {}

    // Adds the person as a new address-book record: names, the phone number under the main
    // label when it is longer than three characters, the picture and the e-mail address
    // under the work label. False when a step failed, also without access.
    bool savePersonToAddressBookWithArguments(const std::shared_ptr<APPerson>& person);

private:
    BizAddressBook() = default;

    std::weak_ptr<BizAddressBookDelegate> delegate_;
    std::vector<std::shared_ptr<APPerson>> localContacts_;
};
