#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"

namespace store {

class Predicate;

// The values a predicate's variables ($name) stand for while it is evaluated.
using VariableBindings = std::vector<std::pair<std::string, core::Value>>;

// One side of a comparison: a constant, the evaluated object (SELF), a variable, a key path
// from any of those, a collection of expressions ({1, 2}) or a SUBQUERY. Immutable.
class Expression {
public:
    enum class Kind { Constant, EvaluatedObject, Variable, KeyPath, Aggregate, Subquery };

    static std::shared_ptr<const Expression> constant(core::Value value);
    static std::shared_ptr<const Expression> evaluatedObject();
    static std::shared_ptr<const Expression> variable(std::string name);
    // Key path components applied to base: keys, "@count", "@sum", "@avg", "@min", "@max", "length".
    static std::shared_ptr<const Expression> keyPath(std::shared_ptr<const Expression> base,
                                                     std::vector<std::string> components);
    static std::shared_ptr<const Expression> aggregate(std::vector<std::shared_ptr<const Expression>> items);
    static std::shared_ptr<const Expression> subquery(std::shared_ptr<const Expression> collection, std::string variable,
                                                      std::shared_ptr<const Predicate> predicate);

    Kind kind() const { return kind_; }
    const core::Value& constantValue() const { return constant_; }
    const std::string& variableName() const { return name_; }
    const std::shared_ptr<const Expression>& base() const { return base_; }  // KeyPath; Subquery collection
    const std::vector<std::string>& components() const { return components_; }
    const std::vector<std::shared_ptr<const Expression>>& items() const { return items_; }
    const std::shared_ptr<const Predicate>& subpredicate() const { return predicate_; }

    // The value for an object (a managed object, a dictionary or any value).
    core::Value evaluate(const core::Value& object, VariableBindings& variables) const;
    // A readable form for logs and errors.
    std::string description() const;

    // Follows one key path component from a value.
    static core::Value valueForComponent(const core::Value& value, const std::string& component);
    static core::Value valueForComponents(core::Value value, const std::vector<std::string>& components, size_t from);

private:
    Kind kind_ = Kind::Constant;
    core::Value constant_;
    std::string name_;
    std::shared_ptr<const Expression> base_;
    std::vector<std::string> components_;
    std::vector<std::shared_ptr<const Expression>> items_;
    std::shared_ptr<const Predicate> predicate_;
};

}  // namespace store
