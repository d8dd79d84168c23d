/*
 * Looks up, creates and detaches person records, with two pieces of process-wide state held in
 * function-local statics: the installed settlement removal and the owner last found. Creating and
 * searching register the person class first, so callers need no set-up call of their own. The two
 * removal operations change no record themselves; they hand the person and a settlement to the
 * installed function, which has to be set before either is used.
 */
#include "persons/BizPerson.h"

#include <mutex>

#include "core/Assert.h"
#include "persons/StoredRecords.h"

namespace {

// Built on first use, so a removal can be installed even from another file's static initialiser.
BizPerson::SettlementRemoval& installedRemoval() {
    static BizPerson::SettlementRemoval removal;
    return removal;
}

std::shared_ptr<APPerson>& keptOwner() {
    static std::shared_ptr<APPerson> owner;
    return owner;
}

bool isBlank(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace

void BizPerson::registerEntityClasses() {
    static std::once_flag once;
    std::call_once(once, [] { APPerson::registerClass(); });
}

void BizPerson::setSettlementRemoval(SettlementRemoval removal) { installedRemoval() = std::move(removal); }

std::shared_ptr<APPerson> BizPerson::person() { return personFromContext(storedrecords::mainContext()); }

std::shared_ptr<APPerson> BizPerson::personFromContext(const std::shared_ptr<store::ManagedObjectContext>& context) {
    registerEntityClasses();
    return storedrecords::insert<APPerson>(context);
}

std::shared_ptr<APPerson> BizPerson::owner() {
    registerEntityClasses();
    auto context = storedrecords::mainContext();
    auto& kept = keptOwner();
    // A deleted owner, or one of a main context that has been replaced, is looked for again.
    if (kept && !kept->isDeleted() && kept->managedObjectContext() == context) return kept;
    kept.reset();
    // The sort is ascending, so the front is the first by first name. When the search finds
    // nobody, nothing is kept and the next call searches again.
    auto owners = storedrecords::search<APPerson>("isOwner == YES", {}, "firstName", true, context);
    if (owners && !owners->empty()) kept = owners->front();
    return kept;
}

std::shared_ptr<APPerson> BizPerson::personsContainsPerson(const std::shared_ptr<APPerson>& person) {
    registerEntityClasses();
    if (!person) return nullptr;
    auto context = storedrecords::mainContext();
    if (person->managedObjectContext() == context && !person->isDeleted()) return person;
    // Without this check a nameless person would match a stored person who has no name either. One
    // name is enough to go on to the search.
    if (isBlank(person->firstName()) && isBlank(person->lastName())) return nullptr;
    auto found = storedrecords::search<APPerson>(
        "firstName == %@ AND lastName == %@",
        {storedrecords::value(person->firstName()), storedrecords::value(person->lastName())}, "firstName", true, context);
    return found && !found->empty() ? found->front() : nullptr;
}

std::vector<std::shared_ptr<APPerson>> BizPerson::smsFriends() {
    registerEntityClasses();
    return storedrecords::search<APPerson>("nickName.length > 0", {}, "firstName", false, storedrecords::mainContext())
        .value_or(std::vector<std::shared_ptr<APPerson>>{});
}

void BizPerson::removePersonFromAllSettlements(const std::shared_ptr<APPerson>& person) {
    if (!person) return;
    const auto& removal = installedRemoval();
    SOLVRA_ASSERT(static_cast<bool>(removal), "no settlement removal is installed");
    if (!removal) return;
    // A copy, because the removal takes the person out of the settlement and may change the
    // person's own collection while the loop runs.
    const auto snapshot = person->settlements();
    for (const auto& settlement : snapshot) removal(person, settlement);
}

void BizPerson::removePersonFromSettlement(const std::shared_ptr<APPerson>& person,
                                           const std::shared_ptr<store::ManagedObject>& settlement) {
    if (!person || !settlement) return;
    const auto& removal = installedRemoval();
    // Calling an empty std::function throws std::bad_function_call, so the call is guarded even
    // where the assert lets the run continue.
    SOLVRA_ASSERT(static_cast<bool>(removal), "no settlement removal is installed");
    if (removal) removal(person, settlement);
}
