#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Value.h"
#include "store/EntityDescription.h"
#include "store/ManagedObjectModel.h"
#include "store/ObjectID.h"
#include "store/ObjectSnapshot.h"

namespace store {

class ManagedObjectContext;

// A record of an entity. App entity classes derive from it, add typed accessors over the
// generic ones and register a factory with ManagedObjectClassRegistry under their class name.
// Objects live in one context and are used on that context's thread only. Relationship
// mutators keep the inverse relationship in step at once.
class ManagedObject : public core::Object {
public:
    ManagedObject() = default;
    ~ManagedObject() override = default;

    // An object of the entity that belongs to no context (a scratch record that is never
    // saved). It holds attributes only.
    static std::shared_ptr<ManagedObject> createUnattached(std::shared_ptr<const ManagedObjectModel> model,
                                                           const std::string& entityName);

    std::string className() const override;
    std::string description() const override;

    const EntityDescription& entity() const { return *entity_; }
    const ObjectID& objectID() const { return objectID_; }
    std::shared_ptr<ManagedObjectContext> managedObjectContext() const { return context_.lock(); }

    bool isInserted() const { return inserted_; }
    bool isUpdated() const { return registered_ && !inserted_ && !deleted_ && current_ != committed_; }
    bool isDeleted() const { return deleted_; }
    bool hasChanges() const { return inserted_ || deleted_ || current_ != committed_; }
    // Keys whose value differs from the last saved (or fetched) state.
    std::vector<std::string> changedKeys() const;
    core::Value::Dictionary changedValues() const;

    // Generic access. An attribute answers its value; a to-one relationship the object (or
    // null); a to-many relationship an array of objects. Unknown keys answer null.
    core::Value valueForKey(const std::string& key) const;
    core::Value valueForKeyPath(const std::string& keyPath) const;
    // Sets an attribute (the value must suit its type) or a relationship (an object, null,
    // or an array of objects). Answers false, with an assertion, for unknown keys and
    // unsuitable values.
    bool setValueForKey(const std::string& key, const core::Value& value);

    // Relationships.
    std::shared_ptr<ManagedObject> objectForKey(const std::string& key) const;
    std::vector<std::shared_ptr<ManagedObject>> objectsForKey(const std::string& key) const;
    void setObjectForKey(const std::string& key, const std::shared_ptr<ManagedObject>& object);
    void addObjectForKey(const std::string& key, const std::shared_ptr<ManagedObject>& object);
    void removeObjectForKey(const std::string& key, const std::shared_ptr<ManagedObject>& object);
    void setObjectsForKey(const std::string& key, const std::vector<std::shared_ptr<ManagedObject>>& objects);
    bool containsObjectForKey(const std::string& key, const std::shared_ptr<ManagedObject>& object) const;

    // Typed reads of attributes for entity classes: nullopt for null or another kind.
    std::optional<std::string> stringForKey(const std::string& key) const;
    std::optional<std::int64_t> integerForKey(const std::string& key) const;
    std::optional<bool> boolForKey(const std::string& key) const;
    std::optional<double> doubleForKey(const std::string& key) const;
    std::optional<core::Decimal> decimalForKey(const std::string& key) const;
    std::optional<core::Date> dateForKey(const std::string& key) const;
    std::optional<core::Data> dataForKey(const std::string& key) const;

protected:
    // Called once when the object is inserted into a context, and after it was read from the store.
    virtual void awakeFromInsert() {}
    virtual void awakeFromFetch() {}

private:
    friend class ManagedObjectContext;

    std::shared_ptr<ManagedObjectContext> contextForRelationships() const;
    size_t relationshipIndexOrAssert(const std::string& key, bool toMany) const;
    const std::vector<std::int64_t>& loadedToMany(size_t index) const;
    void setToOnePrimitive(size_t index, std::int64_t key);
    void addToManyPrimitive(size_t index, std::int64_t key);
    void removeToManyPrimitive(size_t index, std::int64_t key);
    void setAttribute(size_t index, core::Value value);
    void didChange();

    std::shared_ptr<const ManagedObjectModel> model_;
    const EntityDescription* entity_ = nullptr;
    ObjectID objectID_;
    std::int64_t primaryKey_ = 0;
    std::weak_ptr<ManagedObjectContext> context_;
    ObjectSnapshot current_;
    ObjectSnapshot committed_;
    bool registered_ = false;
    bool inserted_ = false;
    bool deleted_ = false;
    bool pendingUpdate_ = false;  // listed in the context's unreported updates
    bool touched_ = false;        // listed in the context's changed objects
    bool pendingInsert_ = false;  // listed in the context's unreported inserts
};

}  // namespace store
