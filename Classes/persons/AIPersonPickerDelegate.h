/*
 * Lets the owner of a picker learn which person was chosen.
 */
#pragma once

#include <memory>

#include "persons/APPerson.h"

class AIPersonPickerDelegate {
public:
    virtual ~AIPersonPickerDelegate() = default;
    virtual void didFinishSelectingPerson(const std::shared_ptr<APPerson>& person) = 0;
};
