#pragma once

#include <memory>

#include "persons/APPerson.h"

// Hears the person the add-person chooser picked or made; nullptr for a new person left empty.
class BizMessageDelegate {
public:
    virtual ~BizMessageDelegate() = default;
    virtual void didSelectPerson(const std::shared_ptr<APPerson>& person) = 0;
};
