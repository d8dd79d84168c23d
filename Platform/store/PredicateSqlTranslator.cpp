/*
 * Builds the SQL condition and bindings for a fetch by walking the predicate tree. translate
 * starts node, which joins child fragments and hands comparisons on; comparison finds the constant
 * side, has resolve turn the other side into an SQL expression and tests the two against each
 * other. A nullopt means no SQL for that part: an AND that may drop it does so and marks the
 * result inexact, while other nodes pass it up. One Context per translation collects exactness,
 * reads beyond the row and key path errors. orderBy works apart from this and builds sort terms.
 */
#include "store/PredicateSqlTranslator.h"

#include "store/ManagedObject.h"
#include "store/StoreError.h"

namespace store {

namespace {

using Op = Predicate::Operator;
using K = core::Value::Kind;

std::string q(const std::string& identifier) { return SchemaMapping::quote(identifier); }

// Finds a property on the entity or, for a fetch on a parent, on one of its sub-entities
// (their columns share the table and are null for other kinds).
const EntityDescription* owningEntity(const EntityDescription& entity, const std::string& key) {
    for (const auto* kind : entity.selfAndDescendants())
        if (kind->attribute(key) || kind->relationship(key)) return kind;
    return nullptr;
}

// Decimal and Transformable fall to the default, so comparing them with a non-null constant is
// left to memory. Numeric types accept each other's constants: an Integer16 attribute takes the
// Real 2.5 unchanged.
bool nativeMatch(AttributeType type, K kind) {
    switch (type) {
        case AttributeType::String: return kind == K::String;
        case AttributeType::Integer16:
        case AttributeType::Integer32:
        case AttributeType::Integer64:
        case AttributeType::Boolean:
        case AttributeType::Double: return kind == K::Integer || kind == K::Bool || kind == K::Real;
        case AttributeType::Date: return kind == K::Date;
        case AttributeType::Binary: return kind == K::Data;
        default: return false;
    }
}

// IS and IS NOT yield 0 or 1 even for a null column, while the ordering operators yield NULL
// there. comparison answers nullopt for an operator without an entry.
const char* sqlOperator(Op op) {
    switch (op) {
        case Op::Equal: return " IS ";
        case Op::NotEqual: return " IS NOT ";
        case Op::Less: return " < ";
        case Op::LessOrEqual: return " <= ";
        case Op::Greater: return " > ";
        case Op::GreaterOrEqual: return " >= ";
        default: return nullptr;
    }
}

// Swapping sides turns the direction but keeps the strictness: 5 < age becomes age > 5, and 5 <=
// age becomes age >= 5.
Op mirrored(Op op) {
    switch (op) {
        case Op::Less: return Op::Greater;
        case Op::LessOrEqual: return Op::GreaterOrEqual;
        case Op::Greater: return Op::Less;
        case Op::GreaterOrEqual: return Op::LessOrEqual;
        default: return op;
    }
}

bool isOrdering(Op op) { return op == Op::Less || op == Op::LessOrEqual || op == Op::Greater || op == Op::GreaterOrEqual; }

// A constant side: a constant, or a collection of constants.
std::optional<core::Value> constantOf(const Expression& expression) {
    if (expression.kind() == Expression::Kind::Constant) return expression.constantValue();
    if (expression.kind() == Expression::Kind::Aggregate) {
        core::Value::Array values;
        for (const auto& item : expression.items()) {
            auto value = constantOf(*item);
            if (!value) return std::nullopt;
            values.push_back(std::move(*value));
        }
        return values;
    }
    return std::nullopt;
}

}  // namespace

// State shared by one translate call. The flags only go from true to false, so a part that is
// later dropped can still leave selfContained false.
struct PredicateSqlTranslator::Context {
    const EntityDescription& entity;
    bool exact = true;
    bool selfContained = true;
    std::optional<core::Error> error;
};

struct PredicateSqlTranslator::Path {
    enum class Kind { Attribute, Object, ToMany, Count, Length };
    Kind kind = Kind::Attribute;
    std::string sql;  // the value (Attribute, Object, Count, Length); the owner's key (ToMany)
    AttributeType type = AttributeType::String;
    const EntityDescription* entity = nullptr;       // destination (Object, ToMany)
    const EntityDescription* owner = nullptr;        // ToMany: the entity holding the relationship
    size_t relationshipIndex = 0;                    // ToMany
};

PredicateSqlTranslator::Result PredicateSqlTranslator::translate(const Predicate& predicate, const EntityDescription& entity) const {
    Context context{entity, true, true, std::nullopt};
    Result result;
    auto fragment = node(predicate, context, true, false);
    // Checked before the fragment, because an AND may have dropped the part with the unknown key
    // and still returned SQL. The other result fields keep their defaults here, so callers must
    // look at error first.
    if (context.error) {
        result.error = context.error;
        return result;
    }
    if (fragment) {
        result.where = fragment->sql == "1" ? std::string() : fragment->sql;
        result.bindings = std::move(fragment->bindings);
    } else {
        context.exact = false;
    }
    result.exact = context.exact;
    result.selfContained = context.selfContained;
    return result;
}

// allowDrop says a part may be left out because that only widens the result. It holds at the root
// and passes down through ANDs alone: a AND b without b finds too many rows, but a OR b without b
// would lose some, and NOT would turn a wider set into a narrower one. twoValued asks for SQL that
// yields 0 or 1, never NULL.
std::optional<PredicateSqlTranslator::Fragment> PredicateSqlTranslator::node(const Predicate& predicate, Context& context,
                                                                            bool allowDrop, bool twoValued) const {
    switch (predicate.kind()) {
        case Predicate::Kind::True: return Fragment{"1", {}};
        case Predicate::Kind::False: return Fragment{"0", {}};
        case Predicate::Kind::Not: {
            // In SQL, NOT NULL is NULL and would reject the row. With twoValued, NOT (age > 5) on
            // a null age becomes NOT (COALESCE(NULL, 0)), which is 1, so the row is kept.
            auto child = node(predicate.children().front(), context, false, true);
            if (!child) return std::nullopt;
            return Fragment{"NOT (" + child->sql + ")", std::move(child->bindings)};
        }
        case Predicate::Kind::And:
        case Predicate::Kind::Or: {
            bool isAnd = predicate.kind() == Predicate::Kind::And;
            Fragment result;
            for (const auto& child : predicate.children()) {
                auto part = node(child, context, isAnd && allowDrop, twoValued);
                if (!part) {
                    if (isAnd && allowDrop) {
                        context.exact = false;
                        continue;
                    }
                    return std::nullopt;
                }
                result.sql += (result.sql.empty() ? "(" : (isAnd ? " AND " : " OR ")) + part->sql;
                // Appended in the order of the SQL text, since placeholders take their bindings by
                // position.
                result.bindings.insert(result.bindings.end(), part->bindings.begin(), part->bindings.end());
            }
            if (result.sql.empty()) return Fragment{"1", {}};
            result.sql += ")";
            return result;
        }
        case Predicate::Kind::Comparison: return comparison(predicate, context, twoValued);
    }
    return std::nullopt;
}

// Gives the primary key to bind for an object constant. The key means something only with a
// permanent ID, in this store and under the destination's root entity; otherwise -1 makes equality
// fail and IS NOT succeed. A value that holds no ManagedObject gives a null Value.
core::Value PredicateSqlTranslator::objectKey(const core::Value& value, const EntityDescription& destination) const {
    auto object = std::dynamic_pointer_cast<ManagedObject>(value.asObject());
    if (!object) return core::Value();
    const ObjectID& id = object->objectID();
    if (id.isTemporaryID() || id.storeIdentifier() != storeIdentifier_ || id.rootEntityName() != destination.root().name())
        return static_cast<long long>(-1);  // matches no row
    return static_cast<long long>(id.primaryKey());
}

std::optional<PredicateSqlTranslator::Fragment> PredicateSqlTranslator::comparison(const Predicate& predicate, Context& context,
                                                                                  bool twoValued) const {
    if (predicate.modifier() != Predicate::Modifier::Direct || predicate.options().any()) return std::nullopt;
    Op op = predicate.op();
    const Expression* pathSide = predicate.lhs().get();
    auto constant = constantOf(*predicate.rhs());
    // With the constant on the left, the operator is turned round so that the code below can
    // assume path, operator, constant. Operators that cannot be turned give nullopt.
    if (!constant) {
        constant = constantOf(*predicate.lhs());
        pathSide = predicate.rhs().get();
        if (!constant) return std::nullopt;
        if (op == Op::In) op = Op::Contains;  // %@ IN collection
        else if (op == Op::Equal || op == Op::NotEqual || isOrdering(op)) op = mirrored(op);
        else return std::nullopt;
    }
    auto path = resolve(*pathSide, context);
    if (!path) return std::nullopt;

    // Needed where a null column makes the test NULL. Constant fragments and IS tests skip it
    // because they are never NULL.
    auto wrap = [twoValued](std::string sql, std::vector<core::Value> bindings) {
        return Fragment{twoValued ? "COALESCE(" + sql + ", 0)" : sql, std::move(bindings)};
    };
    const core::Value& value = *constant;

    if (path->kind == Path::Kind::ToMany) {
        if (op != Op::Contains) return std::nullopt;
        if (value.isNull()) return Fragment{"0", {}};
        if (value.kind() != K::Object) return std::nullopt;
        const auto& storage = schema_.toMany(*path->owner, path->relationshipIndex);
        std::string sql;
        // Each form finds the owner through path->sql and binds the member's key. InverseColumn
        // looks for a member row pointing back at the owner; the join forms differ in whether Z_A
        // or Z_B holds the owner.
        switch (storage.kind) {
            case SchemaMapping::ToManyKind::InverseColumn:
                sql = "EXISTS (SELECT 1 FROM " + q(storage.table) + " WHERE " + q(storage.column) + " = " + path->sql + " AND Z_PK = ?)";
                break;
            case SchemaMapping::ToManyKind::JoinOwner:
                sql = "EXISTS (SELECT 1 FROM " + q(storage.table) + " WHERE Z_A = " + path->sql + " AND Z_B = ?)";
                break;
            case SchemaMapping::ToManyKind::JoinMember:
                sql = "EXISTS (SELECT 1 FROM " + q(storage.table) + " WHERE Z_B = " + path->sql + " AND Z_A = ?)";
                break;
        }
        return wrap(sql, {objectKey(value, *path->entity)});
    }

    // Answers the value to bind, or nullopt when its kind does not fit the path. Null fits every
    // path; Count and Length take numeric constants.
    auto bindFor = [&](const core::Value& item) -> std::optional<core::Value> {
        if (item.isNull()) return item;
        if (path->kind == Path::Kind::Object) {
            if (item.kind() != K::Object) return std::nullopt;
            return objectKey(item, *path->entity);
        }
        AttributeType type = path->kind == Path::Kind::Attribute ? path->type : AttributeType::Integer64;
        if (!nativeMatch(type, item.kind())) return std::nullopt;
        return item;
    };

    if (op == Op::In) {
        const auto* items = value.asArray();
        if (!items) return std::nullopt;
        Fragment result;
        // IS lets a null item match a null column: x IN {3, null} becomes (x IS ? OR x IS ?). One
        // item that does not fit gives up the whole list, and an empty list matches nothing.
        for (const auto& item : *items) {
            auto bound = bindFor(item);
            if (!bound) return std::nullopt;
            result.sql += (result.sql.empty() ? "(" : " OR ") + path->sql + " IS ?";
            result.bindings.push_back(std::move(*bound));
        }
        if (result.sql.empty()) return Fragment{"0", {}};
        result.sql += ")";
        return result;
    }
    if (op == Op::Contains || op == Op::BeginsWith) {
        if (path->kind != Path::Kind::Attribute || path->type != AttributeType::String || value.kind() != K::String)
            return std::nullopt;
        // instr answers the 1-based position of the first match, 0 without one and NULL for a null
        // column. Searching Anna for nn gives 2, which passes > 0 but not = 1.
        std::string test = op == Op::Contains ? " > 0" : " = 1";
        return wrap("instr(" + path->sql + ", ?)" + test, {value});
    }
    const char* sqlOp = sqlOperator(op);
    if (!sqlOp) return std::nullopt;
    // Comes before bindFor, so null tests also work for attribute types that nativeMatch refuses.
    // Ordering against null is never true, hence the 0.
    if (value.isNull()) {
        if (isOrdering(op)) return Fragment{"0", {}};
        return Fragment{path->sql + (op == Op::Equal ? " IS NULL" : " IS NOT NULL"), {}};
    }
    auto bound = bindFor(value);
    if (!bound) return std::nullopt;
    if (path->kind == Path::Kind::Object && isOrdering(op)) return std::nullopt;
    std::string sql = path->sql + sqlOp + "?";
    if (isOrdering(op)) return wrap(sql, {*bound});
    return Fragment{sql, {*bound}};
}

// Walks the key path with key holding the SQL for the primary key of the object reached so far.
// For department.name, key starts as t0.Z_PK and becomes t0.department; the result, quoting aside,
// selects name from the destination's table WHERE Z_PK = t0.department. Each further to-one step
// nests another subselect, and a null link makes an attribute's value NULL.
std::optional<PredicateSqlTranslator::Path> PredicateSqlTranslator::resolve(const Expression& expression, Context& context) const {
    std::vector<std::string> components;
    if (expression.kind() == Expression::Kind::EvaluatedObject) {
        // SELF itself
    } else if (expression.kind() == Expression::Kind::KeyPath && expression.base()->kind() == Expression::Kind::EvaluatedObject) {
        for (const auto& component : expression.components())
            if (component != "SELF") components.push_back(component);
    } else {
        return std::nullopt;
    }
    const EntityDescription* entity = &context.entity;
    std::string key = "t0.Z_PK";
    if (components.empty()) return Path{Path::Kind::Object, key, {}, entity, nullptr, 0};

    auto column = [&](const EntityDescription& owner, const std::string& name) {
        if (key == "t0.Z_PK") return "t0." + q(name);
        return "(SELECT " + q(name) + " FROM " + q(schema_.table(owner).name) + " WHERE Z_PK = " + key + ")";
    };
    for (size_t i = 0; i < components.size(); ++i) {
        const std::string& name = components[i];
        bool last = i + 1 == components.size();
        const EntityDescription* owner = owningEntity(*entity, name);
        if (!owner) {
            // An empty name or one starting with @ is no error, just not translated; another
            // unknown name makes translate answer an error.
            if (name.empty() || name[0] != '@')
                context.error = StoreError::make(StoreError::kCoreData, "The fetch could not be run.",
                                                 "keypath " + expression.description() + " not found in entity " + entity->name());
            return std::nullopt;
        }
        if (const auto* attribute = owner->attribute(name)) {
            if (attribute->transient) return std::nullopt;
            std::string sql = column(*owner, name);
            if (last) return Path{Path::Kind::Attribute, sql, attribute->type, nullptr, nullptr, 0};
            // length must end the path and follow a String attribute. The connection running this
            // SQL has to provide solvra_length16.
            if (components[i + 1] == "length" && i + 2 == components.size() && attribute->type == AttributeType::String)
                return Path{Path::Kind::Length, "solvra_length16(" + sql + ")", AttributeType::Integer64, nullptr, nullptr, 0};
            return std::nullopt;
        }
        // The index exists: owningEntity found the name on this entity, and it is not an
        // attribute.
        size_t index = *owner->relationshipIndex(name);
        const auto& relationship = owner->relationships()[index];
        const EntityDescription* destination = owner->destination(index);
        if (!relationship.toMany) {
            std::string sql = column(*owner, name);
            // A final to-one link is read from its column alone; only going past it needs the
            // destination's row.
            if (!last) context.selfContained = false;
            if (last) return Path{Path::Kind::Object, sql, {}, destination, nullptr, 0};
            key = sql;
            entity = destination;
            continue;
        }
        context.selfContained = false;
        if (last) return Path{Path::Kind::ToMany, key, {}, destination, owner, index};
        // Counts by the owner's key, with the same three storage forms as the membership test in
        // comparison.
        if (components[i + 1] == "@count" && i + 2 == components.size()) {
            const auto& storage = schema_.toMany(*owner, index);
            std::string sql;
            switch (storage.kind) {
                case SchemaMapping::ToManyKind::InverseColumn:
                    sql = "(SELECT COUNT(*) FROM " + q(storage.table) + " WHERE " + q(storage.column) + " = " + key + ")";
                    break;
                case SchemaMapping::ToManyKind::JoinOwner:
                    sql = "(SELECT COUNT(*) FROM " + q(storage.table) + " WHERE Z_A = " + key + ")";
                    break;
                case SchemaMapping::ToManyKind::JoinMember:
                    sql = "(SELECT COUNT(*) FROM " + q(storage.table) + " WHERE Z_B = " + key + ")";
                    break;
            }
            return Path{Path::Kind::Count, sql, AttributeType::Integer64, nullptr, nullptr, 0};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// One descriptor that SQL cannot sort gives up the whole list, since leaving out its term would
// change the order.
std::optional<std::string> PredicateSqlTranslator::orderBy(const std::vector<SortDescriptor>& descriptors,
                                                           const EntityDescription& entity) const {
    std::string sql;
    for (const auto& descriptor : descriptors) {
        std::string key = descriptor.keyPath.rfind("SELF.", 0) == 0 ? descriptor.keyPath.substr(5) : descriptor.keyPath;
        if (key.find('.') != std::string::npos) return std::nullopt;
        const EntityDescription* owner = owningEntity(entity, key);
        const AttributeDescription* attribute = owner ? owner->attribute(key) : nullptr;
        if (!attribute || attribute->transient || attribute->type == AttributeType::Transformable) return std::nullopt;
        std::string term = "t0." + q(key);
        // Both collations must be registered on the connection that runs the fetch.
        if (attribute->type == AttributeType::String && descriptor.caseInsensitive) term += " COLLATE SOLVRA_CI";
        if (attribute->type == AttributeType::Decimal) term += " COLLATE SOLVRA_DECIMAL";
        sql += term + (descriptor.ascending ? " ASC, " : " DESC, ");
    }
    // The primary key breaks ties, so rows with equal sort keys keep a fixed order. Sorting by
    // name descending gives t0.name DESC, t0.Z_PK, quoting aside; without descriptors only the key
    // remains.
    return sql + "t0.Z_PK";
}

}  // namespace store
