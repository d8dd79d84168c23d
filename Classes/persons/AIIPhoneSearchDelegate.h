#pragma once

#include <memory>

#include "persons/APPerson.h"

// Hears the person search list: a picked row (nullptr for a message row) and the start of a drag.
class AIIPhoneSearchDelegate {
public:
    virtual ~AIIPhoneSearchDelegate() = default;
    virtual void didSelectPerson(const std::shared_ptr<APPerson>& person) = 0;
    virtual void didScrollScrollview() = 0;
};
