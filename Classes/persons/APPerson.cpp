/*
 * Gives typed access to a stored person: the getters and setters pass straight through to the
 * managed object's values by key, and no field is cached here. Text setters share one helper,
 * while flags and picture bytes are converted separately. The full name and the picture are
 * derived anew on each call, so they follow the stored values without any refresh.
 */
#include "persons/APPerson.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/CaseMapping.h"
#include "core/Trimming.h"
#include "persons/BizPerson.h"
#include "persons/StoredRecords.h"
#include "store/ManagedObjectClassRegistry.h"

// Ties the entity name to this class in the registry, which needs it to produce APPerson objects
// for that entity.
void APPerson::registerClass() { store::ManagedObjectClassRegistry::registerClass<APPerson>(kEntityName); }

// The key strings are the link to the stored fields. Getter and setter must use the same one,
// because a mistyped key is not caught by the compiler.
std::optional<std::string> APPerson::firstName() const { return stringForKey("firstName"); }
void APPerson::setFirstName(const std::optional<std::string>& value) { setText("firstName", value); }
std::optional<std::string> APPerson::lastName() const { return stringForKey("lastName"); }
void APPerson::setLastName(const std::optional<std::string>& value) { setText("lastName", value); }
std::optional<std::string> APPerson::nickName() const { return stringForKey("nickName"); }
void APPerson::setNickName(const std::optional<std::string>& value) { setText("nickName", value); }
std::optional<std::string> APPerson::phoneNumber() const { return stringForKey("phoneNumber"); }
void APPerson::setPhoneNumber(const std::optional<std::string>& value) { setText("phoneNumber", value); }
std::optional<std::string> APPerson::emailAddress() const { return stringForKey("emailAddress"); }
void APPerson::setEmailAddress(const std::optional<std::string>& value) { setText("emailAddress", value); }
std::optional<std::string> APPerson::accountNumber() const { return stringForKey("accountNumber"); }
void APPerson::setAccountNumber(const std::optional<std::string>& value) { setText("accountNumber", value); }
std::optional<std::string> APPerson::registrationNumber() const { return stringForKey("registrationNumber"); }
void APPerson::setRegistrationNumber(const std::optional<std::string>& value) { setText("registrationNumber", value); }
std::optional<std::string> APPerson::facebookId() const { return stringForKey("facebookId"); }
void APPerson::setFacebookId(const std::optional<std::string>& value) { setText("facebookId", value); }
std::optional<std::string> APPerson::profileImageURL() const { return stringForKey("profileImageURL"); }
void APPerson::setProfileImageURL(const std::optional<std::string>& value) { setText("profileImageURL", value); }
std::optional<core::Data> APPerson::profileImage() const { return dataForKey("profileImage"); }
void APPerson::setProfileImage(const std::optional<core::Data>& value) {
    // Bypasses setText because the picture is bytes, not a string.
    setValueForKey("profileImage", storedrecords::value(value));
}
// A person without a stored flag counts as not the owner. needsBackup below keeps that difference
// and returns nullopt.
bool APPerson::isOwner() const { return boolForKey("isOwner").value_or(false); }
void APPerson::setIsOwner(bool value) { setValueForKey("isOwner", core::Value(value)); }
std::optional<std::string> APPerson::backendId() const { return stringForKey("backendId"); }
void APPerson::setBackendId(const std::optional<std::string>& value) { setText("backendId", value); }
std::optional<bool> APPerson::needsBackup() const { return boolForKey("needsBackup"); }
void APPerson::setNeedsBackup(const std::optional<bool>& value) { setValueForKey("needsBackup", storedrecords::value(value)); }

// Returned by value: adding to the vector does not change the person, though its elements are the
// shared objects themselves.
APPerson::Objects APPerson::credits() const { return objectsForKey("credits"); }
APPerson::Objects APPerson::debits() const { return objectsForKey("debits"); }
APPerson::Objects APPerson::transactions() const { return objectsForKey("transactions"); }
APPerson::Objects APPerson::settlements() const { return objectsForKey("settlements"); }
void APPerson::addSettlementsObject(const std::shared_ptr<store::ManagedObject>& settlement) {
    // Adds to the stored relationship, which changing the result of settlements() would not do.
    addObjectForKey("settlements", settlement);
}
APPerson::Objects APPerson::bankTableCell() const { return objectsForKey("bankTableCell"); }

std::string APPerson::fullName() const {
    std::string name;
    // Missing and empty parts are both skipped, so a person with just a last name gets no leading
    // space.
    for (const auto& part : {firstName(), lastName()})
        if (part && !part->empty()) name += core::capitalized(*part) + " ";
    // Drops the space added after the last part: "anna" and "berg" give "Anna Berg " and then
    // "Anna Berg". A name of blanks alone ends up empty and so reaches the test below.
    name = core::trimWhitespaceAndNewlines(name);
    // Compares object identity with the current owner instead of reading isOwner, and looks the
    // owner up only when the name is empty. Anybody else without a name gets an empty string.
    if (name.empty() && BizPerson::owner().get() == this) return rmLocalizedString("PersonEditViewMeKey");
    return name;
}

std::shared_ptr<gfx::Image> APPerson::profileImageForPerson() const {
    auto data = profileImage();
    if (!data || data->empty()) return nullptr;
    // Bytes that cannot be decoded give nullptr, the same as no picture. The decoding is repeated
    // on each call, so keep the result when it is needed often.
    return gfx::Image::decode(*data).valueOr(nullptr);
}

void APPerson::setText(const char* key, const std::optional<std::string>& value) {
    // The shared path for optional text, so how nullopt is stored is decided in one place,
    // storedrecords::value.
    setValueForKey(key, storedrecords::value(value));
}
