/*
 * Turns a picked entry into a person of the main store, reusing a stored person of the same name
 * or making a new one. Details the entry has are copied over; those it lacks leave the stored
 * values alone. Nothing here saves the result.
 */
#include "persons/PersonPickerMerge.h"

#include "persons/BizPerson.h"

namespace {

bool hasText(const std::optional<std::string>& text) { return text && !text->empty(); }

void copyFromEntry(const APPerson& entry, APPerson& stored) {
    if (hasText(entry.emailAddress())) stored.setEmailAddress(entry.emailAddress());
    if (entry.profileImage()) stored.setProfileImage(entry.profileImage());
    if (hasText(entry.profileImageURL()) && entry.profileImageURL() != stored.profileImageURL()) {
        stored.setProfileImageURL(entry.profileImageURL());
        // The picture belongs to the old address; the new one is fetched when shown.
        stored.setProfileImage(std::nullopt);
    }
    if (entry.facebookId()) stored.setFacebookId(entry.facebookId());
    if (hasText(entry.phoneNumber())) stored.setPhoneNumber(entry.phoneNumber());
}

}  // namespace

std::shared_ptr<APPerson> PersonPickerMerge::storedPersonForPick(const std::shared_ptr<APPerson>& entry) {
    if (!entry) return nullptr;
    auto stored = BizPerson::personsContainsPerson(entry);
    // When they are the same object, the pick is already in the main store and has nothing to
    // copy.
    if (stored != entry) {
        if (!stored) {
            stored = BizPerson::person();
            if (!stored) return nullptr;
            // Names are set only on a new person, since an existing one was found by these very
            // names.
            stored->setFirstName(entry->firstName());
            stored->setLastName(entry->lastName());
        }
        copyFromEntry(*entry, *stored);
    }
    return stored;
}
