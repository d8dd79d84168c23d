/*
 * Reads the settings on first use and hands out one shared object under a mutex. reload() swaps in
 * a new object, while callers that still hold the old pointer keep the old settings.
 */
#include "RMDefines.h"

#include <mutex>

#include "core/Bundle.h"
#include "core/PropertyList.h"

namespace {
std::mutex sharedMutex;
std::shared_ptr<RMDefines> sharedInstance;
}  // namespace

RMDefines::RMDefines() {
    const auto path = core::Bundle::main()->pathForResource("defines", "plist");
    if (!path) return;
    const auto value = core::PropertyList::readFile(*path);
    if (value && value->asDictionary()) defines_ = *value->asDictionary();
}

std::shared_ptr<RMDefines> RMDefines::sharedRMDefines() {
    std::lock_guard lock(sharedMutex);
    if (!sharedInstance) sharedInstance.reset(new RMDefines());
    return sharedInstance;
}

void RMDefines::reload() {
    std::lock_guard lock(sharedMutex);
    sharedInstance.reset(new RMDefines());
}
