#pragma once

#include <memory>
#include <string>
#include <vector>

#include "persons/APPerson.h"

// Told on the main thread how an address-book load ended.
class BizAddressBookDelegate {
public:
    virtual ~BizAddressBookDelegate() = default;
    // The loaded persons, in address-book order; they live in the person cache.
    virtual void didFinishLoadingPersons(const std::vector<std::shared_ptr<APPerson>>& persons) = 0;
    // The text "Error from loading addressBook".
    virtual void didFailLoadingPersonsWithError(const std::string& error) = 0;
    virtual void bizAddressBookDeniedAcess() = 0;
};
