#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/ArchivableRegistry.h"
#include "core/KeyedArchiver.h"
#include "core/KeyedUnarchiver.h"
#include "support/ResultTesting.h"

namespace {

using core::Value;

class Team;

class Member : public core::Archivable {
public:
    std::string className() const override { return "TestMember"; }
    void encode(core::KeyedArchiver& coder) const override;
    bool decode(core::KeyedUnarchiver& coder) override;

    std::string name;
    std::optional<std::int64_t> age;
    std::weak_ptr<Team> team;  // back reference: makes a cycle in the archive
};

class Team : public core::Archivable {
public:
    std::string className() const override { return "TestTeam"; }
    void encode(core::KeyedArchiver& coder) const override {
        coder.encode("title", title);
        Value::Array list;
        for (const auto& m : members) list.emplace_back(std::shared_ptr<core::Object>(m));
        coder.encode("members", list);
        coder.encodeObject("captain", captain);
        coder.encode("extras", extras);
    }
    bool decode(core::KeyedUnarchiver& coder) override {
        title = coder.decodeString("title").value_or("");
        if (auto list = coder.decodeValue("members"); list && list->asArray()) {
            for (const Value& item : *list->asArray()) {
                if (auto m = std::dynamic_pointer_cast<Member>(item.asObject())) members.push_back(m);
            }
        }
        captain = coder.decodeObject<Member>("captain");
        extras = coder.decodeValue("extras").value_or(Value());
        return true;
    }

    std::string title;
    std::vector<std::shared_ptr<Member>> members;
    std::shared_ptr<Member> captain;
    Value extras;
};

void Member::encode(core::KeyedArchiver& coder) const {
    coder.encode("name", name);
    if (age) coder.encode("age", *age);
    coder.encodeObject("team", team.lock());
}

bool Member::decode(core::KeyedUnarchiver& coder) {
    auto decodedName = coder.decodeString("name");
    if (!decodedName) return false;
    name = *decodedName;
    age = coder.decodeInt64("age");
    team = coder.decodeWeakObject<Team>("team");
    return true;
}

// Refuses to decode, as a class whose required field is damaged would.
class Refusing : public core::Archivable {
public:
    std::string className() const override { return "TestRefusing"; }
    void encode(core::KeyedArchiver&) const override {}
    bool decode(core::KeyedUnarchiver&) override { return false; }
};

// A node of a linked graph that counts its live instances, to see that nothing decoded stays
// alive once the result is let go.
class Link : public core::Archivable {
public:
    Link() { ++alive; }
    ~Link() override { --alive; }
    std::string className() const override { return "TestLink"; }
    void encode(core::KeyedArchiver& coder) const override {
        coder.encodeObject("next", next);
        coder.encodeObject("back", back.lock());
        coder.encode("extra", extra);
    }
    bool decode(core::KeyedUnarchiver& coder) override {
        next = coder.decodeObject<Link>("next");
        back = coder.decodeWeakObject<Link>("back");
        extra = coder.decodeValue("extra").value_or(Value());
        return true;
    }

    static inline int alive = 0;
    std::shared_ptr<Link> next;
    std::weak_ptr<Link> back;
    Value extra;
};

class NotArchivable : public core::Object {
public:
    std::string className() const override { return "TestPlainObject"; }
};

class KeyedArchiverTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto& registry = core::ArchivableRegistry::shared();
        registry.registerClass<Member>("TestMember");
        registry.registerClass<Team>("TestTeam");
        registry.registerClass<Refusing>("TestRefusing");
        registry.registerClass<Link>("TestLink");
    }

    static std::shared_ptr<Team> makeTeam() {
        auto team = std::make_shared<Team>();
        team->title = "Hytte\u00e6\u00f8\u00e5 \U0001F600";
        for (const char* name : {"Ola", "Kari", "\u00c5se"}) {
            auto m = std::make_shared<Member>();
            m->name = name;
            m->team = team;
            team->members.push_back(m);
        }
        team->members[0]->age = 41;
        team->captain = team->members[1];  // shared with the member list
        team->extras = Value(Value::Dictionary{
            {"amount", Value(*core::Decimal::fromString("-1234.56"))},
            {"nan", Value(core::Decimal::notANumber())},
            {"real", Value(0.1)},
            {"notANumber", Value(std::numeric_limits<double>::quiet_NaN())},
            {"big", Value(static_cast<long long>(std::numeric_limits<std::int64_t>::min()))},
            {"flag", Value(true)},
            {"none", Value()},
            {"bytes", Value(core::Data{0, 255, 7})},
            {"when", Value(core::Date(1'370'257'530.25))},
            {"literal", Value::number("12.50")},
            {"nested", Value(Value::Array{Value(1), Value(Value::Array{Value("deep")}), Value(Value::Dictionary{})})},
        });
        return team;
    }

    static core::Data archived(const Value& root) {
        auto data = core::KeyedArchiver::archivedData(root);
        EXPECT_TRUE(data.ok()) << testsupport::errorText(data);
        return std::move(data).valueOr(core::Data{});
    }
};

TEST_F(KeyedArchiverTest, NestedGraphRoundTripsWithSharingAndCycles) {
    auto original = makeTeam();
    auto data = core::KeyedArchiver::archivedData(original);
    ASSERT_TRUE(data.ok());

    auto read = core::KeyedUnarchiver::unarchiveObject<Team>(*data, "TestTeam");
    ASSERT_TRUE(read) << testsupport::errorText(read);
    auto team = *read;
    EXPECT_EQ(team->title, original->title);
    ASSERT_EQ(team->members.size(), 3u);
    EXPECT_EQ(team->members[2]->name, "\u00c5se");
    EXPECT_EQ(team->members[0]->age, 41);
    EXPECT_EQ(team->members[1]->age, std::nullopt);  // absent key decodes to nothing
    EXPECT_EQ(team->captain, team->members[1]);       // one object, not a copy
    for (const auto& m : team->members) EXPECT_EQ(m->team.lock(), team);

    const Value& extras = team->extras;
    EXPECT_EQ(extras, original->extras);
    EXPECT_EQ(extras.find("amount")->kind(), Value::Kind::Decimal);
    EXPECT_TRUE(extras.find("nan")->asDecimal()->isNaN());
    EXPECT_EQ(extras.find("real")->asDouble(), 0.1);
    EXPECT_TRUE(std::isnan(*extras.find("notANumber")->asDouble()));
    EXPECT_EQ(extras.find("big")->asInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(extras.find("when")->kind(), Value::Kind::Date);
    EXPECT_EQ(*extras.find("literal")->numberText(), "12.50");
    EXPECT_EQ(extras.find("none")->kind(), Value::Kind::Null);
}

TEST_F(KeyedArchiverTest, ArraysOfObjectsAndPlainValuesAsRoot) {
    auto team = makeTeam();
    Value root(Value::Array{Value(std::shared_ptr<core::Object>(team->members[0])), Value("x"), Value(2),
                            Value(std::shared_ptr<core::Object>(team))});
    auto decoded = core::KeyedUnarchiver::unarchiveValue(archived(root));
    ASSERT_TRUE(decoded && decoded->asArray());
    auto member = std::dynamic_pointer_cast<Member>(decoded->asArray()->at(0).asObject());
    auto decodedTeam = std::dynamic_pointer_cast<Team>(decoded->asArray()->at(3).asObject());
    ASSERT_TRUE(member && decodedTeam);
    EXPECT_EQ(member->name, "Ola");
    EXPECT_EQ(member->team.lock(), decodedTeam);  // reached first through the member's back reference
    EXPECT_EQ(decodedTeam->members[0], member);
    EXPECT_EQ(decoded->asArray()->at(1), Value("x"));

    EXPECT_EQ(core::KeyedUnarchiver::unarchiveValue(archived(Value())), Value());
    EXPECT_EQ(core::KeyedUnarchiver::unarchiveValue(archived(Value("only"))), Value("only"));
}

TEST_F(KeyedArchiverTest, RootClassIsChecked) {
    auto data = *core::KeyedArchiver::archivedData(makeTeam());
    auto other = core::KeyedUnarchiver::unarchiveObject(data, "TestMember");
    ASSERT_FALSE(other);
    EXPECT_EQ(other.error().code(), core::KeyedUnarchiver::UnexpectedRoot);
    EXPECT_NE(other.error().localizedDescription().find("TestMember"), std::string::npos);
    EXPECT_FALSE(core::KeyedUnarchiver::unarchiveObject(archived(Value("text")), "TestTeam"));
    EXPECT_TRUE(core::KeyedUnarchiver::unarchiveObject(data, "TestTeam"));
}

TEST_F(KeyedArchiverTest, TruncatedArchiveFailsAtEveryLength) {
    const auto data = *core::KeyedArchiver::archivedData(makeTeam());
    for (std::size_t length = 0; length < data.size(); ++length) {
        const std::span<const std::uint8_t> prefix(data.data(), length);
        auto value = core::KeyedUnarchiver::unarchiveValue(prefix);
        ASSERT_FALSE(value) << length;
        EXPECT_FALSE(value.error().localizedDescription().empty()) << length;
        EXPECT_FALSE(core::KeyedUnarchiver::unarchiveObject(prefix, "TestTeam")) << length;
    }
}

TEST_F(KeyedArchiverTest, DamagedArchivesGiveAnError) {
    auto data = archived(Value(Value::Array{Value("a")}));
    struct Case { const char* what; core::Data bytes; };
    core::Data trailing = data;
    trailing.push_back(0);
    core::Data badMagic = data;
    badMagic[0] = 'X';
    core::Data badVersion = data;
    badVersion[4] = 9;
    const Case cases[] = {
        {"trailing byte", trailing},
        {"magic", badMagic},
        {"version", badVersion},
        {"reference out of range", {'S', 'V', 'K', 'A', 1, 0, 0x0C, 0}},
        {"unknown tag", {'S', 'V', 'K', 'A', 1, 0, 0x7F}},
        {"huge count", {'S', 'V', 'K', 'A', 1, 0, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"overlong varint", {'S', 'V', 'K', 'A', 1, 0, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"bad decimal", {'S', 'V', 'K', 'A', 1, 0, 0x05, 2, 'x', 'y'}},
        {"duplicate key", {'S', 'V', 'K', 'A', 1, 0, 0x0B, 2, 1, 'k', 0x00, 1, 'k', 0x01}},
        {"unknown class", {'S', 'V', 'K', 'A', 1, 1, 5, 'N', 'o', 'n', 'e', '!', 0, 0x0C, 0}},
        {"empty class name", {'S', 'V', 'K', 'A', 1, 1, 0, 0, 0x0C, 0}},
    };
    for (const auto& c : cases) {
        auto value = core::KeyedUnarchiver::unarchiveValue(c.bytes);
        ASSERT_FALSE(value) << c.what;
        EXPECT_EQ(value.error().domain(), core::KeyedUnarchiver::kErrorDomain) << c.what;
        EXPECT_FALSE(value.error().localizedDescription().empty()) << c.what;
    }
}

TEST_F(KeyedArchiverTest, ARefusingObjectFailsTheWholeArchive) {
    auto team = makeTeam();
    team->extras = Value(Value::Dictionary{{"bad", Value(std::shared_ptr<core::Object>(std::make_shared<Refusing>()))}});
    auto read = core::KeyedUnarchiver::unarchiveObject(archived(Value(std::shared_ptr<core::Object>(team))), "TestTeam");
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().localizedDescription().find("TestRefusing"), std::string::npos);
}

TEST_F(KeyedArchiverTest, ArchivingRefusesWhatItCannotReadBack) {
    Value plain(std::shared_ptr<core::Object>(std::make_shared<NotArchivable>()));
    auto data = core::KeyedArchiver::archivedData(Value(Value::Array{plain}));
    ASSERT_FALSE(data);
    EXPECT_EQ(data.error().code(), core::KeyedArchiver::UnsupportedValue);
    EXPECT_NE(data.error().localizedDescription().find("TestPlainObject"), std::string::npos);

    Value deep("leaf");
    for (int i = 0; i < 600; ++i) deep = Value(Value::Array{deep});
    EXPECT_FALSE(core::KeyedArchiver::archivedData(deep));

    // A hand-made archive nested past the limit is refused on reading as well.
    core::Data bytes = {'S', 'V', 'K', 'A', 1, 0};
    for (int i = 0; i < 600; ++i) bytes.insert(bytes.end(), {0x0A, 1});
    bytes.push_back(0x00);
    EXPECT_FALSE(core::KeyedUnarchiver::unarchiveValue(bytes));
}

TEST_F(KeyedArchiverTest, TypedDecodersAnswerNothingForOtherKinds) {
    class Probe : public core::Archivable {
    public:
        std::string className() const override { return "TestProbe"; }
        void encode(core::KeyedArchiver& coder) const override {
            coder.encode("text", "7");
            coder.encode("number", 7);
        }
        bool decode(core::KeyedUnarchiver& coder) override {
            ok = coder.containsValueForKey("text") && !coder.containsValueForKey("missing") &&
                 coder.decodeInt64("text") == std::nullopt && coder.decodeString("number") == std::nullopt &&
                 coder.decodeInt64("number") == 7 && coder.decodeDouble("number") == 7.0 &&
                 coder.decodeValue("missing") == std::nullopt && !coder.decodeObject<Member>("text") &&
                 coder.decodeDate("number") == std::nullopt && coder.decodeData("text") == std::nullopt;
            return true;
        }
        bool ok = false;
    };
    core::ArchivableRegistry::shared().registerClass<Probe>("TestProbe");
    auto probe = core::KeyedUnarchiver::unarchiveObject<Probe>(
                     *core::KeyedArchiver::archivedData(std::make_shared<Probe>()), "TestProbe")
                     .valueOr(nullptr);
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->ok);
}

// Archives whose objects refer to themselves or to each other. Only weak back references may
// close a cycle; a cycle of strong references is refused before it forms, so that neither a
// decoded graph nor a refused one keeps itself alive.
TEST_F(KeyedArchiverTest, CyclesDecodeThroughWeakReferencesAndNeverLeak) {
    using Links = std::vector<std::shared_ptr<Link>>;
    struct Case {
        const char* what;
        std::function<void(const Links&)> wire;  // on three links; the first is the root
        bool decodes;
    };
    auto object = [](const std::shared_ptr<Link>& link) { return Value(std::shared_ptr<core::Object>(link)); };
    const Case cases[] = {
        {"itself, strongly", [](const Links& l) { l[0]->next = l[0]; }, false},
        {"itself, weakly", [](const Links& l) { l[0]->back = l[0]; }, true},
        {"itself, inside a value", [&](const Links& l) { l[0]->extra = Value(Value::Array{object(l[0])}); }, false},
        {"a strong ring of three", [](const Links& l) { l[0]->next = l[1]; l[1]->next = l[2]; l[2]->next = l[0]; }, false},
        {"a ring closed weakly", [](const Links& l) { l[0]->next = l[1]; l[1]->next = l[2]; l[2]->back = l[0]; }, true},
        // Reached first through the weak side, the strong ring closes after the inner object is done.
        {"weak first, then strong both ways", [&](const Links& l) {
             l[0]->back = l[1];
             l[1]->next = l[0];
             l[0]->extra = object(l[1]);
         }, false},
        {"shared, without a cycle", [](const Links& l) { l[0]->next = l[1]; l[0]->extra = Value(Value::Array{}); l[1]->next = l[2]; l[0]->back = l[2]; }, true},
    };
    for (const auto& c : cases) {
        core::Data data;
        {
            Links links{std::make_shared<Link>(), std::make_shared<Link>(), std::make_shared<Link>()};
            c.wire(links);
            data = archived(object(links[0]));
            for (const auto& link : links) {  // the originals' own cycles
                link->next.reset();
                link->extra = Value();
            }
        }
        ASSERT_EQ(Link::alive, 0) << c.what;
        auto read = core::KeyedUnarchiver::unarchiveObject<Link>(data, "TestLink");
        const std::string error = testsupport::errorText(read);
        EXPECT_EQ(read.ok(), c.decodes) << c.what << ": " << error;
        if (!c.decodes) {
            EXPECT_NE(error.find("cycle"), std::string::npos) << c.what << ": " << error;
        }
        EXPECT_EQ(core::KeyedUnarchiver::unarchiveValue(data).ok(), c.decodes) << c.what;
        read = core::Error();  // lets the decoded graph go
        EXPECT_EQ(Link::alive, 0) << c.what;
    }
}

TEST_F(KeyedArchiverTest, AWeakBackReferenceReachesTheObjectStillBeingDecoded) {
    auto link = std::make_shared<Link>();
    link->next = std::make_shared<Link>();
    link->next->back = link;
    auto decoded = core::KeyedUnarchiver::unarchiveObject<Link>(archived(Value(std::shared_ptr<core::Object>(link))), "TestLink")
                       .valueOr(nullptr);
    ASSERT_TRUE(decoded && decoded->next);
    EXPECT_EQ(decoded->next->back.lock(), decoded);
    std::weak_ptr<Link> watch = decoded;
    decoded.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
