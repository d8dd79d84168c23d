/*
 * Checks how a person derives its display name and its picture from stored attributes, and that
 * the attributes survive a save. Each test creates persons through the shared store fixture. The
 * last one saves, resets the stores and reads the person back through the owner lookup, so its
 * values come from the store and not from the object that was filled in.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "PersonStoreTest.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/FileManager.h"

namespace {

using personstest::PersonStoreTest;

class APPersonTest : public PersonStoreTest {};

TEST_F(APPersonTest, FullNameCapitalisesEachNameAndFallsBackToMeOnlyForTheOwner) {
    // A missing name and an empty one are separate inputs here, since both can occur in a stored
    // person.
    struct Case {
        std::optional<std::string> first, last;
        bool owner;
        std::string expected;
    };
    // Surrounding white space is trimmed, as "  ola\n" becomes "Ola", and a missing part leaves no
    // stray space. The owner gets the localized word only when no name is left, so "per" marked as
    // owner still gives "Per".
    const Case cases[] = {
        {"kari", "NORDMANN", false, "Kari Nordmann"},
        {"anne lise", "berg", false, "Anne Lise Berg"},
        {"anne-lise", "o'neil", false, "Anne-lise O'neil"},  // words end at white space only
        {std::nullopt, "hansen", false, "Hansen"},
        {"  ola\n", "", false, "Ola"},
        {"", std::nullopt, false, ""},
        {std::nullopt, std::nullopt, true, rmLocalizedString("PersonEditViewMeKey")},
        {"per", std::nullopt, true, "Per"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Starting over for each case keeps an owner marked in one case from being present in the
        // next.
        freshStores();
        auto person = storedPerson(c.first, c.last);
        person->setIsOwner(c.owner);
        EXPECT_EQ(person->fullName(), c.expected);
    }
    // Pins the actual text, because the table compares with the same lookup and would also pass if
    // both sides returned something else.
    EXPECT_EQ(rmLocalizedString("PersonEditViewMeKey"), "Me");
}

TEST_F(APPersonTest, ProfileImageIsDecodedFromThePictureData) {
    auto person = storedPerson("Kari");
    EXPECT_EQ(person->profileImageForPerson(), nullptr);
    // Bytes that are no image give nullptr, the same answer as no data, so callers need one check
    // for both.
    person->setProfileImage(core::Data{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    EXPECT_EQ(person->profileImageForPerson(), nullptr);
    // SOLVRA_RESOURCES must be set when this runs, since a std::string cannot be built from the
    // null that getenv returns otherwise.
    person->setProfileImage(core::FileManager::read(std::string(std::getenv("SOLVRA_RESOURCES")) + "/US_32.png").take());
    auto image = person->profileImageForPerson();
    ASSERT_NE(image, nullptr);
    EXPECT_GT(image->pixelWidth(), 0);
}

TEST_F(APPersonTest, EveryAttributeSurvivesTheStore) {
    auto person = storedPerson("Kari", "Nordmann");
    person->setNickName("kari");
    person->setPhoneNumber("+47 900 11 222");
    person->setEmailAddress("kari@example.no");
    person->setAccountNumber("1234.56.78901");
    person->setRegistrationNumber("AB 12345");
    person->setFacebookId("100000123456789");
    person->setProfileImageURL("https://graph.example/kari.png");
    person->setProfileImage(core::Data{1, 2, 3});
    person->setIsOwner(true);
    person->setBackendId("b-1");
    person->setNeedsBackup(false);
    // The save has to come before the reset, as the lookup below depends on what was written.
    ASSERT_TRUE(save());
    resetStores();

    auto owner = BizPerson::owner();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->fullName(), "Kari Nordmann");
    EXPECT_EQ(owner->nickName(), "kari");
    EXPECT_EQ(owner->phoneNumber(), "+47 900 11 222");
    EXPECT_EQ(owner->emailAddress(), "kari@example.no");
    EXPECT_EQ(owner->accountNumber(), "1234.56.78901");
    EXPECT_EQ(owner->registrationNumber(), "AB 12345");
    EXPECT_EQ(owner->facebookId(), "100000123456789");
    EXPECT_EQ(owner->profileImageURL(), "https://graph.example/kari.png");
    EXPECT_EQ(owner->profileImage(), (core::Data{1, 2, 3}));
    EXPECT_EQ(owner->backendId(), "b-1");
    EXPECT_EQ(owner->needsBackup(), false);
}

}  // namespace
