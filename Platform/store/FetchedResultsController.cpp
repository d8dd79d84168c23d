/*
 * Runs a fetch, cuts the result into sections and then keeps both current from the context's
 * change notifications. performFetch fills objects_ and sections_ and registers the observer; from
 * then on contextDidChange builds the next list from the current one, compares the two, stores the
 * new one and tells the delegate what changed. Sections hold offsets into objects_, so the two
 * must be replaced together.
 */
#include "store/FetchedResultsController.h"

#include "store/StoreError.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace store {

namespace {

using ChangeType = FetchedResultsControllerDelegate::ChangeType;

// The section index of each cache name, kept while the name is in use.
std::mutex& cacheMutex() {
    // Guards the map in caches(), which does no locking itself, so hold this lock for each use of
    // it.
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::vector<FetchedResultsSection>>& caches() {
    static std::map<std::string, std::vector<FetchedResultsSection>> sections;
    return sections;
}

// Collects the objects listed under key that belong to the entity or descend from it. A missing
// key or a value that is not an array gives an empty list, and elements that are not managed
// objects are passed over.
std::vector<std::shared_ptr<ManagedObject>> objectsUnder(const core::Notification& notification, const char* key,
                                                         const EntityDescription& entity) {
    std::vector<std::shared_ptr<ManagedObject>> objects;
    auto found = notification.userInfo.find(key);
    if (found == notification.userInfo.end() || !found->second.asArray()) return objects;
    for (const auto& value : *found->second.asArray())
        if (auto object = std::dynamic_pointer_cast<ManagedObject>(value.asObject()))
            if (object->entity().isKindOf(entity)) objects.push_back(std::move(object));
    return objects;
}

}  // namespace

// Only stores its arguments; nothing is fetched or observed before performFetch.
FetchedResultsController::FetchedResultsController(FetchRequest request, std::shared_ptr<ManagedObjectContext> context,
                                                   std::string sectionNameKeyPath, std::string cacheName)
    : request_(std::move(request)),
      context_(std::move(context)),
      sectionNameKeyPath_(std::move(sectionNameKeyPath)),
      cacheName_(std::move(cacheName)) {}

// Members are destroyed in reverse order of declaration, so observer_, the last one, goes before
// the lists its callback uses.
FetchedResultsController::~FetchedResultsController() = default;

void FetchedResultsController::deleteCacheWithName(const std::string& name) {
    std::lock_guard lock(cacheMutex());
    if (name.empty()) caches().clear();
    else caches().erase(name);
}

// The delegate is held weakly, so its owner must keep it alive; once it is gone, changes are still
// tracked but not reported.
void FetchedResultsController::setDelegate(std::weak_ptr<FetchedResultsControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
}

core::Result<void> FetchedResultsController::performFetch() {
    objects_.clear();
    sections_.clear();
    if (!context_) return StoreError::make(StoreError::kCoreData, "The fetch could not be run.", "the controller has no context");
    // Registered once, so a repeated performFetch does not make each change arrive twice. This
    // happens before the fetch, so changes are followed even if the fetch then fails.
    if (!observer_) {
        observer_ = core::NotificationCenter::defaultCenter().addObserver(
            ManagedObjectContext::kObjectsDidChangeNotification, context_.get(),
            [this](const core::Notification& notification) { contextDidChange(notification); });
    }
    auto objects = context_->executeFetchRequest(request_);
    if (!objects) {
        // Without a section key path even an empty list has one section, with 0 objects; with a
        // key path it has none.
        sections_ = sectionsFor(objects_);
        return std::move(objects).error();
    }
    objects_ = std::move(objects).value();
    sections_ = sectionsFor(objects_);
    remember();
    return {};
}

// Replaces the entry under the cache name with a copy of the current sections, so controllers that
// share a name overwrite each other's. An empty name means no cache.
void FetchedResultsController::remember() const {
    if (cacheName_.empty()) return;
    std::lock_guard lock(cacheMutex());
    caches()[cacheName_] = sections_;
}

// Turns the section value into the text that sectionsFor compares. Null and an empty string both
// give an empty name and so fall into the same section.
std::string FetchedResultsController::sectionName(const ManagedObject& object) const {
    if (sectionNameKeyPath_.empty()) return {};
    core::Value value = object.valueForKeyPath(sectionNameKeyPath_);
    using K = core::Value::Kind;
    switch (value.kind()) {
        case K::Null: return {};
        case K::String: return *value.asString();
        case K::Bool: return *value.asBool() ? "1" : "0";
        case K::Integer: return std::to_string(*value.asInt64());
        case K::Real: {
            char text[32];
            // %g keeps six significant digits and drops trailing zeros, so 2.0 becomes 2 and 2.5
            // stays 2.5.
            std::snprintf(text, sizeof text, "%g", *value.asDouble());
            return text;
        }
        case K::Decimal: return value.asDecimal()->toString();
        default: return value.description();
    }
}

// Starts a section wherever the name differs from the one before, so objects of a section must be
// adjacent or its name appears twice. Names A, A, B give A with 2 objects at offset 0 and B with 1
// at offset 2.
std::vector<FetchedResultsSection> FetchedResultsController::sectionsFor(const std::vector<std::shared_ptr<ManagedObject>>& objects) const {
    std::vector<FetchedResultsSection> sections;
    if (sectionNameKeyPath_.empty()) {
        sections.push_back({{}, objects.size(), 0});
        return sections;
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        std::string name = sectionName(*objects[i]);
        if (sections.empty() || sections.back().name != name) sections.push_back({std::move(name), 0, i});
        ++sections.back().numberOfObjects;
    }
    return sections;
}

std::shared_ptr<ManagedObject> FetchedResultsController::objectAtIndexPath(const IndexPath& indexPath) const {
    // Both parts are checked before indexing, so a path left over from an earlier, longer list
    // gives null.
    if (indexPath.section >= sections_.size() || indexPath.row >= sections_[indexPath.section].numberOfObjects) return nullptr;
    return objects_[sections_[indexPath.section].offset + indexPath.row];
}

std::optional<IndexPath> FetchedResultsController::indexPathForObject(const std::shared_ptr<ManagedObject>& object) const {
    // Compares pointers, not contents, and walks the whole list in the worst case.
    for (size_t s = 0; s < sections_.size(); ++s)
        for (size_t row = 0; row < sections_[s].numberOfObjects; ++row)
            if (objects_[sections_[s].offset + row] == object) return IndexPath{s, row};
    return std::nullopt;
}

void FetchedResultsController::contextDidChange(const core::Notification& notification) {
    const EntityDescription* entity = context_->model() ? context_->model()->entity(request_.entityName) : nullptr;
    if (!entity) return;
    auto inserted = objectsUnder(notification, ManagedObjectContext::kInsertedObjectsKey, *entity);
    auto updated = objectsUnder(notification, ManagedObjectContext::kUpdatedObjectsKey, *entity);
    auto deleted = objectsUnder(notification, ManagedObjectContext::kDeletedObjectsKey, *entity);
    if (inserted.empty() && updated.empty() && deleted.empty()) return;

    // The sets hold raw pointers; the notification's lists and objects_ keep those objects alive
    // while the comparison runs.
    std::unordered_set<const ManagedObject*> deletedSet, updatedSet, present;
    for (const auto& object : deleted) deletedSet.insert(object.get());
    for (const auto& object : updated) updatedSet.insert(object.get());
    auto matches = [this](const std::shared_ptr<ManagedObject>& object) {
        return !object->isDeleted() && (!request_.predicate || request_.predicate->evaluate(object));
    };

    std::vector<std::shared_ptr<ManagedObject>> next;
    // Only updated objects are tested against the predicate again; the others stay unless deleted.
    for (const auto& object : objects_) {
        present.insert(object.get());
        if (deletedSet.count(object.get()) || object->isDeleted()) continue;
        if (updatedSet.count(object.get()) && !matches(object)) continue;
        next.push_back(object);
    }
    // An edit can make an object match for the first time, so updated objects are candidates too.
    // The set added keeps one that is both inserted and updated from entering twice.
    std::unordered_set<const ManagedObject*> added;
    for (const auto* list : {&inserted, &updated})
        for (const auto& object : *list)
            if (!present.count(object.get()) && !deletedSet.count(object.get()) && matches(object) && added.insert(object.get()).second)
                next.push_back(object);
    SortDescriptor::sort(next, request_.sortDescriptors);
    // The limit is applied after sorting, so a new object can push out the last one: with a limit
    // of 10, an insert at the front drops the former tenth, which is then reported as a delete.
    if (request_.fetchLimit > 0 && next.size() > request_.fetchLimit) next.resize(request_.fetchLimit);
    auto nextSections = sectionsFor(next);

    // Turns sections into a lookup from list index to path: sections of 2 and 1 objects map 0 to
    // (0, 0), 1 to (0, 1) and 2 to (1, 0).
    auto pathsOf = [](const std::vector<FetchedResultsSection>& sections) {
        std::unordered_map<size_t, IndexPath> paths;  // object index → path
        for (size_t s = 0; s < sections.size(); ++s)
            for (size_t row = 0; row < sections[s].numberOfObjects; ++row) paths[sections[s].offset + row] = IndexPath{s, row};
        return paths;
    };
    auto oldPaths = pathsOf(sections_);
    auto newPaths = pathsOf(nextSections);
    std::unordered_map<const ManagedObject*, size_t> oldIndex, newIndex;
    for (size_t i = 0; i < objects_.size(); ++i) oldIndex[objects_[i].get()] = i;
    for (size_t i = 0; i < next.size(); ++i) newIndex[next[i].get()] = i;

    // The index counts in the old sections for a delete and in the new ones for an insert.
    struct SectionChange {
        FetchedResultsSection section;
        size_t index;
        ChangeType type;
    };
    // An insert has no from and a delete no to. The shared pointer keeps a removed object alive
    // until the delegate has heard of it.
    struct ObjectChange {
        std::shared_ptr<ManagedObject> object;
        std::optional<IndexPath> from, to;
        ChangeType type;
    };
    std::vector<SectionChange> sectionChanges;
    std::vector<ObjectChange> objectChanges;
    auto hasSection = [](const std::vector<FetchedResultsSection>& sections, const std::string& name) {
        for (const auto& section : sections)
            if (section.name == name) return true;
        return false;
    };
    // Sections are matched by name, so one that only grew, shrank or shifted is not reported.
    if (!sectionNameKeyPath_.empty()) {
        for (size_t s = 0; s < sections_.size(); ++s)
            if (!hasSection(nextSections, sections_[s].name)) sectionChanges.push_back({sections_[s], s, ChangeType::Delete});
        for (size_t s = 0; s < nextSections.size(); ++s)
            if (!hasSection(sections_, nextSections[s].name)) sectionChanges.push_back({nextSections[s], s, ChangeType::Insert});
    }
    for (size_t i = 0; i < objects_.size(); ++i)
        if (!newIndex.count(objects_[i].get())) objectChanges.push_back({objects_[i], oldPaths[i], std::nullopt, ChangeType::Delete});
    for (size_t i = 0; i < next.size(); ++i)
        if (!oldIndex.count(next[i].get())) objectChanges.push_back({next[i], std::nullopt, newPaths[i], ChangeType::Insert});
    // Objects in both lists: rank among the survivors tells whether an updated object moved.
    std::unordered_map<const ManagedObject*, size_t> oldRank, newRank;
    // Ranks leave out inserted and deleted objects. If A, B, C becomes X, A, C, then A goes from
    // index 0 to 1 but keeps rank 0, so it did not move.
    for (const auto& object : objects_)
        if (newIndex.count(object.get())) oldRank.emplace(object.get(), oldRank.size());
    for (const auto& object : next)
        if (oldIndex.count(object.get())) newRank.emplace(object.get(), newRank.size());
    for (size_t i = 0; i < next.size(); ++i) {
        const ManagedObject* object = next[i].get();
        // Objects that only shifted because of others are not reported.
        if (!oldIndex.count(object) || !updatedSet.count(object)) continue;
        IndexPath from = oldPaths[oldIndex[object]], to = newPaths[i];
        // An object can keep its rank and still change section, as when the only object goes from
        // section A to B; that counts as a move too.
        bool moved = oldRank[object] != newRank[object] ||
                     sections_[from.section].name != nextSections[to.section].name;
        objectChanges.push_back({next[i], from, to, moved ? ChangeType::Move : ChangeType::Update});
    }
    if (sectionChanges.empty() && objectChanges.empty()) return;

    // The old lists were needed up to here for paths and section names. The change records hold
    // their own copies, so the lists can be replaced before the callbacks run.
    objects_ = std::move(next);
    sections_ = std::move(nextSections);
    remember();
    // The strong reference keeps the delegate alive through the whole series of callbacks.
    auto delegate = delegate_.lock();
    if (!delegate) return;
    delegate->controllerWillChangeContent(*this);
    for (const auto& change : sectionChanges) delegate->controllerDidChangeSection(*this, change.section, change.index, change.type);
    for (const auto& change : objectChanges)
        delegate->controllerDidChangeObject(*this, change.object, change.from, change.type, change.to);
    delegate->controllerDidChangeContent(*this);
}

}  // namespace store
