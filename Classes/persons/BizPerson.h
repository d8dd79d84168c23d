#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "persons/APPerson.h"
#include "store/ManagedObjectContext.h"

// The person records of the main store: a new person, the owner (the app user's own
// profile), a look-up by name, the SMS friends, and removal from every settlement. Class
// operations, for the main thread.
class BizPerson {
public:
    // Takes the person out of one settlement with everything the person paid or shared
    // there. The settlement code above this folder installs it at start-up.
    using SettlementRemoval =
        std::function<void(const std::shared_ptr<APPerson>& person, const std::shared_ptr<store::ManagedObject>& settlement)>;
    static void setSettlementRemoval(SettlementRemoval removal);

    static std::shared_ptr<APPerson> person();
    static std::shared_ptr<APPerson> personFromContext(const std::shared_ptr<store::ManagedObjectContext>& context);

    // The stored person marked as owner (the first by first name), kept once found while it
    // is alive in the main context; nullptr when there is none.
    static std::shared_ptr<APPerson> owner();

    // The stored person a picked person stands for: a person of the main store is itself;
    // otherwise the first stored person with the same first and last name (nil matching nil),
    // never for a person without either name. nullptr when there is none.
    static std::shared_ptr<APPerson> personsContainsPerson(const std::shared_ptr<APPerson>& person);

    // Persons with a nickname, by first name from Z to A.
    static std::vector<std::shared_ptr<APPerson>> smsFriends();

    // Each settlement of the person, taken from a snapshot, through the installed removal.
    static void removePersonFromAllSettlements(const std::shared_ptr<APPerson>& person);
    // The person out of one settlement through the installed removal (it saves).
    static void removePersonFromSettlement(const std::shared_ptr<APPerson>& person,
                                           const std::shared_ptr<store::ManagedObject>& settlement);

    // Makes the person class known to the store; safe to call more than once.
    static void registerEntityClasses();
};
