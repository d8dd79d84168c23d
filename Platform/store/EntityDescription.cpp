/*
 * Answers questions about one entity of a model: its ancestors, its descendants and its properties
 * by name. The name lookups use index maps that resolveProperties() fills, so they find nothing
 * before it has run. Parents must be resolved before their children, because a child copies the
 * parent's finished lists.
 */
#include "store/EntityDescription.h"

namespace store {

EntityDescription::EntityDescription(std::string name, std::string className, std::string parentName)
    : name_(std::move(name)), className_(std::move(className)), parentName_(std::move(parentName)) {
    // An entity without a class name uses its own name.
    if (className_.empty()) className_ = name_;
}

const EntityDescription& EntityDescription::root() const {
    const EntityDescription* entity = this;
    while (entity->parent_) entity = entity->parent_;
    return *entity;
}

std::vector<const EntityDescription*> EntityDescription::selfAndDescendants() const {
    std::vector<const EntityDescription*> result{this};
    // The list grows while it is walked, so it is read by index; push_back could invalidate
    // iterators. The order is this entity, its children, then theirs.
    for (size_t i = 0; i < result.size(); ++i)
        for (const auto* child : result[i]->subentities_) result.push_back(child);
    return result;
}

bool EntityDescription::isKindOf(const EntityDescription& other) const {
    for (const EntityDescription* entity = this; entity; entity = entity->parent_)
        if (entity == &other) return true;
    return false;
}

std::optional<size_t> EntityDescription::attributeIndex(const std::string& name) const {
    auto it = attributeIndex_.find(name);
    if (it == attributeIndex_.end()) return std::nullopt;
    return it->second;
}

std::optional<size_t> EntityDescription::relationshipIndex(const std::string& name) const {
    auto it = relationshipIndex_.find(name);
    if (it == relationshipIndex_.end()) return std::nullopt;
    return it->second;
}

const AttributeDescription* EntityDescription::attribute(const std::string& name) const {
    auto index = attributeIndex(name);
    // Points into the list, so a later resolveProperties() invalidates it.
    return index ? &attributes_[*index] : nullptr;
}

const RelationshipDescription* EntityDescription::relationship(const std::string& name) const {
    auto index = relationshipIndex(name);
    return index ? &relationships_[*index] : nullptr;
}

void EntityDescription::resolveProperties() {
    // Starting from empty lists lets a repeated call rebuild them without duplicates.
    attributes_.clear();
    relationships_.clear();
    if (parent_) {
        attributes_ = parent_->attributes_;
        relationships_ = parent_->relationships_;
    }
    // With inherited a, b and own c, the indices are 0, 1 and 2, so the parent's indices also hold
    // for the child.
    attributes_.insert(attributes_.end(), ownAttributes_.begin(), ownAttributes_.end());
    relationships_.insert(relationships_.end(), ownRelationships_.begin(), ownRelationships_.end());
    attributeIndex_.clear();
    relationshipIndex_.clear();
    // If a name occurs twice, the later entry wins the lookup, while both stay in the list.
    for (size_t i = 0; i < attributes_.size(); ++i) attributeIndex_[attributes_[i].name] = i;
    for (size_t i = 0; i < relationships_.size(); ++i) relationshipIndex_[relationships_[i].name] = i;
}

}  // namespace store
