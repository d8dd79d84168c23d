#pragma once

#include <map>
#include <string>

#include "core/Object.h"

// A process-wide count of live objects per class name, for hunting leaks by hand.
class RMMemoryTracer {
public:
    static void incObject(const core::Object& object);
    static void decObject(const core::Object& object);
    // Logs one line per class: "Memory Tracer: <name padded to 20>: <count padded to 3>".
    static void showAll();
    static std::map<std::string, int> counts();
};
