#pragma once

#include <string>

#include "core/Assert.h"

namespace core {

// Whether the calling thread is the one the main run loop runs on.
bool isMainThread();

}  // namespace core

// Stops in an assertion when an entry point documented as main-thread only is called
// from another thread.
#define SOLVRA_ASSERT_MAIN_THREAD() \
    SOLVRA_ASSERT(::core::isMainThread(), std::string(__func__) + " called off the main thread")
