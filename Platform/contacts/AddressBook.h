#pragma once

#include <functional>
#include <string>
#include <vector>

#include "contacts/AuthorizationStatus.h"
#include "contacts/Person.h"
#include "core/Error.h"
#include "core/Result.h"

namespace contacts {

// The address book over a folder of vCard files (*.vcf, *.vcard). People are read from
// every file in name order; adding a person writes a new file on save. Reading and
// writing need the user's permission (see requestAccess).
class AddressBook {
public:
    static constexpr const char* kErrorDomain = "contacts.AddressBook";
    enum ErrorCode : long { AccessDenied = 1, WriteFailed = 2, NoOneToAsk = 3 };

    // Files larger than this are passed over with a log line.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

    // SOLVRA_CONTACTS when set; else <SOLVRA_HOME>/Contacts when that is set; else the
    // desktop's contacts folder, $XDG_DATA_HOME/contacts (~/.local/share/contacts).
    static std::string defaultFolder();

    explicit AddressBook(std::string folder = defaultFolder());

    const std::string& folder() const { return folder_; }

    // Permission, remembered in the preferences folder once the user has answered.
    static AuthorizationStatus authorizationStatus();
    // Asks the user for an answer; the window installs the prompt. The prompt is given a
    // callback to call with the user's choice, once.
    using AccessPrompt = std::function<void(std::function<void(bool granted)> answer)>;
    static void setAccessPrompt(AccessPrompt prompt);
    // Calls the completion on the main run loop, never inside this call: at once with the
    // remembered answer, else after the prompt has been answered. Without a prompt the
    // answer is "not granted" with a NoOneToAsk error, and nothing is remembered.
    using AccessCompletion = std::function<void(bool granted, const core::Error* error)>;
    static void requestAccess(AccessCompletion completion);
    // Forgets the remembered answer.
    static void resetAuthorization();

    // Every readable person, file by file in name order, cards in file order. Cards and
    // files that cannot be read are left out with a log line. Empty without permission.
    std::vector<Person> allPeople() const;

    // Queues a person for the next save.
    core::Result<void> addPerson(const Person& person);
    bool hasUnsavedChanges() const { return !pending_.empty(); }
    // Writes each queued person to a new file. On failure the unwritten ones stay queued.
    core::Result<void> save();

private:
    std::vector<Person> readFile(const std::string& path, const std::string& name) const;

    std::string folder_;
    std::vector<Person> pending_;
};

}  // namespace contacts
