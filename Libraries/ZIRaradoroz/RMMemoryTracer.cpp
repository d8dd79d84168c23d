/*
 * Keeps one map from class name to live count behind a mutex; readers work on a copy.
 */
#include "RMMemoryTracer.h"

#include <mutex>

#include "core/Format.h"
#include "core/Log.h"

namespace {

struct Counts {
    std::mutex lock;
    std::map<std::string, int> byClass;
};

Counts& shared() {
    static Counts counts;
    return counts;
}

void add(const core::Object& object, int step) {
    auto& counts = shared();
    std::lock_guard guard(counts.lock);
    // A new name starts from 0, and a name that falls back to 0 stays listed. A decrement without
    // an increment gives -1.
    counts.byClass[object.className()] += step;
}

}  // namespace

void RMMemoryTracer::incObject(const core::Object& object) { add(object, 1); }

void RMMemoryTracer::decObject(const core::Object& object) { add(object, -1); }

std::map<std::string, int> RMMemoryTracer::counts() {
    auto& counts = shared();
    std::lock_guard guard(counts.lock);
    return counts.byClass;
}

void RMMemoryTracer::showAll() {
    // Loops over the copy, so the lock is not held while logging.
    for (const auto& [name, count] : counts())
        core::Log::write(core::format("Memory Tracer: %-20@: %3@", name, std::to_string(count)));
}
