#pragma once

#include <memory>

#include "persons/APPerson.h"

// Hears the person editor's outcome.
class AIPersonEditDelegate {
public:
    virtual ~AIPersonEditDelegate() = default;
    virtual void didFinishEditingPerson(const std::shared_ptr<APPerson>& person) = 0;
    // The editor closed without saving; nothing was copied into the person.
    virtual void didAbortEditingPerson(const std::shared_ptr<APPerson>& /*person*/) {}
};
