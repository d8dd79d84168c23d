#pragma once

#include "core/Error.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Value.h"

// The log line of a failed fetch or save of the receipt screens.
inline void logUnresolvedError(const core::Error& error) {
    core::Log::error(core::format("Unresolved error %@, %@", error.description(), core::Value(error.userInfo()).description()));
}
