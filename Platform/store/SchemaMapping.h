#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "store/ManagedObjectModel.h"

namespace store {

// How a model version lies in SQLite. Each root entity has one table holding its whole
// hierarchy: Z_PK (the primary key), Z_ENT (the row's entity name) and one column per stored
// attribute and to-one relationship of any entity in the hierarchy, named as in the model.
// A to-many relationship whose inverse is a to-one reads the inverse's column; other
// to-many relationships (many-to-many, without inverse, or ordered) use a join table
// Z_<Entity>_<relationship> (Z_A owner key, Z_B member key, Z_POS position). Z_METADATA holds
// the store identifier and model version; Z_PRIMARYKEY the highest key handed out per table.
class SchemaMapping {
public:
    explicit SchemaMapping(const ManagedObjectModel& model);

    struct Column {
        std::string name;
        std::string sqlType;
        bool indexed = false;
        std::string referencedTable;  // to-one relationships
    };
    struct Table {
        const EntityDescription* root = nullptr;
        std::string name;
        std::vector<Column> columns;  // after Z_PK and Z_ENT
        std::string selectList;       // "t0.Z_PK, t0.Z_ENT, t0.\"a\", ..." for alias t0
    };
    // Result columns of an entity's properties in a row selected with Table::selectList.
    struct EntityColumns {
        std::vector<int> attributeColumn;  // -1 for transient attributes
        std::vector<int> toOneColumn;      // -1 for to-many relationships
    };
    enum class ToManyKind { InverseColumn, JoinOwner, JoinMember };
    struct ToManyStorage {
        ToManyKind kind = ToManyKind::InverseColumn;
        std::string table;   // destination table (InverseColumn) or join table
        std::string column;  // the inverse to-one column (InverseColumn)
    };
    struct JoinTable {
        std::string name;
        std::string ownerTable;
        std::string memberTable;
    };

    const std::vector<Table>& tables() const { return tables_; }
    const std::vector<JoinTable>& joinTables() const { return joinTables_; }
    const Table& table(const EntityDescription& entity) const;
    const EntityColumns& columns(const EntityDescription& entity) const;
    const ToManyStorage& toMany(const EntityDescription& entity, size_t relationshipIndex) const;
    // The entity that declares the relationship at this index (the entity or an ancestor).
    static const EntityDescription& declaringEntity(const EntityDescription& entity, size_t relationshipIndex);

    // CREATE TABLE and CREATE INDEX statements of the model's tables, metadata tables included.
    std::vector<std::string> createStatements() const;
    static std::string quote(const std::string& identifier);
    static std::string sqlType(AttributeType type);

private:
    std::vector<Table> tables_;
    std::vector<JoinTable> joinTables_;
    std::unordered_map<const EntityDescription*, size_t> tableIndex_;
    std::unordered_map<const EntityDescription*, EntityColumns> columns_;
    std::unordered_map<const EntityDescription*, std::vector<ToManyStorage>> toMany_;
};

}  // namespace store
