#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Value.h"

namespace store {

// One row of the older store as a custom migration policy sees it: the attribute values and
// the primary keys of to-one destinations (as integers), by the older model's names.
struct MigrationRow {
    std::string entityName;
    std::int64_t primaryKey = 0;
    core::Value::Dictionary values;
};

// What a policy makes of a row: a row of the new entity with these values (new model's
// names; keys left out take their defaults), no row at all, or a failed migration.
struct MigrationOutcome {
    enum class Kind { Create, Skip, Fail };
    Kind kind = Kind::Skip;
    core::Value::Dictionary values;
    std::string reason;

    static MigrationOutcome create(core::Value::Dictionary values) { return {Kind::Create, std::move(values), {}}; }
    static MigrationOutcome skip() { return {Kind::Skip, {}, {}}; }
    static MigrationOutcome fail(std::string reason) { return {Kind::Fail, {}, std::move(reason)}; }
};

using MigrationPolicy = std::function<MigrationOutcome(const MigrationRow& row)>;

// The custom migration policies that model versions name per entity ("migrationPolicy").
class MigrationPolicyRegistry {
public:
    static void registerPolicy(const std::string& name, MigrationPolicy policy);
    static void unregisterPolicy(const std::string& name);
    static std::optional<MigrationPolicy> policy(const std::string& name);
};

}  // namespace store
