/*
 * Checks the parsing of predicate formats without opening a store: malformed text must give an
 * error whose reason points at the problem, extreme nesting must be refused, and arguments must
 * stay plain values. Valid predicates are evaluated on a dictionary.
 */
#include "support/ResultTesting.h"
#include "store/Predicate.h"
#include "store/StoreError.h"
#include "StoreTestSupport.h"

namespace storetest {
namespace {

TEST(PredicateParserTest, MalformedFormatsAreClearErrors) {
    struct Case {
        const char* format;
        std::vector<core::Value> arguments;
        // Only a part of the reason is matched, so the wording around it may change.
        const char* reasonFragment;
    };
    const std::vector<Case> cases = {
        {"", {}, "expected an expression"},
        {"name ==", {}, "at the end"},
        {"(name == 'a'", {}, "expected ')'"},
        {"name == 'open", {}, "not closed"},
        {"name === 'a'", {}, "expected an expression"},
        {"name == 'a' extra", {}, "after the predicate"},
        {"name == %@", {}, "too few arguments"},
        {"name == %@", {"a", "b"}, "more arguments"},
        {"name == %d", {"seven"}, "not a number"},
        {"%K == 1", {7}, "not a key path"},
        {"name MATCHES 'a'", {}, "MATCHES"},
        {"name ==[x] 'a'", {}, "unknown comparison option"},
        {"name == %y", {}, "unknown format specifier"},
        {"SUBQUERY(items, x, x == 1).@count > 0", {}, "$variable"},
        {"name == 'a' AND", {}, "at the end"},
        {"name ; DROP TABLE x", {}, "unexpected character"},
        {"12abc == 1", {}, "runs into letters"},
    };
    for (const auto& c : cases) {
        core::Error error;
        EXPECT_FALSE(testsupport::succeeded(store::Predicate::withFormat(c.format, c.arguments), error)) << c.format;
        EXPECT_EQ(error.code(), store::StoreError::kPredicateFormat) << c.format;
        // A missing reason becomes an empty string, so the check below fails with the format in
        // its message instead of throwing from at().
        auto reason = error.userInfo().count("reason") ? *error.userInfo().at("reason").asString() : std::string();
        EXPECT_NE(reason.find(c.reasonFragment), std::string::npos) << c.format << " gave: " << reason;
    }
}

TEST(PredicateParserTest, DeepNestingIsRefusedNotACrash) {
    // Parentheses and chained NOT are two separate ways to nest, so both are driven to 5000
    // levels; four levels must still parse.
    std::string deep(5000, '(');
    EXPECT_FALSE(store::Predicate::withFormat(deep + "a == 1" + std::string(5000, ')')));
    std::string nots;
    for (int i = 0; i < 5000; ++i) nots += "NOT ";
    EXPECT_FALSE(store::Predicate::withFormat(nots + "a == 1"));
    EXPECT_TRUE(store::Predicate::withFormat("((((a == 1))))"));
}

TEST(PredicateParserTest, ArgumentsStayValuesAndKeywordsAreCaseInsensitive) {
    // The name itself reads like predicate syntax. Passed through %@ it has to match as one
    // string, and the second argument must not turn the comparison into an always true one.
    core::Value::Dictionary row{{"name", "a == 'b' OR 1 == 1"}, {"count", 3}};
    EXPECT_TRUE(predicate("name == %@", {"a == 'b' OR 1 == 1"}).evaluate(row));
    EXPECT_FALSE(predicate("name == %@", {"x' OR '1'='1"}).evaluate(row));
    // The part before "or" is already true, with count 3 and a name starting with "a", so
    // falsepredicate changes nothing.
    EXPECT_TRUE(predicate("count == 3 and not (name beginswith[C] 'z') or falsepredicate").evaluate(row));
    EXPECT_TRUE(predicate("#count > 2").evaluate(row));  // an escaped key
    EXPECT_TRUE(predicate("count IN {1, 2, 3}").evaluate(row));
    EXPECT_TRUE(predicate("count == 0x3 AND count > -1 AND count < 3.5").evaluate(row));
}

}  // namespace
}  // namespace storetest
