#pragma once

#include <memory>

#include "persons/APPerson.h"

// Turns a person picked in the person picker into the stored person it stands for.
class PersonPickerMerge {
public:
    // A person of the main store (an SMS friend) is handed back as it is, with nothing copied.
    // A cached person becomes the stored person with the same first and last name, or a new
    // unsaved one with those names, and its e-mail address, picture, picture address (a changed
    // address drops the stored picture), Facebook id and phone number are copied over. Nothing
    // is saved.
    static std::shared_ptr<APPerson> storedPersonForPick(const std::shared_ptr<APPerson>& entry);
};
