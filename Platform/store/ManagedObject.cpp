/*
 * Reads and writes an object's attributes and relationships by key, as its entity describes them.
 * State is kept twice: current_ takes the edits, and committed_ is what changedKeys compares it
 * with. Relationships are stored as primary keys and turned into objects through the context, so
 * they need a live one, while attributes do not. The public relationship setters check their
 * arguments and update both sides; the Primitive methods they call write one side and report the
 * change to the context.
 */
#include "store/ManagedObject.h"

#include <algorithm>

#include "core/Assert.h"
#include "store/ColumnCodec.h"
#include "store/Expression.h"
#include "store/ManagedObjectClassRegistry.h"
#include "store/ManagedObjectContext.h"

namespace store {

// Makes an object that has its defaults and a temporary ID but no context. Returns null when there
// is no model or the entity is unknown.
std::shared_ptr<ManagedObject> ManagedObject::createUnattached(std::shared_ptr<const ManagedObjectModel> model,
                                                               const std::string& entityName) {
    const EntityDescription* entity = model ? model->entity(entityName) : nullptr;
    SOLVRA_ASSERT(entity, "no entity named " + entityName);
    if (!entity) return nullptr;
    auto object = ManagedObjectClassRegistry::create(entity->className());
    // entity_ is a plain pointer taken from the model, so the object holds on to the model to keep
    // it valid.
    object->model_ = std::move(model);
    object->entity_ = entity;
    object->objectID_ = ObjectID::temporary(entity->name());
    for (const auto& attribute : entity->attributes()) object->current_.attributes.push_back(attribute.defaultValue);
    // Each relationship gets a slot in both toOne and toMany, so one index serves entity and state
    // alike; only the slot that suits its kind is used. 0 means no object.
    object->current_.toOne.assign(entity->relationships().size(), 0);
    // An empty list, unlike an unset one, counts as loaded, so loadedToMany does not ask the
    // context for a new object's members.
    object->current_.toMany.assign(entity->relationships().size(), std::vector<std::int64_t>());
    // Both copies start equal, so default values do not show up as changes.
    object->committed_ = object->current_;
    return object;
}

std::string ManagedObject::className() const { return entity_ ? entity_->className() : "ManagedObject"; }

std::string ManagedObject::description() const {
    return "<" + className() + " " + objectID_.uriRepresentation() + (deleted_ ? " deleted" : "") + ">";
}

// Lists attributes first, then relationships, each in the entity's order. Setting a value back to
// the committed one takes its key off the list again.
std::vector<std::string> ManagedObject::changedKeys() const {
    std::vector<std::string> keys;
    if (!entity_) return keys;
    for (size_t i = 0; i < current_.attributes.size(); ++i)
        if (!(current_.attributes[i] == committed_.attributes[i])) keys.push_back(entity_->attributes()[i].name);
    // Lists are compared in order: removing 1 from {1, 2} and adding it again gives {2, 1}, which
    // counts as changed. So does a list that is loaded in only one of the two copies.
    for (size_t i = 0; i < current_.toOne.size(); ++i)
        if (current_.toOne[i] != committed_.toOne[i] || current_.toMany[i] != committed_.toMany[i])
            keys.push_back(entity_->relationships()[i].name);
    return keys;
}

// Relationships are read as objects through valueForKey; a to-one that was cleared appears with a
// null value.
core::Value::Dictionary ManagedObject::changedValues() const {
    core::Value::Dictionary values;
    for (const auto& key : changedKeys()) values[key] = valueForKey(key);
    return values;
}

// The common way to the context for relationship access, which adds the thread check. Gives null
// once the context is gone, so callers must test the result.
std::shared_ptr<ManagedObjectContext> ManagedObject::contextForRelationships() const {
    auto context = context_.lock();
    if (context) context->checkThread();
    return context;
}

// An unknown key gives null without an assertion, unlike setValueForKey. Attributes are looked up
// first and returned without touching the context.
core::Value ManagedObject::valueForKey(const std::string& key) const {
    if (!entity_) return {};
    if (auto index = entity_->attributeIndex(key)) return current_.attributes[*index];
    auto index = entity_->relationshipIndex(key);
    if (!index) return {};
    if (entity_->relationships()[*index].toMany) {
        core::Value::Array objects;
        for (const auto& object : objectsForKey(key)) objects.emplace_back(std::static_pointer_cast<core::Object>(object));
        return objects;
    }
    auto object = objectForKey(key);
    if (!object) return {};
    return core::Value(std::static_pointer_cast<core::Object>(object));
}

core::Value ManagedObject::valueForKeyPath(const std::string& keyPath) const {
    std::vector<std::string> components;
    size_t start = 0;
    // Cuts the path at each dot and leaves the last piece for the line after the loop, so
    // customer.name gives customer and name.
    for (size_t dot; (dot = keyPath.find('.', start)) != std::string::npos; start = dot + 1)
        components.push_back(keyPath.substr(start, dot - start));
    components.push_back(keyPath.substr(start));
    // A single key needs no Expression. SELF alone does, because valueForKey would look for an
    // attribute or relationship of that name.
    if (components.size() == 1 && components[0] != "SELF") return valueForKey(components[0]);
    // A Value holds a non-const object, so const is cast away here. shared_from_this requires that
    // a shared_ptr already owns the object.
    auto self = std::const_pointer_cast<ManagedObject>(std::static_pointer_cast<const ManagedObject>(shared_from_this()));
    return Expression::valueForComponents(core::Value(std::static_pointer_cast<core::Object>(self)), components, 0);
}

// Finds out from the entity which kind of key this is and passes the value to the matching setter.
// False means no entity, an unknown key or an attribute value that does not suit; for a
// relationship, true says only that the key exists, as its setter can still turn an object down.
bool ManagedObject::setValueForKey(const std::string& key, const core::Value& value) {
    SOLVRA_ASSERT(entity_, "the object has no entity");
    if (!entity_) return false;
    if (auto index = entity_->attributeIndex(key)) {
        // The value is brought into the attribute's type before it is stored, so current_ holds
        // what normalized returns rather than what the caller passed.
        auto normalized = ColumnCodec::normalized(value, entity_->attributes()[*index].type);
        SOLVRA_ASSERT(normalized, "the value " + value.description() + " does not suit " + entity_->name() + "." + key);
        if (!normalized) return false;
        setAttribute(*index, std::move(*normalized));
        return true;
    }
    auto index = entity_->relationshipIndex(key);
    SOLVRA_ASSERT(index, "the entity " + entity_->name() + " has no key " + key);
    if (!index) return false;
    if (entity_->relationships()[*index].toMany) {
        // Null leaves this list empty, which clears the relationship. Elements that are not
        // managed objects are left out.
        std::vector<std::shared_ptr<ManagedObject>> objects;
        if (const auto* array = value.asArray())
            for (const auto& element : *array)
                if (auto object = std::dynamic_pointer_cast<ManagedObject>(element.asObject())) objects.push_back(object);
        SOLVRA_ASSERT(value.isNull() || value.asArray(), "a to-many relationship takes an array of objects");
        setObjectsForKey(key, objects);
        return true;
    }
    auto object = std::dynamic_pointer_cast<ManagedObject>(value.asObject());
    SOLVRA_ASSERT(value.isNull() || object, "a to-one relationship takes an object or null");
    setObjectForKey(key, object);
    return true;
}

void ManagedObject::setAttribute(size_t index, core::Value value) {
    // Setting the same value again does not mark the object as changed. The kind is compared as
    // well, so an equal value of another kind is still stored.
    if (current_.attributes[index] == value && current_.attributes[index].kind() == value.kind()) return;
    current_.attributes[index] = std::move(value);
    didChange();
}

// Without a context the edit stays in current_ and nobody is told.
void ManagedObject::didChange() {
    if (auto context = context_.lock()) context->objectDidChange(*this);
}

// Also fails when the relationship exists but is of the other kind. Callers must compare the
// result with the largest size_t, which stands for not found, before they index with it.
size_t ManagedObject::relationshipIndexOrAssert(const std::string& key, bool toMany) const {
    size_t index = static_cast<size_t>(-1);
    if (entity_)
        if (auto found = entity_->relationshipIndex(key); found && entity_->relationships()[*found].toMany == toMany) index = *found;
    SOLVRA_ASSERT(index != static_cast<size_t>(-1), std::string("no ") + (toMany ? "to-many" : "to-one") + " relationship named " + key);
    return index;
}

// An unset list has not been loaded yet; the context fills it on first use. That leaves the
// object's meaning unchanged, hence the const_cast. Without a context an unset list reads as
// empty. The reference points into current_, so do not keep it across changes to the list.
const std::vector<std::int64_t>& ManagedObject::loadedToMany(size_t index) const {
    if (!current_.toMany[index]) {
        if (auto context = contextForRelationships()) context->loadToMany(const_cast<ManagedObject&>(*this), index);
    }
    static const std::vector<std::int64_t> none;
    return current_.toMany[index] ? *current_.toMany[index] : none;
}

std::shared_ptr<ManagedObject> ManagedObject::objectForKey(const std::string& key) const {
    size_t index = relationshipIndexOrAssert(key, false);
    if (index == static_cast<size_t>(-1) || !current_.toOne[index]) return nullptr;
    auto context = contextForRelationships();
    if (!context) return nullptr;
    return context->resolve(*entity_->destination(index), current_.toOne[index]);
}

std::vector<std::shared_ptr<ManagedObject>> ManagedObject::objectsForKey(const std::string& key) const {
    std::vector<std::shared_ptr<ManagedObject>> objects;
    size_t index = relationshipIndexOrAssert(key, true);
    if (index == static_cast<size_t>(-1)) return objects;
    auto context = contextForRelationships();
    if (!context) return objects;
    // A copy rather than the reference, so the loop does not depend on the list staying as it is
    // while resolve runs.
    const auto keys = loadedToMany(index);
    objects.reserve(keys.size());
    // Keys that resolve to no object are skipped, so the result can be shorter than the list.
    for (auto member : keys)
        if (auto object = context->resolve(*entity_->destination(index), member)) objects.push_back(std::move(object));
    return objects;
}

// Looks for the primary key in the list, so no member has to be resolved.
bool ManagedObject::containsObjectForKey(const std::string& key, const std::shared_ptr<ManagedObject>& object) const {
    size_t index = relationshipIndexOrAssert(key, true);
    if (index == static_cast<size_t>(-1) || !object) return false;
    const auto& keys = loadedToMany(index);
    return std::find(keys.begin(), keys.end(), object->primaryKey_) != keys.end();
}

// Writes this side only; the caller must bring the inverse into step. Key 0 clears the
// relationship.
void ManagedObject::setToOnePrimitive(size_t index, std::int64_t key) {
    if (current_.toOne[index] == key) return;
    current_.toOne[index] = key;
    didChange();
}

void ManagedObject::addToManyPrimitive(size_t index, std::int64_t key) {
    // Called for its effect: it fills the optional that the next line dereferences. A list that is
    // not loaded yet therefore needs a live context here.
    loadedToMany(index);
    auto& keys = *current_.toMany[index];
    // Each key is kept once, and a repeated add reports no change.
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    keys.push_back(key);
    didChange();
}

void ManagedObject::removeToManyPrimitive(size_t index, std::int64_t key) {
    loadedToMany(index);
    auto& keys = *current_.toMany[index];
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) return;
    keys.erase(it);
    didChange();
}

namespace {

// Two objects without a context do not count as sharing one, so objects must be in a context
// before they can be related.
bool sameContext(const ManagedObject& a, const ManagedObject& b) {
    auto context = a.managedObjectContext();
    bool same = context && context == b.managedObjectContext();
    SOLVRA_ASSERT(same, "related objects must belong to the same context");
    return same;
}

}  // namespace

// Changes a to-one and its inverse together: the old target lets go, the new one takes this
// object, and the own key is written last. If object 5 moves from owner 1 to owner 2, the list of
// 1 loses 5, the list of 2 gains it, and then the key in 5 becomes 2. Null only detaches.
void ManagedObject::setObjectForKey(const std::string& key, const std::shared_ptr<ManagedObject>& object) {
    size_t index = relationshipIndexOrAssert(key, false);
    if (index == static_cast<size_t>(-1)) return;
    if (object && (!sameContext(*this, *object) || !object->entity().isKindOf(*entity_->destination(index)))) {
        SOLVRA_ASSERT(!object || object->entity().isKindOf(*entity_->destination(index)),
                      "the object is not a " + entity_->destination(index)->name());
        return;
    }
    auto context = contextForRelationships();
    if (!context) return;
    std::int64_t newKey = object ? object->primaryKey_ : 0;
    std::int64_t oldKey = current_.toOne[index];
    // Without a change there is nothing to do on the other side either.
    if (newKey == oldKey) return;
    const auto& relationship = entity_->relationships()[index];
    if (!relationship.inverseName.empty()) {
        if (auto old = context->resolve(*entity_->destination(index), oldKey)) {
            // The index is used untested, so inverseName must name a relationship of the target's
            // entity.
            size_t inverse = *old->entity_->relationshipIndex(relationship.inverseName);
            if (old->entity_->relationships()[inverse].toMany) old->removeToManyPrimitive(inverse, primaryKey_);
            else old->setToOnePrimitive(inverse, 0);
        }
        if (object) {
            size_t inverse = *object->entity_->relationshipIndex(relationship.inverseName);
            if (object->entity_->relationships()[inverse].toMany) {
                object->addToManyPrimitive(inverse, primaryKey_);
            } else {
                // One-to-one: the object's previous partner lets go of it.
                if (auto previous = context->resolve(*entity_, object->current_.toOne[inverse]); previous && previous.get() != this)
                    previous->setToOnePrimitive(index, 0);
                // With pairs 1-10 and 2-11, setting 1 to 11 has by now cleared 10 and 2; this
                // points 11 back at 1, and the last line of the method points 1 at 11.
                object->setToOnePrimitive(inverse, primaryKey_);
            }
        }
    }
    setToOnePrimitive(index, newKey);
}

// Adds to a to-many and its inverse. If object 7 is in the list of owner 1 and is added to owner
// 2, it leaves the list of 1, its own key becomes 2 and the list of 2 gains 7. A null object or
// one from another context is ignored.
void ManagedObject::addObjectForKey(const std::string& key, const std::shared_ptr<ManagedObject>& object) {
    size_t index = relationshipIndexOrAssert(key, true);
    if (index == static_cast<size_t>(-1) || !object || !sameContext(*this, *object)) return;
    SOLVRA_ASSERT(object->entity().isKindOf(*entity_->destination(index)), "the object is not a " + entity_->destination(index)->name());
    if (!object->entity().isKindOf(*entity_->destination(index))) return;
    auto context = contextForRelationships();
    // Returns before the inverse is touched, so adding a member again changes neither side.
    if (containsObjectForKey(key, object)) return;
    const auto& relationship = entity_->relationships()[index];
    if (!relationship.inverseName.empty()) {
        size_t inverse = *object->entity_->relationshipIndex(relationship.inverseName);
        if (object->entity_->relationships()[inverse].toMany) {
            object->addToManyPrimitive(inverse, primaryKey_);
        } else {
            // The object leaves its previous owner.
            if (auto previous = context->resolve(*entity_, object->current_.toOne[inverse]); previous && previous.get() != this)
                previous->removeToManyPrimitive(index, object->primaryKey_);
            object->setToOnePrimitive(inverse, primaryKey_);
        }
    }
    addToManyPrimitive(index, object->primaryKey_);
}

// Undoes addObjectForKey on both sides; an object that is not a member is left alone.
void ManagedObject::removeObjectForKey(const std::string& key, const std::shared_ptr<ManagedObject>& object) {
    size_t index = relationshipIndexOrAssert(key, true);
    if (index == static_cast<size_t>(-1) || !object || !sameContext(*this, *object)) return;
    if (!containsObjectForKey(key, object)) return;
    const auto& relationship = entity_->relationships()[index];
    if (!relationship.inverseName.empty()) {
        size_t inverse = *object->entity_->relationshipIndex(relationship.inverseName);
        // A to-one inverse is cleared only while it still names this object, so a different owner
        // it points to is kept.
        if (object->entity_->relationships()[inverse].toMany) object->removeToManyPrimitive(inverse, primaryKey_);
        else if (object->current_.toOne[inverse] == primaryKey_) object->setToOnePrimitive(inverse, 0);
    }
    removeToManyPrimitive(index, object->primaryKey_);
}

// Applies only the differences, so members that stay keep their places and new ones go to the end:
// {1, 2, 3} set to {3, 4, 1} becomes {1, 3, 4}. Nulls and repeats in objects have no effect.
void ManagedObject::setObjectsForKey(const std::string& key, const std::vector<std::shared_ptr<ManagedObject>>& objects) {
    // objectsForKey returns its own list, so removing members does not disturb this loop.
    for (const auto& member : objectsForKey(key)) {
        bool kept = std::any_of(objects.begin(), objects.end(), [&](const auto& object) { return object.get() == member.get(); });
        if (!kept) removeObjectForKey(key, member);
    }
    for (const auto& object : objects) addObjectForKey(key, object);
}

// Gives nullopt for null, an unknown key or a value that is not a string. The text is copied
// because the pointer leads into the local value.
std::optional<std::string> ManagedObject::stringForKey(const std::string& key) const {
    auto value = valueForKey(key);
    if (const auto* text = value.asString()) return *text;
    return std::nullopt;
}

// Null, which an unknown key gives too, becomes nullopt before any conversion is tried; the bool,
// double and decimal getters work the same way.
std::optional<std::int64_t> ManagedObject::integerForKey(const std::string& key) const {
    auto value = valueForKey(key);
    if (value.isNull()) return std::nullopt;
    return value.asInt64();
}

std::optional<bool> ManagedObject::boolForKey(const std::string& key) const {
    auto value = valueForKey(key);
    if (value.isNull()) return std::nullopt;
    return value.asBool();
}

std::optional<double> ManagedObject::doubleForKey(const std::string& key) const {
    auto value = valueForKey(key);
    if (value.isNull()) return std::nullopt;
    return value.asDouble();
}

std::optional<core::Decimal> ManagedObject::decimalForKey(const std::string& key) const {
    auto value = valueForKey(key);
    if (value.isNull()) return std::nullopt;
    return value.asDecimal();
}

std::optional<core::Date> ManagedObject::dateForKey(const std::string& key) const { return valueForKey(key).asDate(); }

// Like stringForKey, copies the data out of the local value and gives nullopt for other kinds.
std::optional<core::Data> ManagedObject::dataForKey(const std::string& key) const {
    auto value = valueForKey(key);
    if (const auto* data = value.asData()) return *data;
    return std::nullopt;
}

}  // namespace store
