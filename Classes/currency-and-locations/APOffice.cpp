/*
 * Registers the classes of the office entities with the store and gives an office its position for
 * the map.
 */
#include "APOffice.h"

#include <mutex>

#include "APBank.h"
#include "APMiniBank.h"
#include "APPost.h"
#include "store/ManagedObjectClassRegistry.h"

void APOffice::registerEntityClasses() {
    static std::once_flag once;
    // Later calls return at once, and a thread arriving during the first call waits until all four
    // classes are registered.
    std::call_once(once, [] {
        store::ManagedObjectClassRegistry::registerClass<APOffice>(kEntityName);
        store::ManagedObjectClassRegistry::registerClass<APBank>(APBank::kEntityName);
        store::ManagedObjectClassRegistry::registerClass<APMiniBank>(APMiniBank::kEntityName);
        store::ManagedObjectClassRegistry::registerClass<APPost>(APPost::kEntityName);
    });
}

APLocation::Coordinate APOffice::coordinate() const {
    // A missing latitude or longitude reads as 0.
    return {static_cast<float>(latitude().value_or(0)), static_cast<float>(longitude().value_or(0))};
}
