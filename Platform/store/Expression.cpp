/*
 * Builds expression nodes and works out their values. A key path node evaluates its base, then
 * valueForComponents follows the path through valueForComponent until a function such as @sum
 * takes over the rest of it. A subquery pushes a binding onto the shared VariableBindings for each
 * element and pops it after the test, so variable nodes in its predicate can find it. A key that
 * cannot be followed gives null rather than an error.
 */
#include "store/Expression.h"

#include "store/ManagedObject.h"
#include "store/Predicate.h"
#include "store/ValueComparison.h"

namespace store {

namespace {

// @count is not among them: valueForComponent answers it from the size alone.
bool isAggregateFunction(const std::string& component) {
    return component == "@sum" || component == "@avg" || component == "@min" || component == "@max";
}

// Adds up the numbers and reports in counted how many there were. The first pass settles the kind
// of the result before any adding: decimal if a Decimal or Number occurs, else double if a Real
// does, else integer. So integers 1 and 2 give integer 3, while 1 and the Real 0.5 give 1.5. With
// no numbers the sum is integer 0.
core::Value sum(const core::Value::Array& values, size_t* counted) {
    bool decimal = false, real = false;
    for (const auto& value : values) {
        if (value.kind() == core::Value::Kind::Decimal || value.kind() == core::Value::Kind::Number) decimal = true;
        if (value.kind() == core::Value::Kind::Real) real = true;
    }
    core::Decimal decimalSum;
    double realSum = 0;
    std::int64_t integerSum = 0;
    bool overflow = false;
    *counted = 0;
    for (const auto& value : values) {
        if (!ValueComparison::isNumber(value)) continue;
        ++*counted;
        if (decimal) {
            std::optional<core::Decimal> d = value.kind() == core::Value::Kind::Number
                                                 ? core::Decimal::fromString(*value.numberText())
                                                 : value.asDecimal();
            // A number with no decimal form enters the sum as notANumber instead of being skipped.
            decimalSum = decimalSum + d.value_or(core::Decimal::notANumber());
        } else if (real || overflow) {
            realSum += value.asDouble().value_or(0);
        } else {
            std::int64_t next = value.kind() == core::Value::Kind::Bool ? (*value.asBool() ? 1 : 0) : *value.asInt64();
            // realSum runs along with the integer sum, so on overflow it already covers the
            // earlier numbers; this one is added just below and later ones go to it alone.
            if (__builtin_add_overflow(integerSum, next, &integerSum)) overflow = true;
            realSum += static_cast<double>(next);
        }
    }
    if (decimal) return decimalSum;
    if (real || overflow) return realSum;
    return static_cast<long long>(integerSum);
}

core::Value aggregateOf(const std::string& function, const core::Value::Array& values) {
    if (function == "@min" || function == "@max") {
        // Only a strictly smaller or larger value replaces best, so the first of equal values
        // wins. Nulls are skipped, and with nothing left the result is null.
        const core::Value* best = nullptr;
        for (const auto& value : values) {
            if (value.isNull()) continue;
            int comparison = best ? ValueComparison::sortCompare(value, *best, false) : 0;
            if (!best || (function == "@min" ? comparison < 0 : comparison > 0)) best = &value;
        }
        return best ? *best : core::Value();
    }
    // The average divides by the numbers counted, not by the array's size: {2, null, 4} gives 6 /
    // 2 = 3. Without numbers @sum is 0 but @avg is null, which also avoids a division by zero.
    size_t counted = 0;
    core::Value total = sum(values, &counted);
    if (function == "@sum") return total;
    if (counted == 0) return {};
    if (total.kind() == core::Value::Kind::Decimal)
        return total.asDecimal()->divide(core::Decimal(static_cast<std::int64_t>(counted)));
    return total.asDouble().value_or(0) / static_cast<double>(counted);
}

}  // namespace

std::shared_ptr<const Expression> Expression::constant(core::Value value) {
    auto e = std::make_shared<Expression>();
    e->kind_ = Kind::Constant;
    e->constant_ = std::move(value);
    return e;
}

std::shared_ptr<const Expression> Expression::evaluatedObject() {
    auto e = std::make_shared<Expression>();
    e->kind_ = Kind::EvaluatedObject;
    return e;
}

std::shared_ptr<const Expression> Expression::variable(std::string name) {
    auto e = std::make_shared<Expression>();
    e->kind_ = Kind::Variable;
    e->name_ = std::move(name);
    return e;
}

std::shared_ptr<const Expression> Expression::keyPath(std::shared_ptr<const Expression> base,
                                                      std::vector<std::string> components) {
    auto e = std::make_shared<Expression>();
    e->kind_ = Kind::KeyPath;
    // Without a base the path starts at the evaluated object, so evaluate and description can use
    // base_ untested.
    e->base_ = base ? std::move(base) : evaluatedObject();
    e->components_ = std::move(components);
    return e;
}

std::shared_ptr<const Expression> Expression::aggregate(std::vector<std::shared_ptr<const Expression>> items) {
    auto e = std::make_shared<Expression>();
    e->kind_ = Kind::Aggregate;
    e->items_ = std::move(items);
    return e;
}

// Keeps the collection in base_ and the variable in name_. Neither collection nor predicate may be
// null, since evaluate and description dereference them.
std::shared_ptr<const Expression> Expression::subquery(std::shared_ptr<const Expression> collection, std::string variable,
                                                       std::shared_ptr<const Predicate> predicate) {
    auto e = std::make_shared<Expression>();
    e->kind_ = Kind::Subquery;
    e->base_ = std::move(collection);
    e->name_ = std::move(variable);
    e->predicate_ = std::move(predicate);
    return e;
}

core::Value Expression::valueForComponent(const core::Value& value, const std::string& component) {
    using K = core::Value::Kind;
    switch (value.kind()) {
        case K::Object:
            if (auto object = std::dynamic_pointer_cast<ManagedObject>(value.asObject())) return object->valueForKey(component);
            return {};
        case K::Dictionary:
            if (component == "@count") return static_cast<long long>(value.asDictionary()->size());
            if (const auto* found = value.find(component)) return *found;
            return {};
        case K::Array: {
            // @count asks the array itself, while any other key is applied to each element. An
            // element without a value leaves null in its place, so the result is as long as the
            // array.
            if (component == "@count") return static_cast<long long>(value.asArray()->size());
            core::Value::Array mapped;
            mapped.reserve(value.asArray()->size());
            for (const auto& element : *value.asArray()) mapped.push_back(valueForComponent(element, component));
            return mapped;
        }
        case K::String:
            if (component == "length") return static_cast<long long>(ValueComparison::utf16Length(*value.asString()));
            return {};
        default: return {};
    }
}

core::Value Expression::valueForComponents(core::Value value, const std::vector<std::string>& components, size_t from) {
    for (size_t i = from; i < components.size(); ++i) {
        if (isAggregateFunction(components[i])) {
            const auto* array = value.asArray();
            if (!array) return {};
            core::Value::Array values;
            values.reserve(array->size());
            for (const auto& element : *array) values.push_back(valueForComponents(element, components, i + 1));
            return aggregateOf(components[i], values);
        }
        // SELF stays on the value reached so far, wherever it stands in the path.
        if (components[i] == "SELF") continue;
        value = valueForComponent(value, components[i]);
    }
    return value;
}

core::Value Expression::evaluate(const core::Value& object, VariableBindings& variables) const {
    switch (kind_) {
        case Kind::Constant: return constant_;
        case Kind::EvaluatedObject: return object;
        case Kind::Variable:
            // The newest binding is tried first, so an inner subquery's variable hides an outer
            // one of the same name. An unbound name gives null.
            for (auto it = variables.rbegin(); it != variables.rend(); ++it)
                if (it->first == name_) return it->second;
            return {};
        case Kind::KeyPath: return valueForComponents(base_->evaluate(object, variables), components_, 0);
        case Kind::Aggregate: {
            core::Value::Array values;
            for (const auto& item : items_) values.push_back(item->evaluate(object, variables));
            return values;
        }
        case Kind::Subquery: {
            core::Value collection = base_->evaluate(object, variables);
            core::Value::Array matches;
            const auto* array = collection.asArray();
            // Anything but an array gives an empty array, not null, so @count on the subquery is
            // 0.
            if (!array) return matches;
            for (const auto& element : *array) {
                // The element is both bound to the variable and passed as the object, so in the
                // predicate a plain key and a key after $name start from the same element. Outer
                // bindings stay visible below it.
                variables.emplace_back(name_, element);
                bool match = predicate_->evaluate(element, variables);
                variables.pop_back();
                if (match) matches.push_back(element);
            }
            return matches;
        }
    }
    return {};
}

std::string Expression::description() const {
    switch (kind_) {
        case Kind::Constant:
            if (constant_.kind() == core::Value::Kind::String) return "\"" + *constant_.asString() + "\"";
            return constant_.description();
        case Kind::EvaluatedObject: return "SELF";
        case Kind::Variable: return "$" + name_;
        case Kind::KeyPath: {
            // A base of SELF is left out: components a and b print as a.b, or as $x.a.b from the
            // variable x. With no components either, SELF is printed.
            std::string text = base_->kind() == Kind::EvaluatedObject ? "" : base_->description();
            for (const auto& component : components_) text += (text.empty() ? "" : ".") + component;
            return text.empty() ? "SELF" : text;
        }
        case Kind::Aggregate: {
            std::string text = "{";
            for (size_t i = 0; i < items_.size(); ++i) text += (i ? ", " : "") + items_[i]->description();
            return text + "}";
        }
        case Kind::Subquery:
            return "SUBQUERY(" + base_->description() + ", $" + name_ + ", " + predicate_->description() + ")";
    }
    return {};
}

}  // namespace store
