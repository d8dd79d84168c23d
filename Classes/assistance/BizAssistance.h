#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "assistance/APAssistanceRecord.h"
#include "assistance/APAssistanceReply.h"
#include "assistance/BizAssistanceDelegate.h"
#include "core/Decimal.h"
#include "geo/Coordinate.h"
#include "soap/Call.h"

class APAssistanceService;
class APPerson;

// The roadside-assistance orders: the one current order kept on the phone (in memory and in
// the user defaults) until it expires, the last registration number typed, the phone's
// identifier, and the registration and status requests to the partner, one at a time.
// Main thread only.
class BizAssistance : public std::enable_shared_from_this<BizAssistance> {
public:
    static constexpr const char* kRecordStoreKey = "assistanceRecordStore";
    static constexpr const char* kRecordCreatedDateKey = "TuvAssistanceRecordCreatedDate";
    static constexpr const char* kCancelledDateKey = "assistanceCancelledDate";
    static constexpr const char* kLastRegistrationNumberKey = "AssistanceLastUsedRegistrationNumber";
    static constexpr const char* kLocalUuidKey = "unique identifier stored for app";
    static constexpr const char* kUserNameSetting = "AssistanceServiceUserName";
    static constexpr const char* kPasswordSetting = "AssistanceServicePassword";
    static constexpr const char* kRecordSource = "DEZI";
    // An order registered longer ago than this (or as far in the future) is no longer followed.
    static constexpr double kRecordLifetime = 36000;

    static std::shared_ptr<BizAssistance> create() { return std::shared_ptr<BizAssistance>(new BizAssistance()); }
    ~BizAssistance();
    BizAssistance(const BizAssistance&) = delete;
    BizAssistance& operator=(const BizAssistance&) = delete;

    // The stored order.
    static std::shared_ptr<APAssistanceRecord> loadAssistanceRecord();
    static void saveAssistanceRecord(const std::shared_ptr<APAssistanceRecord>& record);
    static void deleteAssistanceRecord();
    static void startetAnAssistanceRecord();
    // No when no registration time is stored; an order kept without one is stamped now, so
    // that it expires in its turn.
    static bool shouldTimeOutAssistanceRecord();
    static void timeoutAssistanceRecord();
    static void assistanceRecordBecameCancelled();
    static void deleteAssistanceRecordCancelledTimestamp();
    static std::optional<std::string> loadRegistrationNumber();
    static void saveRegistrationNumber(const std::string& registrationNumber);
    // The identifier the partner knows this phone by.
    static std::string localUuid();
    // Where the device offers a per-vendor identifier (the desktop does not): its source,
    // which may answer none for a while. An empty source offers none.
    using VendorIdentifierSource = std::function<std::optional<std::string>()>;
    static void setVendorIdentifierSource(VendorIdentifierSource source);
    // Forgets the order held in memory, as a new start of the app does.
    static void forgetCurrentRecordInMemory();

    // Degrees to a decimal of at most five decimals, the further digits cut off.
    static core::Decimal decimalFromDegrees(geo::Degrees degrees);

    std::shared_ptr<APAssistanceRecord> assistanceRecordForPerson(const APPerson& person) const;
    // "N" when the interface is in Norwegian Bokmål, else "E".
    std::string currentLanguageString() const;

    void startRegisteringAssistanceRecordForPerson(const APPerson& person, const std::string& place,
                                                   const std::string& accidentType);
    void startRegisteringAssistanceRecordForPerson(const APPerson& person, geo::Coordinate coordinate,
                                                   const std::string& accidentType);
    void startRegisteringAssistanceRecord(const std::shared_ptr<APAssistanceRecord>& record);
    // Sends a record that was sent before once more, with the moment it was first sent.
    void restartRegisteringAssistanceRecord(const std::shared_ptr<APAssistanceRecord>& record);
    void startFetchingAssistanceRecordWithID(std::int32_t assistanceID, const std::string& phoneNumber);
    // Nothing of the running request is reported afterwards.
    void stopRequest();
    bool isRunning() const { return currentSoapRequest_ != nullptr || pendingFailure_; }

    std::shared_ptr<BizAssistanceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<BizAssistanceDelegate>& delegate) { delegate_ = delegate; }

    // The service's results.
    void didFinishRegisteringRecord(const APAssistanceReply& reply);
    void didFinishFetchingRecord(const APAssistanceReply& reply);
    void setTimestampIfRecordIsCancelled(const APAssistanceRecord& record) const;

private:
    BizAssistance() = default;
    struct Credentials {
        std::string userName;
        std::string password;
    };
    // Both settings, or none (with a log line naming what is missing).
    static std::optional<Credentials> credentials();
    struct Connection {
        std::shared_ptr<APAssistanceService> service;
        Credentials login;
    };
    // The service, logging, with its login; or none, the failure reported soon to `report`.
    std::optional<Connection> connect(void (BizAssistance::*report)(const APAssistanceReply&));
    void sendRegistration(const std::shared_ptr<APAssistanceRecord>& record, bool stampNow);
    // Reports the failure from the run loop, as a reply would come.
    void failSoon(const core::Error& error, void (BizAssistance::*report)(const APAssistanceReply&));

    std::shared_ptr<APAssistanceRecord> currentRecord_;
    std::shared_ptr<soap::Call> currentSoapRequest_;
    bool pendingFailure_ = false;
    std::uint64_t requestNumber_ = 0;
    std::int32_t requestedRecordID_ = -1;
    std::weak_ptr<BizAssistanceDelegate> delegate_;
};
