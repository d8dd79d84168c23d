#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/AttributeDescription.h"
#include "store/RelationshipDescription.h"

namespace store {

// An entity of a model version. Its attribute and relationship lists hold the inherited
// properties first (in the parent's order), then its own; an object of the entity keeps its
// values at the same indices. The model owns every entity; the links between them
// (parent, sub-entities, destinations) are plain pointers into that model.
class EntityDescription {
public:
    EntityDescription(std::string name, std::string className, std::string parentName);

    const std::string& name() const { return name_; }
    const std::string& className() const { return className_; }
    const std::string& parentName() const { return parentName_; }
    bool isAbstract() const { return abstract_; }
    const std::string& renamingIdentifier() const { return renamingIdentifier_; }
    // The custom migration policy named for this entity in this model version (empty: inferred).
    const std::string& migrationPolicyName() const { return migrationPolicyName_; }

    const EntityDescription* parent() const { return parent_; }
    const EntityDescription& root() const;
    const std::vector<const EntityDescription*>& subentities() const { return subentities_; }
    // This entity and every entity below it.
    std::vector<const EntityDescription*> selfAndDescendants() const;
    bool isKindOf(const EntityDescription& other) const;

    const std::vector<AttributeDescription>& attributes() const { return attributes_; }
    const std::vector<RelationshipDescription>& relationships() const { return relationships_; }
    std::optional<size_t> attributeIndex(const std::string& name) const;
    std::optional<size_t> relationshipIndex(const std::string& name) const;
    const AttributeDescription* attribute(const std::string& name) const;
    const RelationshipDescription* relationship(const std::string& name) const;
    // The resolved destination of a relationship of this entity.
    const EntityDescription* destination(size_t relationshipIndex) const { return destinations_[relationshipIndex]; }

    // Model building (ModelLoader and ManagedObjectModel only).
    void setAbstract(bool abstract) { abstract_ = abstract; }
    void setRenamingIdentifier(std::string id) { renamingIdentifier_ = std::move(id); }
    void setMigrationPolicyName(std::string name) { migrationPolicyName_ = std::move(name); }
    void addOwnAttribute(AttributeDescription attribute) { ownAttributes_.push_back(std::move(attribute)); }
    void addOwnRelationship(RelationshipDescription relationship) { ownRelationships_.push_back(std::move(relationship)); }
    const std::vector<AttributeDescription>& ownAttributes() const { return ownAttributes_; }
    const std::vector<RelationshipDescription>& ownRelationships() const { return ownRelationships_; }
    void setParent(const EntityDescription* parent) { parent_ = parent; }
    void addSubentity(const EntityDescription* child) { subentities_.push_back(child); }
    // Builds the full property lists once the parent's lists are built.
    void resolveProperties();
    void setDestinations(std::vector<const EntityDescription*> destinations) { destinations_ = std::move(destinations); }

private:
    std::string name_;
    std::string className_;
    std::string parentName_;
    bool abstract_ = false;
    std::string renamingIdentifier_;
    std::string migrationPolicyName_;
    std::vector<AttributeDescription> ownAttributes_;
    std::vector<RelationshipDescription> ownRelationships_;
    std::vector<AttributeDescription> attributes_;
    std::vector<RelationshipDescription> relationships_;
    std::unordered_map<std::string, size_t> attributeIndex_;
    std::unordered_map<std::string, size_t> relationshipIndex_;
    const EntityDescription* parent_ = nullptr;
    std::vector<const EntityDescription*> subentities_;
    std::vector<const EntityDescription*> destinations_;
};

}  // namespace store
