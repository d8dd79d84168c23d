#pragma once

#include <string>

#include "core/Format.h"
#include "core/Log.h"

// The framework's log prefix: the method's name and the source line.
inline void rmFrameworkLog(const char* method, int line, const std::string& message) {
    core::Log::write(core::format("%s [Line %d] ", method, line) + message);
}
