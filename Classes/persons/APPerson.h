#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "gfx/Image.h"
#include "store/ManagedObject.h"

// A person: in the main store a participant of settlements and outlays, an SMS friend or the
// app user's own profile; in the person cache one imported from Facebook or the address book.
// The receipts, shares and settlements it takes part in belong to the expenses folder above
// this one and are handed out here as plain managed objects.
class APPerson : public store::ManagedObject {
public:
    static constexpr const char* kEntityName = "APPerson";
    static void registerClass();

    using Objects = std::vector<std::shared_ptr<store::ManagedObject>>;

    std::optional<std::string> firstName() const;
    void setFirstName(const std::optional<std::string>& value);
    std::optional<std::string> lastName() const;
    void setLastName(const std::optional<std::string>& value);
    std::optional<std::string> nickName() const;
    void setNickName(const std::optional<std::string>& value);
    std::optional<std::string> phoneNumber() const;
    void setPhoneNumber(const std::optional<std::string>& value);
    std::optional<std::string> emailAddress() const;
    void setEmailAddress(const std::optional<std::string>& value);
    std::optional<std::string> accountNumber() const;
    void setAccountNumber(const std::optional<std::string>& value);
    std::optional<std::string> registrationNumber() const;
    void setRegistrationNumber(const std::optional<std::string>& value);
    std::optional<std::string> facebookId() const;
    void setFacebookId(const std::optional<std::string>& value);
    std::optional<std::string> profileImageURL() const;
    void setProfileImageURL(const std::optional<std::string>& value);
    std::optional<core::Data> profileImage() const;
    void setProfileImage(const std::optional<core::Data>& value);
    bool isOwner() const;
    void setIsOwner(bool value);
    std::optional<std::string> backendId() const;
    void setBackendId(const std::optional<std::string>& value);
    std::optional<bool> needsBackup() const;
    void setNeedsBackup(const std::optional<bool>& value);

    // Outlays paid, outlays shared, shares, settlements taken part in.
    Objects credits() const;
    Objects debits() const;
    Objects transactions() const;
    Objects settlements() const;
    void addSettlementsObject(const std::shared_ptr<store::ManagedObject>& settlement);
    Objects bankTableCell() const;

    // First and last name, each capitalised, or the "me" text for the nameless owner.
    std::string fullName() const;
    // The picture decoded from profileImage; nullptr without one.
    std::shared_ptr<gfx::Image> profileImageForPerson() const;

private:
    void setText(const char* key, const std::optional<std::string>& value);
};
