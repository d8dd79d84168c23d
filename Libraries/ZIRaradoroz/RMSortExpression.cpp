/*
 * Orders records by a list of sort descriptors. compare() looks up each descriptor's key path in
 * both records and compares the two values, with the descriptor's own function or
 * naturalCompare(), until one pair differs. Values of different kinds are ordered by a rank, so
 * mixed or absent fields still compare.
 */
#include "RMSortExpression.h"

#include "core/Collation.h"

namespace {

const core::Value& nullValue() {
    static const core::Value value;
    return value;
}

// Follows a dotted path one step at a time: "a.b" finds "a" in the record, then "b" in the result.
// A step that finds nothing ends the walk and gives null. The result is a reference into the
// record or to the shared null, so it must not outlive the record.
const core::Value& valueForKeyPath(const core::Value& record, const std::string& keyPath) {
    const core::Value* current = &record;
    std::size_t start = 0;
    while (current) {
        const std::size_t dot = keyPath.find('.', start);
        current = current->find(keyPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return current ? *current : nullValue();
}

// Null sorts before numbers, then text, then dates, then the remaining kinds by their enum value.
// The offset of 4 keeps those clear of the ranks above.
int kindRank(const core::Value& value) {
    if (value.isNull()) return 0;
    if (value.isNumeric()) return 1;
    if (value.asString()) return 2;
    if (value.asDate()) return 3;
    return 4 + static_cast<int>(value.kind());
}

}  // namespace

std::weak_ordering RMSortExpression::naturalCompare(const core::Value& a, const core::Value& b) {
    const int rankA = kindRank(a);
    const int rankB = kindRank(b);
    // The number 10 comes before the text "2", as rank 1 is below rank 2. Past this line both
    // values share a rank, which is why b can be dereferenced below after testing only a.
    if (rankA != rankB) return rankA <=> rankB;
    if (a.isNumeric()) {
        const auto decimalA = a.asDecimal();
        const auto decimalB = b.asDecimal();
        // Decimals are compared exactly when both values have one; otherwise both go through
        // double, with 0 for a value that has none.
        if (decimalA && decimalB) return *decimalA <=> *decimalB;
        const double doubleA = a.asDouble().value_or(0);
        const double doubleB = b.asDouble().value_or(0);
        if (doubleA < doubleB) return std::weak_ordering::less;
        if (doubleB < doubleA) return std::weak_ordering::greater;
        return std::weak_ordering::equivalent;
    }
    if (const std::string* textA = a.asString()) return *textA <=> *b.asString();
    if (const auto dateA = a.asDate()) {
        const double secondsA = dateA->timeIntervalSince1970();
        const double secondsB = b.asDate()->timeIntervalSince1970();
        if (secondsA < secondsB) return std::weak_ordering::less;
        if (secondsB < secondsA) return std::weak_ordering::greater;
    }
    return std::weak_ordering::equivalent;
}

std::weak_ordering RMSortExpression::caseInsensitiveCompare(const core::Value& a, const core::Value& b) {
    const std::string* textA = a.asString();
    const std::string* textB = b.asString();
    // Case is ignored only between two texts; other pairs fall back to the natural order.
    if (textA && textB) return core::caseInsensitiveCompare(*textA, *textB);
    return naturalCompare(a, b);
}

std::weak_ordering RMSortExpression::compare(const core::Value& a, const core::Value& b) const {
    for (const auto& descriptor : sortDescriptors_) {
        const core::Value& valueA = valueForKeyPath(a, descriptor.key);
        const core::Value& valueB = valueForKeyPath(b, descriptor.key);
        const std::weak_ordering order =
            descriptor.compare ? descriptor.compare(valueA, valueB) : naturalCompare(valueA, valueB);
        // The first difference decides, and later descriptors only break ties. Comparing 0 with
        // the order flips it: for a descending key with 30 and 40, less becomes greater, so 40
        // comes first.
        if (order != 0) return descriptor.ascending ? order : 0 <=> order;
    }
    return std::weak_ordering::equivalent;
}
