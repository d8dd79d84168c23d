/*
 * Keeps one in-memory object per stored record, tracks unsaved changes to these objects and
 * exchanges them with the store through the coordinator. Rows become objects in materialize, and
 * objects_ ensures that a key keeps giving the same object. Two sets of lists run side by side:
 * inserted_, touched_ and deleted_ hold what the next save writes, while the pending lists hold
 * what the next change notification reports. processPendingChanges empties the pending ones; save,
 * rollback and reset empty the others. The context is to be used on the thread that created it.
 */
#include "store/ManagedObjectContext.h"

#include <algorithm>

#include "core/Assert.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "store/ManagedObjectClassRegistry.h"
#include "store/PredicateSqlTranslator.h"
#include "store/SaveChanges.h"
#include "store/StoreError.h"

namespace store {

namespace {

core::Value objectValue(const std::shared_ptr<ManagedObject>& object) {
    return core::Value(std::static_pointer_cast<core::Object>(object));
}

core::Value::Array objectArray(const std::vector<std::shared_ptr<ManagedObject>>& objects) {
    core::Value::Array array;
    array.reserve(objects.size());
    for (const auto& object : objects) array.push_back(objectValue(object));
    return array;
}

// Removes the entry that is this very object, compared by address, and keeps the order of the
// rest. rollback uses the answer to tell an unreported deletion from a reported one.
bool removeFrom(std::vector<std::shared_ptr<ManagedObject>>& list, const ManagedObject* object) {
    auto it = std::find_if(list.begin(), list.end(), [object](const auto& entry) { return entry.get() == object; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

std::shared_ptr<ManagedObjectContext> ManagedObjectContext::create(std::shared_ptr<PersistentStoreCoordinator> coordinator) {
    std::shared_ptr<ManagedObjectContext> context(new ManagedObjectContext());
    // The model is read before the coordinator is moved from. Without a coordinator model_ stays
    // null, so inserts answer null and fetches an error.
    context->model_ = coordinator ? coordinator->model() : nullptr;
    context->coordinator_ = std::move(coordinator);
    context->thread_ = std::this_thread::get_id();
    context->onMainThread_ = core::isMainThread();
    return context;
}

// Objects can outlive the context through pointers held elsewhere. Clearing registered_ makes
// isUpdated answer false for them.
ManagedObjectContext::~ManagedObjectContext() {
    for (auto& [root, objects] : objects_)
        for (auto& [key, object] : objects) object->registered_ = false;
}

std::shared_ptr<const ManagedObjectModel> ManagedObjectContext::model() const { return model_; }

void ManagedObjectContext::checkThread() const {
    SOLVRA_ASSERT(std::this_thread::get_id() == thread_, "a managed object context is used on a thread that does not own it");
}

// Tables are keyed by the address of the root entity, so entities under one root share a key
// space. Addresses match only for descriptions from the same model instance.
std::shared_ptr<ManagedObject> ManagedObjectContext::registered(const EntityDescription& root, std::int64_t key) const {
    auto table = objects_.find(&root);
    if (table == objects_.end()) return nullptr;
    auto it = table->second.find(key);
    return it == table->second.end() ? nullptr : it->second;
}

// Builds an object that has no values and is not yet registered; callers fill both snapshots and
// then call registerObject. coordinator_ must be set, since the ID needs its store identifier. The
// context is held weakly, so an object does not keep it alive.
std::shared_ptr<ManagedObject> ManagedObjectContext::makeObject(const EntityDescription& entity, std::int64_t key) {
    auto object = ManagedObjectClassRegistry::create(entity.className());
    object->model_ = model_;
    object->entity_ = &entity;
    object->primaryKey_ = key;
    object->objectID_ = ObjectID::permanent(coordinator_->storeIdentifier(), entity.name(), entity.root().name(), key);
    object->context_ = weak_from_this();
    return object;
}

void ManagedObjectContext::registerObject(const std::shared_ptr<ManagedObject>& object) {
    object->registered_ = true;
    objects_[&object->entity_->root()][object->primaryKey_] = object;
}

// Drops only the table entry. The caller clears registered_ itself.
void ManagedObjectContext::unregisterObject(const ManagedObject& object) {
    auto table = objects_.find(&object.entity_->root());
    if (table != objects_.end()) table->second.erase(object.primaryKey_);
}

// Turns a store row into the one object for its key. If that object is already registered, the
// row's values are dropped, so unsaved edits survive a fetch.
std::shared_ptr<ManagedObject> ManagedObjectContext::materialize(PersistentStoreCoordinator::Row&& row) {
    if (auto existing = registered(row.entity->root(), row.primaryKey)) return existing;
    auto object = makeObject(*row.entity, row.primaryKey);
    // Copied before the move on the next line. Both snapshots start equal, so the object counts as
    // unchanged.
    object->committed_ = row.values;
    object->current_ = std::move(row.values);
    // Registration comes before the hook, so that a lookup of the same key inside awakeFromFetch
    // finds this object instead of building a second one.
    registerObject(object);
    object->awakeFromFetch();
    return object;
}

// Answers the object for a relationship key, from memory if possible and otherwise by reading its
// row. Key 0 means no object. The search goes by the root because the record may be of another
// entity in the same hierarchy; the row names the exact one. A failed read and a missing row both
// answer null.
std::shared_ptr<ManagedObject> ManagedObjectContext::resolve(const EntityDescription& destination, std::int64_t key) {
    if (!key) return nullptr;
    if (auto object = registered(destination.root(), key)) return object;
    if (!coordinator_) return nullptr;
    auto row = coordinator_->fetchRow(destination.root(), key);
    if (!row || !*row) return nullptr;
    return materialize(std::move(**row));
}

// With a model, an unknown or abstract entity trips the assertion and answers null. The primary
// key is allocated at once, so the ID is permanent from the start and other objects can refer to
// the new one before it is saved.
std::shared_ptr<ManagedObject> ManagedObjectContext::insertNewObject(const std::string& entityName) {
    checkThread();
    const EntityDescription* entity = model_ ? model_->entity(entityName) : nullptr;
    SOLVRA_ASSERT(!model_ || (entity && !entity->isAbstract()), "no entity to insert named " + entityName);
    if (!entity || entity->isAbstract() || !coordinator_) return nullptr;
    auto object = makeObject(*entity, coordinator_->allocatePrimaryKey(entity->root()));
    for (const auto& attribute : entity->attributes()) object->current_.attributes.push_back(attribute.defaultValue);
    object->current_.toOne.assign(entity->relationships().size(), 0);
    // Empty lists, not nullopt: the to-many relationships count as loaded, so loadToMany returns
    // at once for them.
    object->current_.toMany.assign(entity->relationships().size(), std::vector<std::int64_t>());
    object->committed_ = object->current_;
    object->inserted_ = true;
    registerObject(object);
    inserted_.push_back(object);
    object->pendingInsert_ = true;
    pendingInserted_.push_back(object);
    schedulePendingChanges();
    // The hook runs last, once the object is registered and listed. Changes it makes are then
    // covered by the pending insert and not reported as an update too.
    object->awakeFromInsert();
    return object;
}

// Ignores null, objects already deleted or unregistered, and those of another context. A saved
// object stays registered until the deletion is saved; one that was never saved leaves at once.
void ManagedObjectContext::deleteObject(const std::shared_ptr<ManagedObject>& object) {
    checkThread();
    if (!object || object->deleted_ || !object->registered_ || object->context_.lock().get() != this) return;
    // Set before the delete rules run. A cascade that leads back here, as from A to B to A, stops
    // at the check above, and objectDidChange ignores the object from now on.
    object->deleted_ = true;
    if (object->pendingUpdate_) {
        removeFrom(pendingUpdated_, object.get());
        object->pendingUpdate_ = false;
    }
    applyDeleteRules(object);
    if (object->inserted_) {
        // Never saved: it simply leaves the context.
        removeFrom(inserted_, object.get());
        object->inserted_ = false;
        unregisterObject(*object);
        object->registered_ = false;
        // An insert that was never reported is dropped together with its deletion. If observers
        // were already told of the insert, they must hear of the deletion.
        if (object->pendingInsert_) removeFrom(pendingInserted_, object.get());
        else pendingDeleted_.push_back(object);
        object->pendingInsert_ = false;
    } else {
        deleted_.push_back(object);
        pendingDeleted_.push_back(object);
    }
    schedulePendingChanges();
}

// Unlinks the object through the relationship mutators, which also update the inverse side. Deny
// relationships stay in place, because validateForSave reads them to decide whether the deletion
// may go ahead.
void ManagedObjectContext::applyDeleteRules(const std::shared_ptr<ManagedObject>& object) {
    const EntityDescription& entity = *object->entity_;
    std::vector<std::shared_ptr<ManagedObject>> cascade;
    for (size_t i = 0; i < entity.relationships().size(); ++i) {
        const auto& relationship = entity.relationships()[i];
        if (relationship.deleteRule == DeleteRule::Deny) continue;
        if (relationship.toMany) {
            for (const auto& member : object->objectsForKey(relationship.name)) {
                object->removeObjectForKey(relationship.name, member);
                if (relationship.deleteRule == DeleteRule::Cascade) cascade.push_back(member);
            }
        } else if (auto target = object->objectForKey(relationship.name)) {
            object->setObjectForKey(relationship.name, nullptr);
            if (relationship.deleteRule == DeleteRule::Cascade) cascade.push_back(target);
        }
    }
    // Cascaded deletions wait until all of this object's relationships are handled, so the
    // recursion does not change those still being walked.
    for (const auto& target : cascade) deleteObject(target);
}

// Lists a changed object for the next save and the next notification; the two flags keep it from
// being listed twice. An inserted object does not enter touched_, since inserted_ covers it, and
// while its insert is unreported it needs no update report either.
void ManagedObjectContext::objectDidChange(ManagedObject& object) {
    if (object.deleted_ || !object.registered_) return;
    if (object.inserted_ && object.pendingInsert_) {
        schedulePendingChanges();
        return;
    }
    auto shared = std::static_pointer_cast<ManagedObject>(object.shared_from_this());
    if (!object.touched_ && !object.inserted_) {
        object.touched_ = true;
        touched_.push_back(shared);
    }
    if (!object.pendingUpdate_) {
        object.pendingUpdate_ = true;
        pendingUpdated_.push_back(shared);
    }
    schedulePendingChanges();
}

// Posts at most one run at a time, so many edits in a row lead to one notification. In a context
// created off the main thread nothing is posted, and changes wait for a call of
// processPendingChanges, such as the one in save.
void ManagedObjectContext::schedulePendingChanges() {
    if (pendingScheduled_ || !onMainThread_) return;
    pendingScheduled_ = true;
    // A weak pointer, so that a queued run does not keep the context alive.
    std::weak_ptr<ManagedObjectContext> weak = weak_from_this();
    core::RunLoop::main().post([weak] {
        if (auto context = weak.lock()) context->processPendingChanges();
    });
}

void ManagedObjectContext::processPendingChanges() {
    checkThread();
    pendingScheduled_ = false;
    if (pendingInserted_.empty() && pendingUpdated_.empty() && pendingDeleted_.empty()) return;
    // The lists are taken over and the flags cleared before posting, so changes made by an
    // observer go into fresh lists and a later notification.
    auto inserted = std::move(pendingInserted_);
    auto updated = std::move(pendingUpdated_);
    auto deleted = std::move(pendingDeleted_);
    pendingInserted_.clear();
    pendingUpdated_.clear();
    pendingDeleted_.clear();
    for (const auto& object : inserted) object->pendingInsert_ = false;
    for (const auto& object : updated) object->pendingUpdate_ = false;
    // rollback marks unsaved inserts as deleted but leaves them in pendingUpdated_. They are
    // dropped here so that they are not reported as updated.
    std::erase_if(updated, [](const auto& object) { return object->deleted_; });
    postChanges(std::move(inserted), std::move(updated), std::move(deleted));
}

void ManagedObjectContext::postChanges(std::vector<std::shared_ptr<ManagedObject>> inserted,
                                       std::vector<std::shared_ptr<ManagedObject>> updated,
                                       std::vector<std::shared_ptr<ManagedObject>> deleted) {
    // Three empty lists post nothing. Otherwise all three keys are set, so an observer may meet an
    // empty array but not a missing key.
    if (inserted.empty() && updated.empty() && deleted.empty()) return;
    core::Value::Dictionary info;
    info[kInsertedObjectsKey] = objectArray(inserted);
    info[kUpdatedObjectsKey] = objectArray(updated);
    info[kDeletedObjectsKey] = objectArray(deleted);
    core::NotificationCenter::defaultCenter().post(kObjectsDidChangeNotification, this, std::move(info));
}

bool ManagedObjectContext::hasChanges() const {
    checkThread();
    if (!inserted_.empty() || !deleted_.empty()) return true;
    // touched_ can hold objects that went back to their saved values: an attribute changed from 5
    // to 6 and back to 5 leaves the object listed, but isUpdated compares the snapshots and
    // answers false.
    return std::any_of(touched_.begin(), touched_.end(), [](const auto& object) { return object->isUpdated(); });
}

std::vector<std::shared_ptr<ManagedObject>> ManagedObjectContext::insertedObjects() const {
    checkThread();
    return inserted_;
}

std::vector<std::shared_ptr<ManagedObject>> ManagedObjectContext::updatedObjects() const {
    checkThread();
    std::vector<std::shared_ptr<ManagedObject>> updated;
    for (const auto& object : touched_)
        if (object->isUpdated()) updated.push_back(object);
    return updated;
}

std::vector<std::shared_ptr<ManagedObject>> ManagedObjectContext::deletedObjects() const {
    checkThread();
    return deleted_;
}

std::vector<std::shared_ptr<ManagedObject>> ManagedObjectContext::registeredObjects() const {
    checkThread();
    std::vector<std::shared_ptr<ManagedObject>> all;
    for (const auto& [root, objects] : objects_)
        for (const auto& [key, object] : objects) all.push_back(object);
    return all;
}

// Checks what the next save would write and answers the first problem found, or nullopt. Inserted
// and updated objects need their mandatory attributes and to-one relationships; an empty to-many
// passes. Deleted objects are checked only against Deny rules.
std::optional<core::Error> ManagedObjectContext::validateForSave() const {
    auto check = [](const ManagedObject& object) -> std::optional<core::Error> {
        const EntityDescription& entity = *object.entity_;
        for (size_t i = 0; i < entity.attributes().size(); ++i) {
            const auto& attribute = entity.attributes()[i];
            if (!attribute.optional && !attribute.transient && object.current_.attributes[i].isNull())
                return StoreError::make(StoreError::kValidationMissingMandatoryProperty, attribute.name + " is a required value.",
                                        entity.name() + "." + attribute.name);
        }
        for (size_t i = 0; i < entity.relationships().size(); ++i) {
            const auto& relationship = entity.relationships()[i];
            if (!relationship.optional && !relationship.toMany && object.current_.toOne[i] == 0)
                return StoreError::make(StoreError::kValidationMissingMandatoryProperty, relationship.name + " is a required value.",
                                        entity.name() + "." + relationship.name);
        }
        return std::nullopt;
    };
    for (const auto& object : inserted_)
        if (auto error = check(*object)) return error;
    for (const auto& object : touched_)
        if (object->isUpdated())
            if (auto error = check(*object)) return error;
    for (const auto& object : deleted_) {
        const EntityDescription& entity = *object->entity_;
        for (size_t i = 0; i < entity.relationships().size(); ++i) {
            const auto& relationship = entity.relationships()[i];
            if (relationship.deleteRule != DeleteRule::Deny) continue;
            // A Deny relationship blocks only while it reaches an object that is not being
            // deleted. With members 3 and 5, deleting the owner and 3 is still blocked by 5;
            // deleting all of them in one save passes.
            bool blocked = false;
            if (relationship.toMany) {
                for (const auto& member : object->objectsForKey(relationship.name)) blocked = blocked || !member->deleted_;
            } else if (auto target = object->objectForKey(relationship.name)) {
                blocked = !target->deleted_;
            }
            if (blocked)
                return StoreError::make(StoreError::kValidationRelationshipDeniedDelete,
                                        "The " + entity.name() + " cannot be deleted while its " + relationship.name + " has objects.",
                                        entity.name() + "." + relationship.name);
        }
    }
    return std::nullopt;
}

// Writes all changes in one coordinator call, then makes the current values the committed ones and
// posts the did-save notification. With nothing to save it succeeds without calling the store.
core::Result<void> ManagedObjectContext::save() {
    checkThread();
    // Observers may change objects in answer to this notification, so the change lists are read
    // only afterwards.
    processPendingChanges();
    if (!hasChanges()) return {};
    if (!coordinator_)
        return StoreError::make(StoreError::kPersistentStoreSave, "The changes could not be saved.", "the context has no store");
    if (auto invalid = validateForSave()) return std::move(*invalid);
    // Collected before the store call and kept for the notification: once committed_ equals
    // current_, isUpdated would answer false.
    auto updated = updatedObjects();
    auto saved = std::make_shared<SaveChanges>();
    saved->storeIdentifier = coordinator_->storeIdentifier();
    saved->model = model_;
    std::vector<PersistentStoreCoordinator::Change> changes;
    changes.reserve(inserted_.size() + updated.size() + deleted_.size());
    using Kind = PersistentStoreCoordinator::Change::Kind;
    for (const auto& object : inserted_) {
        // The change entries point into the live snapshots, which must stay in place until the
        // coordinator returns. The SaveChanges entries copy the values, because other contexts may
        // merge them later.
        changes.push_back({Kind::Insert, object->entity_, object->primaryKey_, &object->current_, nullptr});
        saved->inserted.push_back({object->entity_, object->primaryKey_, object->current_});
    }
    for (const auto& object : updated) {
        changes.push_back({Kind::Update, object->entity_, object->primaryKey_, &object->current_, &object->committed_});
        saved->updated.push_back({object->entity_, object->primaryKey_, object->current_});
    }
    for (const auto& object : deleted_) {
        changes.push_back({Kind::Delete, object->entity_, object->primaryKey_, nullptr, nullptr});
        saved->deleted.push_back({object->entity_, object->primaryKey_, {}});
    }
    // A failed save returns here with lists, flags and snapshots untouched, so the changes can be
    // saved again or rolled back.
    SOLVRA_TRY(coordinator_->save(changes));

    for (const auto& object : inserted_) {
        object->committed_ = object->current_;
        object->inserted_ = false;
    }
    for (const auto& object : touched_) {
        object->committed_ = object->current_;
        object->touched_ = false;
    }
    for (const auto& object : deleted_) {
        unregisterObject(*object);
        object->registered_ = false;
    }
    // The lists are emptied before the notification goes out, so an observer that asks finds no
    // changes from before the save. The standard does not promise that a moved-from vector is
    // empty, hence the clear calls.
    auto inserted = std::move(inserted_);
    auto deleted = std::move(deleted_);
    inserted_.clear();
    deleted_.clear();
    touched_.clear();

    core::Value::Dictionary info;
    info[kInsertedObjectsKey] = objectArray(inserted);
    info[kUpdatedObjectsKey] = objectArray(updated);
    info[kDeletedObjectsKey] = objectArray(deleted);
    info[kSavedChangesKey] = core::Value(std::static_pointer_cast<core::Object>(saved));
    core::NotificationCenter::defaultCenter().post(kDidSaveNotification, this, std::move(info));
    return {};
}

// Goes back to the last committed values in memory, without reading the store. Undone inserts
// leave the context, and the pending lists are adjusted so that the next notification takes back
// what observers were already told.
void ManagedObjectContext::rollback() {
    checkThread();
    for (const auto& object : inserted_) {
        unregisterObject(*object);
        object->registered_ = false;
        object->inserted_ = false;
        object->deleted_ = true;
        if (object->pendingInsert_) removeFrom(pendingInserted_, object.get());
        else pendingDeleted_.push_back(object);
        object->pendingInsert_ = false;
    }
    for (const auto& object : deleted_) {
        object->deleted_ = false;
        object->current_ = object->committed_;
        // If the deletion is still unreported, taking it off the list is enough. If observers have
        // heard of it, the object is reported as inserted so that they can add it again.
        if (!removeFrom(pendingDeleted_, object.get())) {
            object->pendingInsert_ = true;
            pendingInserted_.push_back(object);
        }
    }
    for (const auto& object : touched_) {
        object->touched_ = false;
        // Objects restored by the loop above already equal committed_ and are skipped, so they are
        // not reported as updated as well.
        if (object->current_ == object->committed_ || object->deleted_) continue;
        object->current_ = object->committed_;
        if (!object->pendingUpdate_) {
            object->pendingUpdate_ = true;
            pendingUpdated_.push_back(object);
        }
    }
    inserted_.clear();
    deleted_.clear();
    touched_.clear();
    schedulePendingChanges();
}

// Forgets all objects and unsaved changes without a notification. Objects held elsewhere stay
// alive but lose their context. A run that is already queued finds the pending lists empty and
// posts nothing.
void ManagedObjectContext::reset() {
    checkThread();
    for (auto& [root, objects] : objects_)
        for (auto& [key, object] : objects) {
            object->registered_ = false;
            object->context_.reset();
        }
    objects_.clear();
    inserted_.clear();
    deleted_.clear();
    touched_.clear();
    pendingInserted_.clear();
    pendingUpdated_.clear();
    pendingDeleted_.clear();
}

std::shared_ptr<ManagedObject> ManagedObjectContext::objectWithID(const ObjectID& id) {
    checkThread();
    if (!coordinator_ || !id.isValid() || id.isTemporaryID() || id.storeIdentifier() != coordinator_->storeIdentifier())
        return nullptr;
    const EntityDescription* entity = model_->entity(id.entityName());
    if (!entity) return nullptr;
    auto object = resolve(*entity, id.primaryKey());
    // Keys are looked up per root entity, so the key may belong to a sibling entity under the same
    // root. Such an object is not answered for this ID.
    return object && object->entity_->isKindOf(*entity) ? object : nullptr;
}

std::shared_ptr<ManagedObject> ManagedObjectContext::objectWithURI(const std::string& uri) {
    auto parts = ObjectID::parseURI(uri);
    if (!parts || !model_) return nullptr;
    const EntityDescription* entity = model_->entity(parts->entityName);
    if (!entity) return nullptr;
    return objectWithID(ObjectID::permanent(parts->storeIdentifier, entity->name(), entity->root().name(), parts->primaryKey));
}

// Reads the object's row again. Without mergeChanges unsaved edits are overwritten; with it they
// stay in current_ while committed_ moves to the stored values. A failed read or missing row
// leaves the object as it is.
void ManagedObjectContext::refreshObject(const std::shared_ptr<ManagedObject>& object, bool mergeChanges) {
    checkThread();
    if (!object || !object->registered_ || object->inserted_ || !coordinator_) return;
    auto fetched = coordinator_->fetchRow(object->entity_->root(), object->primaryKey_);
    if (!fetched || !*fetched) return;
    auto& row = **fetched;
    ObjectSnapshot& current = object->current_;
    ObjectSnapshot& committed = object->committed_;
    for (size_t i = 0; i < current.attributes.size(); ++i) {
        // With mergeChanges, committed 1, current 2 and stored 3 give current 2 over committed 3,
        // still an unsaved change. An unedited value at 1 becomes 3 in both.
        bool local = mergeChanges && !(current.attributes[i] == committed.attributes[i]);
        if (!local) current.attributes[i] = row.values.attributes[i];
        committed.attributes[i] = row.values.attributes[i];
    }
    for (size_t i = 0; i < current.toOne.size(); ++i) {
        bool local = mergeChanges && (current.toOne[i] != committed.toOne[i] || current.toMany[i] != committed.toMany[i]);
        if (!local) {
            current.toOne[i] = row.values.toOne[i];
            // nullopt means not loaded, which lets loadToMany read the members afresh.
            current.toMany[i] = std::nullopt;
        }
        committed.toOne[i] = row.values.toOne[i];
        committed.toMany[i] = std::nullopt;
        if (local && current.toMany[i]) committed.toMany[i] = coordinator_->fetchToMany(*object->entity_, i, object->primaryKey_).take();
    }
}

// Fills a to-many list that is not loaded: first the stored members, then corrections from
// registered objects on the inverse side. Example: the store has 4 and 7, but in memory 7 now
// points elsewhere and 9 points here. committed_ gets 4 and 7, current_ gets 4 and 9.
void ManagedObjectContext::loadToMany(ManagedObject& object, size_t index) {
    if (object.current_.toMany[index]) return;
    std::vector<std::int64_t> keys;
    if (coordinator_ && !object.inserted_) {
        if (auto stored = coordinator_->fetchToMany(*object.entity_, index, object.primaryKey_)) keys = std::move(stored).value();
        else core::Log::error("store: a relationship could not be read: " + stored.error().description());
    }
    // Taken before the corrections below, so that they show up as a difference from the stored
    // state.
    object.committed_.toMany[index] = keys;
    // Unsaved changes on the other side of the relationship count as well.
    const auto& relationship = object.entity_->relationships()[index];
    const EntityDescription& destination = *object.entity_->destination(index);
    if (!relationship.inverseName.empty()) {
        auto table = objects_.find(&destination.root());
        if (table != objects_.end()) {
            for (const auto& [key, other] : table->second) {
                if (!other->entity_->isKindOf(destination)) continue;
                auto inverse = other->entity_->relationshipIndex(relationship.inverseName);
                if (!inverse) continue;
                bool member;
                if (!other->entity_->relationships()[*inverse].toMany) {
                    member = other->current_.toOne[*inverse] == object.primaryKey_;
                } else if (other->current_.toMany[*inverse]) {
                    const auto& list = *other->current_.toMany[*inverse];
                    member = std::find(list.begin(), list.end(), object.primaryKey_) != list.end();
                } else {
                    // An inverse list that is not loaded holds no unsaved changes, so the stored
                    // keys stand for that object.
                    continue;
                }
                auto found = std::find(keys.begin(), keys.end(), key);
                if (member && found == keys.end()) keys.push_back(key);
                if (!member && found != keys.end()) keys.erase(found);
            }
        }
    }
    bool differs = keys != *object.committed_.toMany[index];
    object.current_.toMany[index] = std::move(keys);
    // Corrections make this object count as changed too, although the edit was made on the other
    // side.
    if (differs) objectDidChange(object);
}

// Removes a vanished object's key from all registered objects. Both snapshots are edited, so the
// removal does not look like an unsaved change. Keys are allocated per root entity, so an equal
// number under another root means a different record.
void ManagedObjectContext::forgetReferencesTo(const ManagedObject& gone) {
    const EntityDescription& root = gone.entity_->root();
    for (auto& [tableRoot, objects] : objects_)
        for (auto& [key, object] : objects) {
            const EntityDescription& entity = *object->entity_;
            for (size_t i = 0; i < entity.relationships().size(); ++i) {
                if (&entity.destination(i)->root() != &root) continue;
                for (ObjectSnapshot* snapshot : {&object->current_, &object->committed_}) {
                    if (snapshot->toOne[i] == gone.primaryKey_) snapshot->toOne[i] = 0;
                    if (snapshot->toMany[i]) std::erase(*snapshot->toMany[i], gone.primaryKey_);
                }
            }
        }
}

// Applies another context's save to this one. The values come from the SaveChanges in the
// notification, not from the store. A notification without one, or from another store or model
// version, is ignored.
void ManagedObjectContext::mergeChangesFromContextDidSaveNotification(const core::Notification& notification) {
    checkThread();
    auto found = notification.userInfo.find(kSavedChangesKey);
    if (found == notification.userInfo.end() || !coordinator_) return;
    auto saved = std::dynamic_pointer_cast<const SaveChanges>(found->second.asObject());
    if (!saved || saved->storeIdentifier != coordinator_->storeIdentifier() || !saved->model ||
        saved->model->versionHash() != model_->versionHash())
        return;
    // This context's own changes are reported first, so the notification at the end tells only of
    // the merge.
    processPendingChanges();
    std::vector<std::shared_ptr<ManagedObject>> inserted, updated, deleted;
    bool inMemoryWins = mergePolicy_ == MergePolicy::InMemoryWinsByProperty;

    auto take = [&](const SaveChanges::Entry& entry, bool wasInserted) {
        // The entry's description may come from another model instance, while objects_ is keyed by
        // this model's addresses, so the entity is looked up again by name.
        const EntityDescription* entity = model_->entity(entry.entity->name());
        if (!entity) return;
        auto object = registered(entity->root(), entry.primaryKey);
        if (!object) {
            object = makeObject(*entity, entry.primaryKey);
            object->current_ = entry.values;
            object->committed_ = entry.values;
            registerObject(object);
            object->awakeFromFetch();
            (wasInserted ? inserted : updated).push_back(object);
            return;
        }
        if (object->deleted_ || object->inserted_) return;
        ObjectSnapshot& current = object->current_;
        ObjectSnapshot& committed = object->committed_;
        const ObjectSnapshot& incoming = entry.values;
        for (size_t i = 0; i < current.attributes.size(); ++i) {
            if (entity->attributes()[i].transient) continue;
            // With committed 1, current 2 and incoming 3, InMemoryWinsByProperty leaves current 2
            // over committed 3, still to be saved; otherwise both become 3. An unedited value
            // takes the incoming one in either case.
            bool local = !(current.attributes[i] == committed.attributes[i]);
            if (!(local && inMemoryWins)) current.attributes[i] = incoming.attributes[i];
            committed.attributes[i] = incoming.attributes[i];
        }
        for (size_t i = 0; i < current.toOne.size(); ++i) {
            if (!entity->relationships()[i].toMany) {
                bool local = current.toOne[i] != committed.toOne[i];
                if (!(local && inMemoryWins)) current.toOne[i] = incoming.toOne[i];
                committed.toOne[i] = incoming.toOne[i];
                continue;
            }
            bool local = current.toMany[i] != committed.toMany[i];
            // A list that was sent along is merged like an attribute. Without one, an unedited
            // list is dropped to be loaded again on demand, and an edited one keeps both its
            // snapshots.
            if (incoming.toMany[i]) {
                if (!(local && inMemoryWins)) current.toMany[i] = incoming.toMany[i];
                committed.toMany[i] = incoming.toMany[i];
            } else if (!local) {
                current.toMany[i] = std::nullopt;
                committed.toMany[i] = std::nullopt;
            }
        }
        updated.push_back(object);
    };
    for (const auto& entry : saved->inserted) take(entry, true);
    for (const auto& entry : saved->updated) take(entry, false);
    // A deletion made elsewhere wins over local edits whatever the merge policy. The object also
    // leaves deleted_ and touched_, so the next save here does not write it.
    for (const auto& entry : saved->deleted) {
        const EntityDescription* entity = model_->entity(entry.entity->name());
        if (!entity) continue;
        auto object = registered(entity->root(), entry.primaryKey);
        if (!object) continue;
        forgetReferencesTo(*object);
        unregisterObject(*object);
        object->registered_ = false;
        object->deleted_ = true;
        removeFrom(deleted_, object.get());
        removeFrom(touched_, object.get());
        object->touched_ = false;
        deleted.push_back(object);
    }
    postChanges(std::move(inserted), std::move(updated), std::move(deleted));
}

core::Result<std::vector<std::shared_ptr<ManagedObject>>> ManagedObjectContext::executeFetchRequest(const FetchRequest& request) {
    checkThread();
    return fetch(request, true);
}

// Runs the whole fetch, so it builds the objects and obeys fetchLimit: with a limit of 10 and 25
// matches the answer is 10.
core::Result<size_t> ManagedObjectContext::countForFetchRequest(const FetchRequest& request) {
    checkThread();
    SOLVRA_TRY_ASSIGN(auto objects, fetch(request, true));
    return objects.size();
}

// Takes one of two paths. With no pending changes to consider, the store filters, orders and
// limits as far as the SQL allows. Otherwise the store supplies the unchanged records, inserted
// and edited objects are added from memory, and sorting and limiting happen here.
core::Result<std::vector<std::shared_ptr<ManagedObject>>> ManagedObjectContext::fetch(const FetchRequest& request,
                                                                                      bool applyLimit) {
    if (!coordinator_) return StoreError::make(StoreError::kCoreData, "The fetch could not be run.", "the context has no store");
    const EntityDescription* entity = model_->entity(request.entityName);
    if (!entity)
        return StoreError::make(StoreError::kCoreData, "The fetch could not be run.", "no entity named " + request.entityName);
    PredicateSqlTranslator translator(coordinator_->schema(), coordinator_->storeIdentifier());
    PredicateSqlTranslator::Result sql;
    if (request.predicate) sql = translator.translate(*request.predicate, *entity);
    if (sql.error) return std::move(*sql.error);
    auto order = translator.orderBy(request.sortDescriptors, *entity);
    size_t limit = applyLimit ? request.fetchLimit : 0;
    auto matches = [&request](const std::shared_ptr<ManagedObject>& object) {
        return !request.predicate || request.predicate->evaluate(object);
    };
    auto changed = [](const ManagedObject& object) { return object.inserted_ || (object.touched_ && object.isUpdated()); };
    // A registered object keeps its values: its row's are not read again.
    auto known = [this](const EntityDescription& rowEntity, std::int64_t key) {
        return registered(rowEntity.root(), key) != nullptr;
    };

    std::vector<std::shared_ptr<ManagedObject>> result;
    bool pending = request.includesPendingChanges && hasChanges();
    if (!pending) {
        // The store may apply the limit only if it also does all the filtering and ordering. With
        // a limit of 10 and inexact SQL, it could return 10 rows of which the predicate drops 3,
        // leaving 7 although more records match.
        size_t sqlLimit = sql.exact && order ? limit : 0;
        SOLVRA_TRY_ASSIGN(auto rows, coordinator_->fetchRows(*entity, sql.where, sql.bindings, order.value_or(""), sqlLimit, known));
        result.reserve(rows.size());
        for (auto& row : rows) {
            auto object = materialize(std::move(row));
            if (sql.exact || matches(object)) result.push_back(std::move(object));
        }
        if (!order) SortDescriptor::sort(result, request.sortDescriptors);
    } else {
        // If the SQL is not self-contained, the entity's rows are read without a condition and the
        // predicate runs in memory, where it sees unsaved values.
        bool trustSql = sql.selfContained;
        std::vector<core::Value> none;
        SOLVRA_TRY_ASSIGN(auto rows, coordinator_->fetchRows(*entity, trustSql ? sql.where : std::string(),
                                                             trustSql ? sql.bindings : none, {}, 0, known));
        for (auto& row : rows) {
            auto object = materialize(std::move(row));
            // The store's answer is out of date for these. Deleted objects are left out, and
            // inserted or edited ones are judged below by their values in memory.
            if (object->deleted_ || changed(*object)) continue;
            if ((trustSql && sql.exact) || matches(object)) result.push_back(std::move(object));
        }
        auto candidate = [&](const std::shared_ptr<ManagedObject>& object) {
            // The change lists mix objects of different entities, so the entity is tested before
            // the predicate runs.
            return !object->deleted_ && object->registered_ && object->entity_->isKindOf(*entity) && matches(object);
        };
        for (const auto& object : inserted_)
            if (candidate(object)) result.push_back(object);
        // The cheap checks first: telling a changed object means comparing all its values.
        for (const auto& object : touched_)
            if (candidate(object) && changed(*object)) result.push_back(object);
        // Stored and in-memory objects were appended separately, so the order is made here, and
        // the limit can be applied only after it. A limit of 0 means no limit.
        SortDescriptor::sort(result, request.sortDescriptors);
    }
    if (limit > 0 && result.size() > limit) result.resize(limit);
    return result;
}

}  // namespace store
