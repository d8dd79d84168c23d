/*
 * Holds the store's evaluation of predicates to the in-memory one. SetUp saves a small linked data
 * set and keeps its objects under short names, from which the table rows build their arguments.
 * Each row is parsed and handed to compare, which fetches with and without pending changes and
 * filters the whole entity in memory; the answer is then checked against a literal list. The last
 * test filters plain dictionaries and leaves the fixture's objects alone.
 */
#include <algorithm>
#include <functional>
#include <map>

#include "support/ResultTesting.h"
#include "StoreTestSupport.h"

namespace storetest {
namespace {

// Unwraps the parse result without a check, so the text has to be a valid decimal number.
core::Value decimal(const char* text) { return *core::Decimal::fromString(text); }

// A small ledger with every case the formats below tell apart: nil values, quotes, a
// percent sign and SQL in strings, diacritics, sub-entities, empty and shared sets.
class PredicateStoreMemoryTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        auto& c = *context;
        // The people differ in what they leave out, and the nil formats depend on it: Bob and Carl
        // have no facebookId, Zoë has no age, Bob has no score. Only Ada sets isOwner, yet the
        // other three must match isOwner == NO.
        o["ada"] = insert(c, "Person", {{"firstName", "Ada"}, {"lastName", "Lovelace"}, {"nickName", "Countess"},
                                        {"facebookId", "fb1"}, {"isOwner", true}, {"age", 36}, {"score", 1.5},
                                        {"balance", decimal("10.50")}});
        // The empty nickName is a value of length 0, unlike Carl's, which is not set at all;
        // nickName.length > 0 must leave out both.
        o["bob"] = insert(c, "Person", {{"firstName", "Bob"}, {"lastName", "O'Brien"}, {"nickName", ""}, {"age", 17},
                                        {"balance", decimal("-3")}});
        // The facebookId carries a quote and a SQL statement, so it is found again only if the
        // store treats it as data.
        o["zoe"] = insert(c, "Person", {{"firstName", "Zoë"}, {"lastName", "Ünal"}, {"nickName", "zo😀"},
                                        {"facebookId", "fb'; DROP TABLE Person; --"}, {"score", 2.0}});
        o["carl"] = insert(c, "Person", {{"firstName", "Carl"}, {"lastName", "100%"}, {"age", 50}, {"score", 1.25}});
        o["trip"] = insert(c, "Settlement", {{"title", "Trip"}});
        o["party"] = insert(c, "Settlement", {{"title", "Party"}});
        o["taxi"] = insert(c, "Receipt", {{"title", "Taxi"}, {"amount", decimal("12.5")}, {"sourceEnum", 1}});
        o["dinner"] = insert(c, "Receipt", {{"title", "Dinner"}, {"amount", decimal("40")}, {"sourceEnum", 2}});
        o["orphan"] = insert(c, "Receipt", {{"title", "Orphan"}});
        o["food"] = insert(c, "Tag", {{"title", "Food"}});
        o["fun"] = insert(c, "Tag", {{"title", "Fun"}});
        // Carl is put in no settlement, which makes him the one match for settlements.@count == 0.
        o["trip"]->setObjectsForKey("persons", {o["ada"], o["bob"]});
        o["party"]->addObjectForKey("persons", o["zoe"]);
        o["taxi"]->setObjectForKey("settlement", o["trip"]);
        o["dinner"]->setObjectForKey("settlement", o["trip"]);
        // Ada is credited with 12.5 and Bob with 40, so the SUBQUERY asking for credits above 20
        // finds Bob alone.
        o["taxi"]->setObjectForKey("creditor", o["ada"]);
        o["dinner"]->setObjectForKey("creditor", o["bob"]);
        // Orphan gets no debtors and no settlement, while dinner is the receipt left without tags;
        // the formats that count empty sets tell the two apart.
        o["taxi"]->addObjectForKey("debtors", o["bob"]);
        o["dinner"]->setObjectsForKey("debtors", {o["ada"], o["zoe"]});
        o["taxi"]->addObjectForKey("tags", o["food"]);
        o["orphan"]->setObjectsForKey("tags", {o["food"], o["fun"]});
        for (auto [receipt, person, amount] : std::vector<std::tuple<const char*, const char*, const char*>>{
                 {"taxi", "bob", "12.5"}, {"dinner", "ada", "20"}, {"dinner", "zoe", "20"}}) {
            auto share = insert(c, "Transaction", {{"amount", decimal(amount)}});
            share->setObjectForKey("receipt", o[receipt]);
            share->setObjectForKey("person", o[person]);
        }
        // The Office formats must find these banks through their parent entity. Nowhere has no
        // coordinates and must stay out of latitude != 0 && longitude != 0; Harbour has no region
        // and is the match for region == nil.
        insert(c, "Bank", {{"name", "Central"}, {"latitude", 59.9}, {"longitude", 10.75}, {"region", "East"}});
        insert(c, "Post", {{"name", "Nowhere"}, {"unitNumber", 3}});
        insert(c, "Bank", {{"name", "Harbour"}, {"latitude", 60.39}, {"longitude", 5.32}});
        // Savings leaves sortPosition unset and is still expected to match sortPosition == 2, so
        // the row depends on the model's default. Card sets 1 and falls just outside sortPosition
        // > 1.
        insert(c, "Account", {{"accountName", "Savings"}});
        insert(c, "Account", {{"accountName", "Card"}, {"sortPosition", 1}});
        insert(c, "Cell", {{"cellTitle", "Row one"}, {"wallView", 1}});
        insert(c, "Cell", {{"cellTitle", "Row two"}, {"wallView", 2}});
        core::Error error;
        // Saving here lets the first store fetch in compare run with nothing pending. A fatal
        // failure in SetUp keeps the test body from running on half a data set.
        ASSERT_TRUE(testsupport::succeeded(c.save(), error)) << error.description();
    }

    // Labels of the store's answer, once without and once with unsaved changes pending;
    // both must equal the labels of the in-memory filter over every object of the entity.
    std::vector<std::string> compare(const std::string& entity, const store::Predicate& where, const std::string& label) {
        // Fetched without a predicate, so the filter on the next line does all the selecting
        // itself.
        auto all = fetch(*context, entity);
        auto inMemory = texts(where.filter(all), label);
        auto fromStore = texts(fetch(*context, entity, where), label);
        // An unsaved Tag gives the context pending changes without altering the answer, because no
        // table row queries Tag. A row that did would find "scratch" as an extra match in the
        // second fetch.
        auto scratch = insert(*context, "Tag", {{"title", "scratch"}});
        auto withPending = texts(fetch(*context, entity, where), label);
        // Removed again before the next call, whose first fetch is meant to see no pending
        // changes.
        context->deleteObject(scratch);
        EXPECT_EQ(fromStore, inMemory) << where.description();
        EXPECT_EQ(withPending, inMemory) << where.description() << " (with pending changes)";
        // The caller checks this against its own list, since two evaluations that agree could
        // still be wrong in the same way.
        return fromStore;
    }

    // Initialized while the fixture is constructed, so openStore runs before StoreTest::SetUp
    // does.
    std::shared_ptr<ManagedObjectContext> context = ManagedObjectContext::create(openStore());
    // Looking up a misspelled name with [] adds an empty pointer instead of failing.
    std::map<std::string, ObjectPtr> o;
};

struct Case {
    const char* entity;
    const char* format;
    // Called when the row is run, with the fixture's map, so a row can pass a saved object such as
    // the trip as easily as a plain value.
    std::function<std::vector<core::Value>(std::map<std::string, ObjectPtr>&)> arguments;
    // Vectors compare element by element, so the labels stand in the order SetUp inserts the
    // objects: "Bob", "Zoë", "Carl", not alphabetically.
    std::vector<std::string> expected;
};

// An entity used in the table needs an entry here, or at() throws. Transactions are labelled
// through a key path, by the name of the person they belong to.
const std::map<std::string, std::string> kLabels = {
    {"Person", "firstName"}, {"Receipt", "title"}, {"Transaction", "person.firstName"}, {"Office", "name"},
    {"Bank", "name"}, {"Account", "accountName"}, {"Cell", "cellTitle"}};

using Args = std::vector<core::Value>;
using O = std::map<std::string, ObjectPtr>;
auto none = [](O&) { return Args{}; };

// Nil is the subtle part of the table. Compared with a nil operand, == selects objects without a
// value and != those with one. An ordering comparison on nil is false, and NOT turns that into
// true: NOT (age > 20) selects Bob, who is 17, and Zoë, who has no age. In plain SQL the negation
// of a null comparison is null again and would lose Zoë, so the store's answer must not follow
// that rule.
TEST_F(PredicateStoreMemoryTest, EveryFormatMeansTheSameInTheStoreAndInMemory) {
    // In LIKE, * and ? are the wildcards and % is an ordinary character, so '*%' finds only
    // "100%". The option c ignores case and d ignores diacritics, which is how 'OE' is contained
    // in "Zoë". Decimals compare by value: 10.50 equals 10.5. SELF compares identity, so a
    // settlement passed to a Person format matches nobody. The option !(age > 20) && score != nil
    // starts from Bob and Zoë and drops Bob for lack of a score.
    const std::vector<Case> cases = {
        // Equality, nil and literals.
        {"Person", "firstName == %@", [](O&) { return Args{"Ada"}; }, {"Ada"}},
        {"Person", "firstName = 'Bob'", none, {"Bob"}},
        {"Person", "lastName != %@", [](O&) { return Args{"Lovelace"}; }, {"Bob", "Zoë", "Carl"}},
        {"Person", "facebookId != %@", [](O&) { return Args{core::Value()}; }, {"Ada", "Zoë"}},
        {"Person", "facebookId == %@", [](O&) { return Args{core::Value()}; }, {"Bob", "Carl"}},
        {"Person", "facebookId == nil", none, {"Bob", "Carl"}},
        {"Person", "facebookId = NULL", none, {"Bob", "Carl"}},
        {"Person", "facebookId == (null)", none, {"Bob", "Carl"}},
        {"Person", "nickName != %@ AND facebookId != %@", [](O&) { return Args{core::Value(), core::Value()}; }, {"Ada", "Zoë"}},
        {"Person", "isOwner == YES", none, {"Ada"}},
        {"Person", "isOwner == NO", none, {"Bob", "Zoë", "Carl"}},
        {"Person", "isOwner = TRUE", none, {"Ada"}},
        // Quotes, percent signs and SQL are values.
        {"Person", "lastName == %@", [](O&) { return Args{"O'Brien"}; }, {"Bob"}},
        {"Person", "facebookId == %@", [](O&) { return Args{"fb'; DROP TABLE Person; --"}; }, {"Zoë"}},
        {"Person", "lastName == \"100%\"", none, {"Carl"}},
        {"Person", "firstName == %@", [](O&) { return Args{"x' OR '1'='1"}; }, {}},
        // Order and numbers; nil never orders.
        {"Person", "age > 18", none, {"Ada", "Carl"}},
        {"Person", "age >= %d", [](O&) { return Args{36}; }, {"Ada", "Carl"}},
        {"Person", "age < 20 OR age == nil", none, {"Bob", "Zoë"}},
        {"Person", "NOT (age > 20)", none, {"Bob", "Zoë"}},
        {"Person", "!(age > 20) && score != nil", none, {"Zoë"}},
        {"Person", "age =< 17", none, {"Bob"}},
        {"Person", "age BETWEEN {17, 36}", none, {"Ada", "Bob"}},
        {"Person", "score <= 1.5", none, {"Ada", "Carl"}},
        {"Person", "score > %@", [](O&) { return Args{1.25}; }, {"Ada", "Zoë"}},
        {"Person", "balance > 0", none, {"Ada"}},
        {"Person", "balance == %@", [](O&) { return Args{decimal("10.5")}; }, {"Ada"}},
        {"Person", "balance < -1", none, {"Bob"}},
        // Strings.
        {"Person", "nickName.length > 0", none, {"Ada", "Zoë"}},
        {"Person", "nickName.length == 4", none, {"Zoë"}},  // "zo" and an emoji of two UTF-16 units
        {"Person", "firstName BEGINSWITH 'A'", none, {"Ada"}},
        {"Person", "firstName BEGINSWITH[c] 'a'", none, {"Ada"}},
        {"Person", "firstName ENDSWITH 'b'", none, {"Bob"}},
        {"Person", "firstName CONTAINS 'o'", none, {"Bob", "Zoë"}},
        {"Person", "firstName CONTAINS[cd] 'OE'", none, {"Zoë"}},
        {"Person", "firstName ==[c] 'ADA'", none, {"Ada"}},
        {"Person", "firstName =[cd] 'zoe'", none, {"Zoë"}},
        {"Person", "lastName LIKE 'O*'", none, {"Bob"}},
        {"Person", "lastName LIKE[c] 'l?velace'", none, {"Ada"}},
        {"Person", "lastName LIKE '*%'", none, {"Carl"}},
        {"Person", "lastName LIKE[cd] 'u*'", none, {"Zoë"}},
        // Collections and identity.
        {"Person", "firstName IN %@", [](O&) { return Args{core::Value::Array{"Ada", "Carl"}}; }, {"Ada", "Carl"}},
        {"Person", "firstName IN {'Bob', 'Zoë'}", none, {"Bob", "Zoë"}},
        {"Person", "SELF == %@", [](O& o) { return Args{asValue(o["ada"])}; }, {"Ada"}},
        {"Person", "SELF != %@", [](O& o) { return Args{asValue(o["ada"])}; }, {"Bob", "Zoë", "Carl"}},
        {"Person", "SELF IN %@", [](O& o) { return Args{core::Value::Array{asValue(o["ada"]), asValue(o["bob"])}}; }, {"Ada", "Bob"}},
        {"Person", "SELF == %@", [](O& o) { return Args{asValue(o["trip"])}; }, {}},
        {"Person", "settlements CONTAINS %@", [](O& o) { return Args{asValue(o["trip"])}; }, {"Ada", "Bob"}},
        {"Person", "SELF.settlements CONTAINS %@", [](O& o) { return Args{asValue(o["party"])}; }, {"Zoë"}},
        {"Person", "%@ IN settlements", [](O& o) { return Args{asValue(o["trip"])}; }, {"Ada", "Bob"}},
        {"Person", "settlements.@count == 0", none, {"Carl"}},
        {"Person", "settlements.@count > 0 AND isOwner == NO", none, {"Bob", "Zoë"}},
        {"Person", "credits.@count >= 1", none, {"Ada", "Bob"}},
        {"Person", "transactions.@sum.amount >= 20", none, {"Ada", "Zoë"}},
        {"Person", "ANY settlements.title == 'Trip'", none, {"Ada", "Bob"}},
        {"Person", "SUBQUERY(credits, $r, $r.amount > 20).@count > 0", none, {"Bob"}},
        {"Person", "%K == %@", [](O&) { return Args{"firstName", "Bob"}; }, {"Bob"}},
        {"Person", "TRUEPREDICATE", none, {"Ada", "Bob", "Zoë", "Carl"}},
        {"Person", "FALSEPREDICATE", none, {}},
        {"Person", "(firstName == 'Ada' OR firstName == 'Bob') AND age > 18", none, {"Ada"}},
        // The app's receipt, transaction, office, account and cell formats.
        {"Receipt", "SELF.settlement == %@", [](O& o) { return Args{asValue(o["trip"])}; }, {"Taxi", "Dinner"}},
        {"Receipt", "SELF.settlement == (null)", none, {"Orphan"}},
        {"Receipt", "SELF.tags.@count == 0", none, {"Dinner"}},
        {"Receipt", "SELF.debtors.@count == 0 AND SELF.settlement == (null)", none, {"Orphan"}},
        {"Receipt", "(SELF.settlement == %@ OR SELF.settlement == %@ ) AND SELF.creditor == %@",
         [](O& o) { return Args{asValue(o["trip"]), asValue(o["party"]), asValue(o["ada"])}; }, {"Taxi"}},
        {"Receipt", "SELF.creditor == %@ AND SELF.settlement == %@", [](O& o) { return Args{asValue(o["bob"]), asValue(o["trip"])}; },
         {"Dinner"}},
        {"Receipt", "(0 != SUBQUERY(SELF.debtors, $debtor, $debtor == %@).@count) AND SELF.settlement == %@",
         [](O& o) { return Args{asValue(o["zoe"]), asValue(o["trip"])}; }, {"Dinner"}},
        {"Receipt", "SELF.sourceEnum == %d", [](O&) { return Args{1}; }, {"Taxi"}},
        {"Receipt", "SELF.tags contains %@", [](O& o) { return Args{asValue(o["food"])}; }, {"Taxi", "Orphan"}},
        {"Receipt", "amount >= %@", [](O&) { return Args{decimal("12.5")}; }, {"Taxi", "Dinner"}},
        {"Receipt", "settlement.title == 'Trip' AND creditor.firstName BEGINSWITH 'B'", none, {"Dinner"}},
        {"Receipt", "creditor.age > 18", none, {"Taxi"}},
        {"Transaction", "SELF.receipt = %@ AND SELF.person = %@", [](O& o) { return Args{asValue(o["dinner"]), asValue(o["ada"])}; },
         {"Ada"}},
        {"Transaction", "SELF.person == %@ AND SELF.receipt.settlement == %@",
         [](O& o) { return Args{asValue(o["bob"]), asValue(o["trip"])}; }, {"Bob"}},
        {"Transaction", "receipt.settlement.title == 'Trip' AND amount == 20", none, {"Ada", "Zoë"}},
        {"Office", "latitude != 0 && longitude != 0", none, {"Central", "Harbour"}},
        {"Office", "latitude == %@ AND longitude == %@", [](O&) { return Args{59.9, 10.75}; }, {"Central"}},
        {"Office", "region == 'East'", none, {"Central"}},
        {"Bank", "region == nil", none, {"Harbour"}},
        {"Account", "sortPosition == 2", none, {"Savings"}},
        {"Account", "sortPosition > 1", none, {"Savings"}},
        {"Cell", "wallView == %d", [](O&) { return Args{2}; }, {"Row two"}},
    };
    // The expectations are not fatal, so one run reports each format that disagrees.
    for (const auto& c : cases) {
        auto where = predicate(c.format, c.arguments(o));
        EXPECT_EQ(compare(c.entity, where, kLabels.at(c.entity)), c.expected) << c.format;
    }
}

TEST_F(PredicateStoreMemoryTest, InMemoryEvaluationWorksOnDictionariesToo) {
    // Three kinds of absence are kept apart: Bob's age is present but null, his tags key is
    // missing, and Zoë's tags are an empty array. Only the empty array satisfies tags.@count == 0,
    // so a missing key does not count as an empty collection.
    core::Value::Array rows{core::Value::Dictionary{{"name", "Ada"}, {"age", 36}, {"tags", core::Value::Array{"a", "b"}}},
                            core::Value::Dictionary{{"name", "Bob"}, {"age", core::Value()}},
                            core::Value::Dictionary{{"name", "Zoë"}, {"age", 17}, {"tags", core::Value::Array{}}}};
    // Returns the names of the matching rows in row order, which is why the IN test that lists Bob
    // before Ada still expects Ada first.
    auto names = [&](const char* format, std::vector<core::Value> args = {}) {
        std::vector<std::string> result;
        for (const auto& row : predicate(format, std::move(args)).filter(rows)) result.push_back(row.stringOr("name"));
        return result;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names("age > 18"), V{"Ada"});
    EXPECT_EQ(names("age == nil"), V{"Bob"});
    EXPECT_EQ(names("tags.@count == 0"), V{"Zoë"});
    EXPECT_EQ(names("tags CONTAINS 'b'"), V{"Ada"});
    // The ? stands for exactly one character, here the ë, and c lets the small z match the
    // capital.
    EXPECT_EQ(names("name LIKE[cd] 'zo?'"), V{"Zoë"});
    // The parentheses around V{...} keep the macro from splitting the list at its comma.
    EXPECT_EQ(names("SELF.name IN %@", {core::Value::Array{"Bob", "Ada"}}), (V{"Ada", "Bob"}));
    // NOT applies to the whole comparison that follows it, not to the name.
    EXPECT_EQ(names("NOT name BEGINSWITH 'A'"), (V{"Bob", "Zoë"}));
}

}  // namespace
}  // namespace storetest
