#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/Value.h"
#include "store/Predicate.h"
#include "store/SchemaMapping.h"
#include "store/SortDescriptor.h"

namespace store {

// Turns a predicate into an SQL condition over the entity's table (alias t0) with every
// value bound. Forms it cannot express exactly as the in-memory evaluation means them (string
// options, decimals, SUBQUERY, modifiers, aggregates other than @count) are left out of the
// SQL and marked, and the fetch evaluates the whole predicate in memory on the broader
// result, so the outcome is the same either way.
class PredicateSqlTranslator {
public:
    struct Result {
        std::string where;  // empty: every row
        std::vector<core::Value> bindings;
        bool exact = true;          // false: the SQL is broader; filter again in memory
        bool selfContained = true;  // the SQL reads only the object's own columns
        std::optional<core::Error> error;  // a key path the entity does not have
    };

    PredicateSqlTranslator(const SchemaMapping& schema, std::string storeIdentifier)
        : schema_(schema), storeIdentifier_(std::move(storeIdentifier)) {}

    Result translate(const Predicate& predicate, const EntityDescription& entity) const;
    // ORDER BY terms for the descriptors, ending in store order; nullopt when a key can only
    // be sorted in memory.
    std::optional<std::string> orderBy(const std::vector<SortDescriptor>& descriptors, const EntityDescription& entity) const;

private:
    struct Fragment {
        std::string sql;
        std::vector<core::Value> bindings;
    };
    struct Context;
    struct Path;

    std::optional<Fragment> node(const Predicate& predicate, Context& context, bool allowDrop, bool twoValued) const;
    std::optional<Fragment> comparison(const Predicate& predicate, Context& context, bool twoValued) const;
    std::optional<Path> resolve(const Expression& expression, Context& context) const;
    core::Value objectKey(const core::Value& value, const EntityDescription& destination) const;

    const SchemaMapping& schema_;
    std::string storeIdentifier_;
};

}  // namespace store
