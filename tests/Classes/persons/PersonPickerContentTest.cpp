/*
 * Exercises the person picker's content, which groups, filters and searches persons, and the merge
 * that turns a picked person into one of the main store. Persons come from two places, the cache
 * through `cached` and the main store through `storedPerson` of the base fixture, and the merge
 * tests rest on that difference: a stored pick comes back as itself, a cached one is copied into a
 * stored person. The list tests build a content from a vector and read it by section number, with
 * `arrayKeys` giving the order of the sections. The base fixture empties both stores before each
 * test, so a match by name can only come from persons the test made itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PersonStoreTest.h"
#include "persons/BizMessage.h"
#include "persons/BizPersonCache.h"
#include "persons/PersonPickerContent.h"
#include "persons/PersonPickerMerge.h"

namespace {

using Persons = PersonPickerContent::Persons;

class PersonPickerContentTest : public personstest::PersonStoreTest {
protected:
    // A null name skips its setter, so the field stays unset. That differs from an empty string,
    // which the merge and nickname tests use as a case of its own.
    static std::shared_ptr<APPerson> cached(const char* first, const char* last = nullptr) {
        auto person = BizPersonCache::sharedInstance()->person();
        if (first) person->setFirstName(std::string(first));
        if (last) person->setLastName(std::string(last));
        return person;
    }
    // Keeps the order it is given, so a comparison checks the sorting as well as who is listed.
    // Names read back capitalised: "arne" is expected as "Arne".
    static std::vector<std::string> names(const Persons& persons) {
        std::vector<std::string> result;
        for (const auto& person : persons) result.push_back(person->fullName());
        return result;
    }
};

TEST_F(PersonPickerContentTest, SectionsFollowTheNorwegianAlphabetAndSortByFullName) {
    // Out of order and in mixed case on purpose. The surnames Ås and Ødegård would open other
    // sections if the surname decided.
    const Persons persons = {cached("Åse", "Berg"), cached("øystein"), cached("Ærlig", "Ås"), cached("Zara"),
                             cached("bjørn", "Dahl"), cached("Anna"),  cached("arne"),     cached("Ola", "Ødegård")};
    const auto content = PersonPickerContent::sortArrayOfPeopleIntoADictionary(persons, std::nullopt, false);
    // Eight persons give seven sections, as Anna and arne share A. The first letter of the full
    // name decides, so Ola Ødegård is under O. Plain code point order would put Å before Æ and Ø;
    // the Norwegian alphabet ends with Æ, Ø, Å.
    EXPECT_EQ(content.arrayKeys(), (std::vector<std::string>{"A", "B", "O", "Z", "Æ", "Ø", "Å"}));
    EXPECT_EQ(names(content.personsInSection(0)), (std::vector<std::string>{"Anna", "Arne"}))
        << "a lower-case first letter joins its capital's section, sorted without regard to case";
    // Counted from 0: A, B, O, Z and Æ are 0 to 4, so Ø is 5.
    EXPECT_EQ(names(content.personsInSection(5)), (std::vector<std::string>{"Øystein"}));
    // The last section is 6, so 7 is one past the end. An unknown section must give an empty list
    // and a null person, not an error.
    EXPECT_TRUE(content.personsInSection(7).empty());
    EXPECT_EQ(content.personAt(7, 0), nullptr);
}

TEST_F(PersonPickerContentTest, SMSFriendsAreListedByNicknameAndNamelessPersonsAreLeftOut) {
    auto kari = storedPerson("Kari", "Nordmann");
    kari->setNickName(std::string("mamma"));
    auto ola = storedPerson("Ola");
    // An empty nickname counts as none, so Ola is missing from the SMS list although he has a
    // first name.
    ola->setNickName(std::string(""));
    // Has neither name nor nickname, so there is no letter to file this person under in either
    // list.
    auto nameless = storedPerson(std::nullopt);
    const Persons persons = {kari, ola, nameless};

    const auto sms = PersonPickerContent::sortArrayOfPeopleIntoADictionary(persons, std::nullopt, true);
    // The nickname decides both the section and the shown name: "mamma" puts Kari under M, and K
    // does not appear.
    EXPECT_EQ(sms.arrayKeys(), (std::vector<std::string>{"M"}));
    EXPECT_EQ(sms.displayName(*kari), "mamma");

    // The same persons with the SMS flag off: the nickname plays no part and Ola is back.
    const auto others = PersonPickerContent::sortArrayOfPeopleIntoADictionary(persons, std::nullopt, false);
    EXPECT_EQ(others.arrayKeys(), (std::vector<std::string>{"K", "O"}));
    EXPECT_EQ(others.displayName(*kari), "Kari Nordmann");
}

TEST_F(PersonPickerContentTest, TheChoosersRequirementMasksLeaveOutPersonsWithoutTheDetail) {
    auto withEmail = cached("Eva");
    withEmail->setEmailAddress(std::string("eva@example.no"));
    auto withPhone = cached("Per");
    withPhone->setPhoneNumber(std::string("900 00 000"));
    auto withBoth = cached("Bo");
    withBoth->setEmailAddress(std::string("bo@example.no"));
    withBoth->setPhoneNumber(std::string("911 11 111"));
    auto withNone = cached("Nils");
    const Persons persons = {withEmail, withPhone, withBoth, withNone};
    struct Case {
        unsigned mask;
        std::vector<std::string> listed;
    };
    // Two bits together mean that both details are needed, not either one: with email and phone
    // asked for, Eva and Per drop out and only Bo remains. Mask 0 asks for nothing and lists all
    // four.
    const Case cases[] = {{0, {"Bo", "Eva", "Nils", "Per"}},
                          {BizMessagePersonRequirementEmail, {"Bo", "Eva"}},
                          {BizMessagePersonRequirementPhone, {"Bo", "Per"}},
                          {BizMessagePersonRequirementEmail | BizMessagePersonRequirementPhone, {"Bo"}}};
    for (const auto& c : cases) {
        const auto content = PersonPickerContent::sortArrayOfPeopleIntoADictionary(
            persons, BizMessage::requirementPredicateForMask(c.mask), false);
        // The sections are joined in their order, which makes one alphabetical list to compare
        // with the case.
        std::vector<std::string> listed;
        for (std::size_t section = 0; section < content.arrayKeys().size(); ++section)
            for (const auto& name : names(content.personsInSection(section))) listed.push_back(name);
        EXPECT_EQ(listed, c.listed) << c.mask;
    }
}

TEST_F(PersonPickerContentTest, SearchRanksTheWholeNameThenItsBeginningThenAnyPart) {
    const Persons persons = {cached("Anne", "Lise Berg"), cached("Lise"), cached("Liselotte", "Moe"),
                             cached("Kari", "Lisesen"),   cached("Lise", "Moe"), cached("Ola", "Nordmann")};
    const auto content = PersonPickerContent::sortArrayOfPeopleIntoADictionary(persons, std::nullopt, false);
    struct Case {
        const char* term;
        std::vector<std::string> found;
    };
    // For "lise" the ranks are: Lise as the whole name, then Lise Moe and Liselotte Moe by their
    // beginning, then Anne Lise Berg and Kari Lisesen by a part. Within a rank the names stay
    // alphabetical. Case and surrounding white space in the term do not count, and a term without
    // a match gives an empty list.
    const Case cases[] = {
        {"lise", {"Lise", "Lise Moe", "Liselotte Moe", "Anne Lise Berg", "Kari Lisesen"}},
        {"  LISE moe\n", {"Lise Moe"}},
        {"moe", {"Lise Moe", "Liselotte Moe"}},
        {"ola nordmann", {"Ola Nordmann"}},
        {"xyz", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(names(content.searchForPersonsUsingFilterText(c.term)), c.found) << c.term;
}

TEST_F(PersonPickerContentTest, EmptyMessageByRequirement) {
    struct Case {
        bool hasRequirement;
        unsigned bits;
        std::optional<std::string> key;
    };
    // Without a requirement the bits are ignored, so 0 and 3 give the same key. With one, bit 1 is
    // weighed before bit 2, which is why 3 gives the email text. A value with neither bit, such as
    // 4, has no text, while 0 has its own.
    const Case cases[] = {
        {false, 0, "PersonPickerNoContactErrorKey"},
        {false, 3, "PersonPickerNoContactErrorKey"},
        {true, 0, "PersonPickerNoContactWithEmailOrPhoneKey"},
        {true, 1, "PersonPickerNoContactWithEmailKey"},
        {true, 3, "PersonPickerNoContactWithEmailKey"},
        {true, 2, "PersonPickerNoContactWithPhoneKey"},
        {true, 4, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PersonPickerContent::emptyMessageKey(c.hasRequirement, c.bits), c.key) << c.hasRequirement << c.bits;
}

TEST_F(PersonPickerContentTest, AnSMSFriendPickIsThatVeryFriendAndCopiesNothing) {
    auto first = storedPerson("Kari");
    first->setNickName(std::string("kari jobb"));
    first->setPhoneNumber(std::string("900 00 001"));
    auto second = storedPerson("Kari");
    second->setNickName(std::string("kari hjemme"));
    second->setPhoneNumber(std::string("900 00 002"));
    ASSERT_TRUE(save());

    // Both persons are named Kari, so a lookup by name could return the first. The pick must be
    // the same object, and the first Kari's number and nickname must stay as they were.
    EXPECT_EQ(PersonPickerMerge::storedPersonForPick(second), second);
    EXPECT_EQ(first->phoneNumber(), "900 00 001");
    EXPECT_EQ(first->nickName(), "kari jobb");
}

TEST_F(PersonPickerContentTest, ACachedPickUpdatesTheStoredPersonOfTheSameName) {
    auto stored = storedPerson("Kari", "Nordmann");
    stored->setProfileImageURL(std::string("https://pictures.example/old.png"));
    stored->setProfileImage(core::Data{1, 2, 3});
    stored->setPhoneNumber(std::string("900 00 001"));
    ASSERT_TRUE(save());

    auto entry = cached("Kari", "Nordmann");
    entry->setEmailAddress(std::string("kari@example.no"));
    entry->setProfileImageURL(std::string("https://pictures.example/new.png"));
    entry->setFacebookId(std::string("1001"));
    entry->setPhoneNumber(std::string(""));

    // Compares pointers: the entry's details went into the existing person and no second Kari
    // Nordmann was made.
    EXPECT_EQ(PersonPickerMerge::storedPersonForPick(entry), stored);
    EXPECT_EQ(stored->emailAddress(), "kari@example.no");
    EXPECT_EQ(stored->profileImageURL(), "https://pictures.example/new.png");
    EXPECT_FALSE(stored->profileImage()) << "the picture of the old address goes";
    EXPECT_EQ(stored->facebookId(), "1001");
    EXPECT_EQ(stored->phoneNumber(), "900 00 001") << "an empty number copies nothing";

    // The same address again keeps a picture the entry brings.
    entry->setProfileImage(core::Data{4, 5});
    // Matches the stored person by name once more. Both now hold the new address, so the picture
    // is not dropped and the entry's bytes are copied.
    PersonPickerMerge::storedPersonForPick(entry);
    EXPECT_EQ(stored->profileImage(), (core::Data{4, 5}));
}

TEST_F(PersonPickerContentTest, ACachedPickWithoutAStoredMatchBecomesANewUnsavedPerson) {
    auto entry = cached("Nils", "Hansen");
    entry->setPhoneNumber(std::string("+47 900 00 003"));
    auto made = PersonPickerMerge::storedPersonForPick(entry);
    ASSERT_TRUE(made);
    // The cached entry itself is never handed out. The caller gets a separate person in the main
    // store's context.
    EXPECT_NE(made, entry);
    EXPECT_EQ(made->managedObjectContext(), APCoreData::sharedInstance()->managedObjectContext());
    // Still marked as inserted, so the merge has not saved it.
    EXPECT_TRUE(made->isInserted());
    EXPECT_EQ(made->fullName(), "Nils Hansen");
    EXPECT_EQ(made->phoneNumber(), "+47 900 00 003");
}

}  // namespace
