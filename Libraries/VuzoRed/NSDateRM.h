#pragma once

#include "core/Date.h"

class NSDateRM {
public:
    // Whether both dates fall on the same calendar day in the device's time zone.
    static bool isSameDay(core::Date date, core::Date other);
};
