#pragma once

#include <memory>

#include "core/Object.h"

// Told which object of an RMPickerViewController's list was tapped.
class RMPickerViewDelegate {
public:
    virtual ~RMPickerViewDelegate() = default;
    virtual void didPickObject(const std::shared_ptr<core::Object>& object) = 0;
};
