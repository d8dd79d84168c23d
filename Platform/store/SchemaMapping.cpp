/*
 * Derives the SQLite layout of a model once, in the constructor, and answers lookups and schema
 * SQL from the result. A first pass over the root entities merges each hierarchy into one table
 * and notes where every entity's properties appear in a selected row. A second pass decides for
 * each to-many relationship whether it reads the inverse's column or a join table, and which side
 * owns that table. Lookups are keyed by entity address, so they work only with entities of the
 * model given to the constructor, which must outlive the mapping.
 */
#include "store/SchemaMapping.h"

#include <algorithm>

namespace store {

namespace {

std::string joinTableName(const EntityDescription& declaring, const std::string& relationship) {
    return "Z_" + declaring.name() + "_" + relationship;
}

}  // namespace

// Doubles embedded quotes, so a"b becomes "a""b" and stays one identifier; names that are SQL
// keywords work too.
std::string SchemaMapping::quote(const std::string& identifier) {
    std::string quoted = "\"";
    for (char c : identifier) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Decimals are kept as text because REAL would round them; their numeric order then has to come
// from a collation.
std::string SchemaMapping::sqlType(AttributeType type) {
    switch (type) {
        case AttributeType::String:
        case AttributeType::Decimal: return "TEXT";
        case AttributeType::Integer16:
        case AttributeType::Integer32:
        case AttributeType::Integer64:
        case AttributeType::Boolean: return "INTEGER";
        case AttributeType::Double:
        case AttributeType::Date: return "REAL";
        case AttributeType::Binary:
        case AttributeType::Transformable: return "BLOB";
    }
    return "BLOB";
}

// Climbs while the parent also has a relationship at this index, which relies on inherited
// relationships coming first, in the parent's order. If the parent has two relationships and the
// child three, index 1 leads to the parent and index 2 stays with the child.
const EntityDescription& SchemaMapping::declaringEntity(const EntityDescription& entity, size_t relationshipIndex) {
    const EntityDescription* declaring = &entity;
    while (declaring->parent() && declaring->parent()->relationships().size() > relationshipIndex)
        declaring = declaring->parent();
    return *declaring;
}

SchemaMapping::SchemaMapping(const ManagedObjectModel& model) {
    for (const auto* root : model.rootEntities()) {
        Table table;
        table.root = root;
        table.name = root->name();
        // Finds or adds a column and returns its position in the table. Inherited properties turn
        // up again in each descendant, and siblings may use the same name, so a known name reuses
        // its column: the first type and reference stand, and the column is indexed if any user
        // asks for it.
        auto columnFor = [&table](const std::string& name, std::string type, bool indexed, std::string references) {
            for (size_t i = 0; i < table.columns.size(); ++i)
                if (table.columns[i].name == name) {
                    table.columns[i].indexed = table.columns[i].indexed || indexed;
                    return static_cast<int>(i);
                }
            table.columns.push_back(Column{name, std::move(type), indexed, std::move(references)});
            return static_cast<int>(table.columns.size() - 1);
        };
        for (const auto* entity : root->selfAndDescendants()) {
            EntityColumns columns;
            // The 2 skips Z_PK and Z_ENT, which are result columns 0 and 1, so the table's first
            // own column is read at 2.
            for (const auto& attribute : entity->attributes())
                columns.attributeColumn.push_back(
                    attribute.transient ? -1 : columnFor(attribute.name, sqlType(attribute.type), attribute.indexed, {}) + 2);
            for (size_t i = 0; i < entity->relationships().size(); ++i) {
                const auto& relationship = entity->relationships()[i];
                // The reference names the root's table because rows of every entity in the
                // destination's hierarchy are stored there.
                columns.toOneColumn.push_back(
                    relationship.toMany ? -1 : columnFor(relationship.name, "INTEGER", true, entity->destination(i)->root().name()) + 2);
            }
            columns_[entity] = std::move(columns);
        }
        // This order must match the offset of 2 used above; a column added in front would shift
        // every stored position.
        table.selectList = "t0.Z_PK, t0.Z_ENT";
        for (const auto& column : table.columns) table.selectList += ", t0." + quote(column.name);
        tableIndex_[root] = tables_.size();
        tables_.push_back(std::move(table));
    }
    for (const auto& entityPointer : model.entities()) {
        const EntityDescription& entity = *entityPointer;
        std::vector<ToManyStorage> storage(entity.relationships().size());
        for (size_t i = 0; i < entity.relationships().size(); ++i) {
            const auto& relationship = entity.relationships()[i];
            if (!relationship.toMany) continue;
            const EntityDescription& destination = *entity.destination(i);
            const RelationshipDescription* inverse =
                relationship.inverseName.empty() ? nullptr : destination.relationship(relationship.inverseName);
            // An ordered relationship cannot use the inverse's column, which has no place for a
            // position, and goes on to a join table.
            if (inverse && !inverse->toMany && !relationship.ordered) {
                storage[i] = {ToManyKind::InverseColumn, destination.root().name(), inverse->name};
                continue;
            }
            const EntityDescription& declaring = declaringEntity(entity, i);
            bool owner = true;
            std::string table = joinTableName(declaring, relationship.name);
            if (inverse && inverse->toMany) {
                const EntityDescription& inverseDeclaring = declaringEntity(destination, *destination.relationshipIndex(inverse->name));
                std::string mine = declaring.name() + "." + relationship.name;
                std::string theirs = inverseDeclaring.name() + "." + inverse->name;
                // Both sides must reach the same answer on their own. An ordered side owns the
                // table, because Z_POS holds its order; with neither ordered, the smaller name
                // does. "Post.tags" sorts before "Tag.posts", so both use Z_Post_tags, with Post
                // as owner. The <= lets a relationship that is its own inverse be the owner.
                owner = relationship.ordered || (!inverse->ordered && mine <= theirs);
                if (!owner) table = joinTableName(inverseDeclaring, inverse->name);
            }
            storage[i] = {owner ? ToManyKind::JoinOwner : ToManyKind::JoinMember, table, {}};
            // Subentities arrive at the same table name through the declaring entity, so only that
            // entity lists the table; otherwise it would be created twice.
            if (owner && &declaring == &entity)
                joinTables_.push_back(JoinTable{table, entity.root().name(), destination.root().name()});
        }
        toMany_[&entity] = std::move(storage);
    }
}

// Goes through the root, so a subentity finds the table of its hierarchy. An entity of another
// model makes at() throw.
const SchemaMapping::Table& SchemaMapping::table(const EntityDescription& entity) const {
    return tables_[tableIndex_.at(&entity.root())];
}

const SchemaMapping::EntityColumns& SchemaMapping::columns(const EntityDescription& entity) const {
    return columns_.at(&entity);
}

// Meaningful only for a to-many index: the entry of a to-one relationship keeps its default kind
// and empty names.
const SchemaMapping::ToManyStorage& SchemaMapping::toMany(const EntityDescription& entity, size_t relationshipIndex) const {
    return toMany_.at(&entity)[relationshipIndex];
}

// Only the two bookkeeping tables tolerate being there already; the other statements fail if their
// table or index exists, so the list suits a store without the model's tables.
std::vector<std::string> SchemaMapping::createStatements() const {
    std::vector<std::string> statements{
        "CREATE TABLE IF NOT EXISTS Z_METADATA (Z_KEY TEXT PRIMARY KEY, Z_VALUE TEXT)",
        "CREATE TABLE IF NOT EXISTS Z_PRIMARYKEY (Z_TABLE TEXT PRIMARY KEY, Z_MAX INTEGER NOT NULL)"};
    for (const auto& table : tables_) {
        std::string sql = "CREATE TABLE " + quote(table.name) + " (Z_PK INTEGER PRIMARY KEY, Z_ENT TEXT NOT NULL";
        // Deferred references are checked at commit, so within a transaction a row may be written
        // before the row it points to.
        for (const auto& column : table.columns) {
            sql += ", " + quote(column.name) + " " + column.sqlType;
            if (!column.referencedTable.empty())
                sql += " REFERENCES " + quote(column.referencedTable) + "(Z_PK) ON DELETE SET NULL DEFERRABLE INITIALLY DEFERRED";
        }
        statements.push_back(sql + ")");
        // Index names share one namespace across the database, hence the table name inside them.
        for (const auto& column : table.columns)
            if (column.indexed)
                statements.push_back("CREATE INDEX " + quote("Z_" + table.name + "_" + column.name) + " ON " +
                                     quote(table.name) + " (" + quote(column.name) + ")");
    }
    for (const auto& join : joinTables_) {
        // The primary key allows a member once per owner and also serves lookups by owner; lookups
        // by member need the separate index on Z_B.
        statements.push_back("CREATE TABLE " + quote(join.name) + " (Z_A INTEGER NOT NULL REFERENCES " + quote(join.ownerTable) +
                             "(Z_PK) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED, Z_B INTEGER NOT NULL REFERENCES " +
                             quote(join.memberTable) + "(Z_PK) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED, " +
                             "Z_POS INTEGER NOT NULL, PRIMARY KEY (Z_A, Z_B))");
        statements.push_back("CREATE INDEX " + quote(join.name + "_B") + " ON " + quote(join.name) + " (Z_B)");
    }
    return statements;
}

}  // namespace store
