/*
 * Builds trees of condition nodes, evaluates them in memory against a value and writes them back
 * as text. The static factories fill a fresh node and wrap it in a Predicate, which holds it as
 * const, so copies of a predicate share one tree. Evaluation walks down from the root: compounds
 * combine the answers of their children, and a comparison evaluates its two expressions and hands
 * the values to compare(), once or element by element of the left side. One set of variable
 * bindings travels by reference through the whole walk.
 */
#include "store/Predicate.h"

#include "store/ManagedObject.h"
#include "store/PredicateParser.h"

namespace store {

namespace {

std::shared_ptr<Predicate::Node> makeNode(Predicate::Kind kind) {
    auto node = std::make_shared<Predicate::Node>();
    node->kind = kind;
    return node;
}

// Two values without an order between them fail every ordered test, so `a < b` and `a >= b` can
// both be false, and NOT (a < b) is not the same as a >= b.
bool orderHolds(const core::Value& l, const core::Value& r, StringOptions options, bool (*test)(int)) {
    auto result = ValueComparison::order(l, r, options);
    return result && test(*result);
}

bool compare(const core::Value& l, Predicate::Operator op, const core::Value& r, StringOptions options) {
    using Op = Predicate::Operator;
    const std::string* ls = l.asString();
    const std::string* rs = r.asString();
    switch (op) {
        case Op::Equal: return ValueComparison::equal(l, r, options);
        // The plain opposite of Equal, so it holds whenever equal() answers false, while the
        // ordered operators below are false when there is no order.
        case Op::NotEqual: return !ValueComparison::equal(l, r, options);
        case Op::Less: return orderHolds(l, r, options, [](int c) { return c < 0; });
        case Op::LessOrEqual: return orderHolds(l, r, options, [](int c) { return c <= 0; });
        case Op::Greater: return orderHolds(l, r, options, [](int c) { return c > 0; });
        case Op::GreaterOrEqual: return orderHolds(l, r, options, [](int c) { return c >= 0; });
        case Op::Contains:
            // An array on the left is searched for an element equal to the right side; otherwise
            // both sides must be strings and the test is for a substring. Another mix of kinds
            // answers false, not an error.
            if (const auto* array = l.asArray()) {
                for (const auto& element : *array)
                    if (ValueComparison::equal(element, r, options)) return true;
                return false;
            }
            return ls && rs && ValueComparison::contains(*ls, *rs, options);
        case Op::In:
            // CONTAINS with the sides exchanged: the array or the text to search is on the right,
            // so 'b' IN 'abc' becomes contains("abc", "b").
            if (const auto* array = r.asArray()) {
                for (const auto& element : *array)
                    if (ValueComparison::equal(l, element, options)) return true;
                return false;
            }
            return ls && rs && ValueComparison::contains(*rs, *ls, options);
        case Op::BeginsWith: return ls && rs && ValueComparison::beginsWith(*ls, *rs, options);
        case Op::EndsWith: return ls && rs && ValueComparison::endsWith(*ls, *rs, options);
        case Op::Like: return ls && rs && ValueComparison::like(*ls, *rs, options);
        case Op::Between: {
            const auto* bounds = r.asArray();
            // Both ends count: with {1, 5} the values 1 and 5 match. Reversed bounds such as {5,
            // 1} match nothing, since no value is at least 5 and at most 1.
            if (!bounds || bounds->size() != 2) return false;
            return orderHolds(l, (*bounds)[0], options, [](int c) { return c >= 0; }) &&
                   orderHolds(l, (*bounds)[1], options, [](int c) { return c <= 0; });
        }
    }
    return false;
}

// Gives for each operator a spelling that the parser reads as the same operator; aliases such as =
// or <> come out as == and !=.
const char* operatorText(Predicate::Operator op) {
    using Op = Predicate::Operator;
    switch (op) {
        case Op::Equal: return "==";
        case Op::NotEqual: return "!=";
        case Op::Less: return "<";
        case Op::LessOrEqual: return "<=";
        case Op::Greater: return ">";
        case Op::GreaterOrEqual: return ">=";
        case Op::Contains: return "CONTAINS";
        case Op::BeginsWith: return "BEGINSWITH";
        case Op::EndsWith: return "ENDSWITH";
        case Op::Like: return "LIKE";
        case Op::In: return "IN";
        case Op::Between: return "BETWEEN";
    }
    return "?";
}

}  // namespace

core::Result<Predicate> Predicate::withFormat(std::string_view format, std::vector<core::Value> arguments) {
    return PredicateParser::parse(format, std::move(arguments));
}

Predicate Predicate::truePredicate() { return Predicate(makeNode(Kind::True)); }
Predicate Predicate::falsePredicate() { return Predicate(makeNode(Kind::False)); }

Predicate Predicate::comparison(std::shared_ptr<const Expression> lhs, Operator op, std::shared_ptr<const Expression> rhs,
                                StringOptions options, Modifier modifier) {
    auto node = makeNode(Kind::Comparison);
    node->lhs = std::move(lhs);
    node->op = op;
    node->rhs = std::move(rhs);
    node->options = options;
    node->modifier = modifier;
    return Predicate(node);
}

// An empty list is accepted: evaluate() then finds no child that fails and answers true, where an
// empty orPredicate() answers false.
Predicate Predicate::andPredicate(std::vector<Predicate> children) {
    auto node = makeNode(Kind::And);
    node->children = std::move(children);
    return Predicate(node);
}

Predicate Predicate::orPredicate(std::vector<Predicate> children) {
    auto node = makeNode(Kind::Or);
    node->children = std::move(children);
    return Predicate(node);
}

Predicate Predicate::notPredicate(Predicate child) {
    auto node = makeNode(Kind::Not);
    // evaluate() and description() read children.front() of a Not node, so there must be exactly
    // one child here.
    node->children.push_back(std::move(child));
    return Predicate(node);
}

// Only a comparison node sets the operator, modifier, options and sides; for other kinds these
// accessors give the Node defaults, with lhs() and rhs() null, so check kind() first.
Predicate::Kind Predicate::kind() const { return node_->kind; }
Predicate::Operator Predicate::op() const { return node_->op; }
Predicate::Modifier Predicate::modifier() const { return node_->modifier; }
StringOptions Predicate::options() const { return node_->options; }
const std::shared_ptr<const Expression>& Predicate::lhs() const { return node_->lhs; }
const std::shared_ptr<const Expression>& Predicate::rhs() const { return node_->rhs; }
std::vector<Predicate> Predicate::children() const { return node_->children; }

bool Predicate::evaluate(const core::Value& object) const {
    VariableBindings variables;
    return evaluate(object, variables);
}

bool Predicate::evaluate(const std::shared_ptr<ManagedObject>& object) const {
    return evaluate(core::Value(std::static_pointer_cast<core::Object>(object)));
}

bool Predicate::evaluate(const core::Value& object, VariableBindings& variables) const {
    const Node& node = *node_;
    switch (node.kind) {
        case Kind::True: return true;
        case Kind::False: return false;
        case Kind::And:
            for (const auto& child : node.children)
                if (!child.evaluate(object, variables)) return false;
            return true;
        case Kind::Or:
            for (const auto& child : node.children)
                if (child.evaluate(object, variables)) return true;
            return false;
        case Kind::Not: return !node.children.front().evaluate(object, variables);
        case Kind::Comparison: {
            core::Value l = node.lhs->evaluate(object, variables);
            core::Value r = node.rhs->evaluate(object, variables);
            if (node.modifier == Modifier::Direct) return compare(l, node.op, r, node.options);
            core::Value::Array single;
            const core::Value::Array* elements = l.asArray();
            // With a modifier, a left value that is not an array counts as a collection of one,
            // and null as an empty one. `single` is declared outside this block because `elements`
            // may point to it during the loop.
            if (!elements) {
                if (!l.isNull()) single.push_back(l);
                elements = &single;
            }
            for (const auto& element : *elements) {
                bool match = compare(element, node.op, r, node.options);
                if (node.modifier == Modifier::Any && match) return true;
                if (node.modifier == Modifier::None && match) return false;
                if (node.modifier == Modifier::All && !match) return false;
            }
            // No element decided the answer. ANY found no match and is false; ALL and NONE met
            // nothing against them and are true, which also covers an empty collection.
            return node.modifier != Modifier::Any;
        }
    }
    return false;
}

std::vector<std::shared_ptr<ManagedObject>> Predicate::filter(const std::vector<std::shared_ptr<ManagedObject>>& objects) const {
    std::vector<std::shared_ptr<ManagedObject>> result;
    for (const auto& object : objects)
        if (evaluate(object)) result.push_back(object);
    return result;
}

core::Value::Array Predicate::filter(const core::Value::Array& values) const {
    core::Value::Array result;
    for (const auto& value : values)
        if (evaluate(value)) result.push_back(value);
    return result;
}

std::string Predicate::description() const {
    const Node& node = *node_;
    switch (node.kind) {
        case Kind::True: return "TRUEPREDICATE";
        case Kind::False: return "FALSEPREDICATE";
        // No parentheses are needed here: a compound child prints its own, as in NOT (a == 1 AND b
        // == 2).
        case Kind::Not: return "NOT " + node.children.front().description();
        case Kind::And:
        case Kind::Or: {
            std::string text = "(";
            for (size_t i = 0; i < node.children.size(); ++i)
                text += (i ? (node.kind == Kind::And ? " AND " : " OR ") : "") + node.children[i].description();
            return text + ")";
        }
        case Kind::Comparison: {
            std::string modifier = node.modifier == Modifier::Any ? "ANY " : node.modifier == Modifier::All ? "ALL "
                                   : node.modifier == Modifier::None ? "NONE " : "";
            std::string options;
            if (node.options.any())
                options = std::string("[") + (node.options.caseInsensitive ? "c" : "") +
                          (node.options.diacriticInsensitive ? "d" : "") + "]";
            return modifier + node.lhs->description() + " " + operatorText(node.op) + options + " " + node.rhs->description();
        }
    }
    return {};
}

}  // namespace store
