/*
 * Checks how the address book asks for permission, reads card files from a folder and writes new
 * ones. The permission answer and the prompt belong to the class and not to an instance, so tests
 * set them through static calls before making a book. Completions arrive through the main run
 * loop, which requestAndWait() turns. Reading and adding both depend on a granted answer, and
 * added people reach the folder only on save().
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "contacts/AddressBook.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "support/ResultTesting.h"

namespace {

using contacts::AddressBook;
using contacts::AuthorizationStatus;

// An empty errorCode means the completion received a null error.
struct Answer {
    bool granted = false;
    std::optional<long> errorCode;
};

// Returns an empty optional if the completion never ran. The callback writes to a local by
// reference, so the run loop is turned before returning.
std::optional<Answer> requestAndWait() {
    std::optional<Answer> answer;
    AddressBook::requestAccess([&](bool granted, const core::Error* error) {
        answer = Answer{granted, error ? std::optional<long>(error->code()) : std::nullopt};
    });
    EXPECT_FALSE(answer) << "the completion must not run inside the request";
    core::RunLoop::main().runUntilIdle();
    return answer;
}

class AddressBookTest : public ::testing::Test {
protected:
    // A prompt may capture a test's locals by reference, so it must not outlive the test.
    void TearDown() override { AddressBook::setAccessPrompt(nullptr); }

    // Takes effect only while no refusal is remembered, because a remembered answer is returned
    // without asking the prompt.
    void grantAccess() {
        AddressBook::setAccessPrompt([](auto answer) { answer(true); });
        ASSERT_TRUE(requestAndWait()->granted);
    }

    std::string folder = core::FileManager::documentsDirectory() + "/people";
};

TEST_F(AddressBookTest, AsksOnceAndRemembersTheAnswer) {
    int asked = 0;
    bool choice = false;
    AddressBook::setAccessPrompt([&](auto answer) {
        ++asked;
        answer(choice);
        answer(!choice);  // a second answer is ignored
    });
    EXPECT_EQ(AddressBook::authorizationStatus(), AuthorizationStatus::NotDetermined);
    EXPECT_FALSE(requestAndWait()->granted);
    EXPECT_EQ(AddressBook::authorizationStatus(), AuthorizationStatus::Denied);
    // The prompt would now say yes, but the remembered refusal is used and asked stays at 1. Only
    // after the reset is it called again, answering true and then false, and the first answer
    // counts.
    choice = true;
    EXPECT_FALSE(requestAndWait()->granted);
    EXPECT_EQ(asked, 1);

    AddressBook::resetAuthorization();
    EXPECT_TRUE(requestAndWait()->granted);
    EXPECT_EQ(AddressBook::authorizationStatus(), AuthorizationStatus::Authorized);
    EXPECT_EQ(asked, 2);
}

TEST_F(AddressBookTest, WithoutAPromptAccessIsNotGrantedAndNothingIsRemembered) {
    auto answer = requestAndWait();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->granted);
    EXPECT_EQ(answer->errorCode, AddressBook::NoOneToAsk);
    EXPECT_EQ(AddressBook::authorizationStatus(), AuthorizationStatus::NotDetermined);
}

TEST_F(AddressBookTest, WithoutPermissionNobodyIsReadOrWritten) {
    ASSERT_TRUE(core::FileManager::createDirectory(folder, true));
    // A readable card is put in place so that the empty list comes from the missing permission and
    // not from an empty folder.
    ASSERT_TRUE(core::FileManager::write(folder + "/a.vcf", std::string_view("BEGIN:VCARD\nN:A;B\nEND:VCARD\n"), true));
    AddressBook book(folder);
    EXPECT_TRUE(book.allPeople().empty());
    core::Error error;
    EXPECT_FALSE(testsupport::succeeded(book.addPerson(contacts::Person{}), error));
    EXPECT_EQ(error.code(), AddressBook::AccessDenied);
}

TEST_F(AddressBookTest, ReadsEveryCardFileInNameOrderAndLogsTheBrokenOnes) {
    grantAccess();
    // A folder whose name ends like a card file, which must not be read as one.
    ASSERT_TRUE(core::FileManager::createDirectory(folder + "/sub.vcf", true));
    auto write = [&](const std::string& name, const std::string& text) {
        ASSERT_TRUE(core::FileManager::write(folder + "/" + name, text, true));
    };
    // Written before a.vcf so that name order differs from creation order; the upper-case
    // extension must be accepted too.
    write("b.VCF", "BEGIN:VCARD\nN:Two;A\nEND:VCARD\nBEGIN:VCARD\nN:Three;A\nEND:VCARD\n");
    write("a.vcf", "BEGIN:VCARD\nN:One;A\nEND:VCARD\nBEGIN:VCARD\nN;CHARSET=NOPE:Bad;A\nEND:VCARD\n");
    write("c.vcard", "BEGIN:VCARD\nN:Four;A\n");
    write("d.txt", "BEGIN:VCARD\nN:NotACard;A\nEND:VCARD\n");
    write("e.vcf", "BEGIN:VCARD\nN:Five;A\nPHOTO;ENCODING=b:" + std::string(600 * 1024, 'A') + "\nEND:VCARD\n");

    core::LogCapture log;
    auto people = AddressBook(folder).allPeople();
    // a.vcf gives One and loses its second card, b.VCF gives Two and Three, c.vcard is cut off,
    // d.txt is not a card file, and e.vcf gives Five without its picture: 600 * 1024 is 614400
    // bytes, over the limit of 524288.
    ASSERT_EQ(people.size(), 4u);
    EXPECT_EQ(people[0].lastName, "One");
    EXPECT_EQ(people[1].lastName, "Two");
    EXPECT_EQ(people[2].lastName, "Three");
    EXPECT_EQ(people[3].lastName, "Five");
    EXPECT_FALSE(people[3].hasImageData());
    EXPECT_TRUE(log.contains("contacts: skipped a card in a.vcf: card 2: unknown character set"));
    EXPECT_TRUE(log.contains("contacts: skipped a card in c.vcard: card 1: cut off before its end"));
    EXPECT_TRUE(log.contains("contacts: left out of a card in e.vcf: card 1: the picture (a line longer than 524288 bytes)"));
}

TEST_F(AddressBookTest, AddedPeopleAreWrittenOnSaveAndReadBack) {
    grantAccess();
    AddressBook book(folder);
    contacts::Person person;
    person.firstName = "Kari";
    person.lastName = "Nord";
    person.phoneNumbers = {{"main", "+47 22 00 00 00"}};
    person.emailAddresses = {{"work", "kari@example.com"}};
    person.imageData = core::Data{0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3};
    ASSERT_TRUE(book.addPerson(person));
    EXPECT_TRUE(book.hasUnsavedChanges());
    // An added person is not listed until it has been saved.
    EXPECT_TRUE(book.allPeople().empty());
    ASSERT_TRUE(book.save());
    EXPECT_FALSE(book.hasUnsavedChanges());
    // A new instance has to read from disk, so nothing held in memory by the first book can hide a
    // faulty write.
    auto people = AddressBook(folder).allPeople();
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0], person);
}

TEST_F(AddressBookTest, ASaveThatCannotWriteKeepsThePersonQueued) {
    grantAccess();
    // An ordinary file occupies the folder's path, so no card can be written inside it.
    ASSERT_TRUE(core::FileManager::write(folder, std::string_view("a file, not a folder"), true));
    AddressBook book(folder);
    ASSERT_TRUE(book.addPerson(contacts::Person{}));
    core::Error error;
    EXPECT_FALSE(testsupport::succeeded(book.save(), error));
    EXPECT_EQ(error.code(), AddressBook::WriteFailed);
    EXPECT_TRUE(book.hasUnsavedChanges());
}

TEST_F(AddressBookTest, DefaultFolderFollowsTheEnvironment) {
    std::string home = std::getenv("SOLVRA_HOME");
    EXPECT_EQ(AddressBook::defaultFolder(), home + "/Contacts");
    // The variable takes precedence over the home folder. It is set for the whole process, so it
    // is removed again; EXPECT lets the test reach that line even when the comparison fails.
    setenv("SOLVRA_CONTACTS", "/somewhere/else", 1);
    EXPECT_EQ(AddressBook::defaultFolder(), "/somewhere/else");
    unsetenv("SOLVRA_CONTACTS");
}

}  // namespace
