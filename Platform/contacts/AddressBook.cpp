/*
 * Reads people from a folder of vCard files and writes added ones back, subject to a remembered
 * permission answer. requestAccess stores the user's answer in a preferences file, and the reading
 * and writing methods look it up again through authorizationStatus, so a reset takes effect
 * without a new AddressBook. addPerson only queues in memory; save turns each queued person into a
 * file. The permission and the prompt are shared by all instances, while the folder and the queue
 * belong to one.
 */
#include "contacts/AddressBook.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include "contacts/VCardReader.h"
#include "contacts/VCardText.h"
#include "contacts/VCardWriter.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"

namespace contacts {

namespace {

constexpr const char* kGrantedKey = "AccessGranted";

// Guards installedPrompt(). The function-local static is built on first use, so a prompt can be
// installed even during static initialisation.
std::mutex& promptMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hold promptMutex() while using the returned reference; copy the prompt out to call it.
AddressBook::AccessPrompt& installedPrompt() {
    static AddressBook::AccessPrompt prompt;
    return prompt;
}

core::UserDefaults accessAnswers() {
    return core::UserDefaults(core::FileManager::preferencesDirectory() + "/contacts-access.plist");
}

// Ignores case, so "Ann.VCF" matches. The name must be longer than the suffix, so a file called
// just ".vcf" does not count as a card.
bool isCardFile(const std::string& name) {
    std::string lower = vcardtext::toLower(name);
    auto endsWith = [&](std::string_view suffix) {
        return lower.size() > suffix.size() && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return endsWith(".vcf") || endsWith(".vcard");
}

// Unset and empty variables both give an empty string, which lets defaultFolder pass over either
// in the same way.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::string AddressBook::defaultFolder() {
    if (auto folder = environment("SOLVRA_CONTACTS"); !folder.empty()) return folder;
    if (auto home = environment("SOLVRA_HOME"); !home.empty()) return home + "/Contacts";
    if (auto data = environment("XDG_DATA_HOME"); !data.empty()) return data + "/contacts";
    return environment("HOME") + "/.local/share/contacts";
}

AddressBook::AddressBook(std::string folder) : folder_(std::move(folder)) {}

AuthorizationStatus AddressBook::authorizationStatus() {
    auto answers = accessAnswers();
    // A stored refusal is false, and so cannot be told from no answer by value alone; the key's
    // presence makes the difference.
    if (!answers.hasValueForKey(kGrantedKey)) return AuthorizationStatus::NotDetermined;
    return answers.boolForKey(kGrantedKey) ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
}

void AddressBook::setAccessPrompt(AccessPrompt prompt) {
    std::lock_guard lock(promptMutex());
    installedPrompt() = std::move(prompt);
}

void AddressBook::resetAuthorization() {
    auto answers = accessAnswers();
    answers.removeObjectForKey(kGrantedKey);
    answers.synchronize();
}

void AddressBook::requestAccess(AccessCompletion completion) {
    auto status = authorizationStatus();
    if (status != AuthorizationStatus::NotDetermined) {
        core::dispatchMain([completion, status] { completion(status == AuthorizationStatus::Authorized, nullptr); });
        return;
    }
    AccessPrompt prompt;
    {
        // The prompt is copied under the lock and called after its release, so a prompt that
        // installs another one does not deadlock on the mutex.
        std::lock_guard lock(promptMutex());
        prompt = installedPrompt();
    }
    if (!prompt) {
        core::Log::warning("contacts: no one to ask for access to the address book");
        core::dispatchMain([completion] {
            auto error = core::Error::make(kErrorDomain, NoOneToAsk, "There is no window to ask for access.");
            // The error is a local of this callback, so the pointer is valid only until the
            // completion returns; a caller that needs it later must copy it.
            completion(false, &error);
        });
        return;
    }
    core::dispatchMain([prompt, completion] {
        // Shared by all copies of the answer callback, so a second answer through any copy is
        // ignored and cannot change the stored choice.
        auto answered = std::make_shared<bool>(false);
        prompt([completion, answered](bool granted) {
            if (*answered) return;
            *answered = true;
            auto answers = accessAnswers();
            answers.setBool(granted, kGrantedKey);
            // The answer is stored before the completion is posted, so a completion that calls
            // allPeople() finds the permission already recorded.
            answers.synchronize();
            core::dispatchMain([completion, granted] { completion(granted, nullptr); });
        });
    });
}

std::vector<Person> AddressBook::readFile(const std::string& path, const std::string& name) const {
    auto attributes = core::FileManager::attributes(path);
    if (!attributes || attributes->isDirectory) return {};
    // Checked before reading, so an oversized file is not loaded into memory. A file of exactly
    // 16777216 bytes still passes.
    if (attributes->size > kMaxFileBytes) {
        core::Log::warning("contacts: skipped " + name + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return {};
    }
    auto bytes = core::FileManager::read(path);
    if (!bytes) {
        core::Log::warning("contacts: cannot read " + name + ": " + bytes.error().localizedDescription());
        return {};
    }
    auto result = VCardReader::read(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // A card that cannot be read costs only itself: it is logged, and the people read from the
    // rest of the file are still returned.
    for (const auto& problem : result.problems) {
        core::Log::warning("contacts: skipped a card in " + name + ": " + problem);
    }
    for (const auto& part : result.leftOut) {
        core::Log::warning("contacts: left out of a card in " + name + ": " + part);
    }
    // A member of a local is not moved implicitly on return; without std::move the whole vector
    // would be copied.
    return std::move(result.people);
}

std::vector<Person> AddressBook::allPeople() const {
    if (authorizationStatus() != AuthorizationStatus::Authorized) return {};
    auto names = core::FileManager::contentsOfDirectory(folder_);
    // A folder that cannot be listed gives the same empty list as missing permission;
    // authorizationStatus() tells the two apart.
    if (!names) return {};
    std::vector<Person> people;
    for (const auto& name : *names) {
        if (!isCardFile(name)) continue;
        auto filePeople = readFile(folder_ + "/" + name, name);
        people.insert(people.end(), std::make_move_iterator(filePeople.begin()),
                      std::make_move_iterator(filePeople.end()));
    }
    return people;
}

namespace {

core::Error accessDenied() {
    return core::Error::make(AddressBook::kErrorDomain, AddressBook::AccessDenied,
                             "Access to the address book was not granted.");
}

// Keeps the cause's text but puts it under this class's domain and code, so callers need to check
// only one error domain.
core::Error writeFailed(const core::Error& cause) {
    return core::Error::make(AddressBook::kErrorDomain, AddressBook::WriteFailed, cause.localizedDescription());
}

}  // namespace

core::Result<void> AddressBook::addPerson(const Person& person) {
    if (authorizationStatus() != AuthorizationStatus::Authorized) return accessDenied();
    pending_.push_back(person);
    return {};
}

core::Result<void> AddressBook::save() {
    // With nothing queued, saving succeeds without permission and without creating the folder.
    if (pending_.empty()) return {};
    // Checked again because the permission may have been reset since the person was queued.
    if (authorizationStatus() != AuthorizationStatus::Authorized) return accessDenied();
    if (auto created = core::FileManager::createDirectory(folder_, true); !created) return writeFailed(created.error());
    while (!pending_.empty()) {
        // A fresh UUID names each file, so adding a person does not overwrite an existing card.
        std::string path = folder_ + "/" + core::makeUUIDString() + ".vcf";
        if (auto written = core::FileManager::write(path, VCardWriter::write(pending_.front()), true); !written)
            return writeFailed(written.error());
        // Removed only after its file is written. If the third of five writes fails, two files
        // exist and three people stay queued, so calling save again does not duplicate the first
        // two.
        pending_.erase(pending_.begin());
    }
    return {};
}

}  // namespace contacts
