#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Error.h"
#include "core/Result.h"
#include "core/Value.h"
#include "store/Expression.h"
#include "store/ValueComparison.h"

namespace store {

class ManagedObject;

// A condition on objects, parsed from the platform's predicate format:
//   comparisons  == = != <> < <= =< > >= => CONTAINS BEGINSWITH ENDSWITH LIKE IN BETWEEN
//   options      [c] case-insensitive, [d] diacritic-insensitive, [cd]
//   modifiers    ANY SOME ALL NONE before a collection
//   compounds    AND && OR || NOT ! and parentheses
//   expressions  key paths (SELF.a.b, to-one steps, @count, @sum/@avg/@min/@max, .length),
//                $variables, SUBQUERY(collection, $var, predicate), {a, b} collections,
//                numbers, 'strings', "strings", YES TRUE NO FALSE nil NULL (null)
//   arguments    %@ (any value), %K (a key path), %d %i %u %ld %lld %lu %f %lf %g
//   constants    TRUEPREDICATE FALSEPREDICATE
// An argument is always a value, never predicate text.
class Predicate {
public:
    enum class Kind { True, False, Comparison, And, Or, Not };
    enum class Operator { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual,
                          Contains, BeginsWith, EndsWith, Like, In, Between };
    enum class Modifier { Direct, Any, All, None };

    // A predicate-format error (position and reason) when the format is malformed or the
    // arguments do not fit it.
    static core::Result<Predicate> withFormat(std::string_view format, std::vector<core::Value> arguments = {});
    static Predicate truePredicate();
    static Predicate falsePredicate();
    static Predicate comparison(std::shared_ptr<const Expression> lhs, Operator op, std::shared_ptr<const Expression> rhs,
                                StringOptions options = {}, Modifier modifier = Modifier::Direct);
    static Predicate andPredicate(std::vector<Predicate> children);
    static Predicate orPredicate(std::vector<Predicate> children);
    static Predicate notPredicate(Predicate child);

    Kind kind() const;
    Operator op() const;
    Modifier modifier() const;
    StringOptions options() const;
    const std::shared_ptr<const Expression>& lhs() const;
    const std::shared_ptr<const Expression>& rhs() const;
    std::vector<Predicate> children() const;

    // Evaluation in memory: a managed object, a dictionary (keys are key path steps) or any value.
    bool evaluate(const core::Value& object) const;
    bool evaluate(const core::Value& object, VariableBindings& variables) const;
    bool evaluate(const std::shared_ptr<ManagedObject>& object) const;
    std::vector<std::shared_ptr<ManagedObject>> filter(const std::vector<std::shared_ptr<ManagedObject>>& objects) const;
    core::Value::Array filter(const core::Value::Array& values) const;

    std::string description() const;

    struct Node;
    explicit Predicate(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    const std::shared_ptr<const Node>& node() const { return node_; }

private:
    std::shared_ptr<const Node> node_;
};

struct Predicate::Node {
    Kind kind = Kind::True;
    Operator op = Operator::Equal;
    Modifier modifier = Modifier::Direct;
    StringOptions options;
    std::shared_ptr<const Expression> lhs, rhs;
    std::vector<Predicate> children;
};

}  // namespace store
