/*
 * Keeps the current order in a static pointer and in the user defaults, and runs the requests that
 * register or fetch one. A start method calls stopRequest, sets the new request's state and then
 * asks connect for the service and login; without these, failSoon sends an error through the same
 * result method as a real reply. That method copies what it needs, calls stopRequest again and
 * only then tells the weakly held delegate. Results are not stored here, apart from the date of a
 * cancellation; keeping an order takes a call to saveAssistanceRecord.
 */
#include "assistance/BizAssistance.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "assistance/APAssistanceError.h"
#include "assistance/APAssistanceService.h"
#include "core/KeyedArchiver.h"
#include "core/KeyedUnarchiver.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"
#include "persons/APPerson.h"
#include "shell/BizLanguage.h"
#include "shell/BizSettings.h"

namespace {

// One pointer for the whole process, shared by all instances and returned by reference so that
// callers can assign or reset it.
std::shared_ptr<APAssistanceRecord>& recordInMemory() {
    static std::shared_ptr<APAssistanceRecord> record;
    return record;
}

BizAssistance::VendorIdentifierSource& vendorIdentifierSource() {
    static BizAssistance::VendorIdentifierSource source;
    return source;
}

std::shared_ptr<core::UserDefaults> defaults() { return core::UserDefaults::standard(); }

// What the log says of a result: the error, or "(null)" after a fault. Never a record.
std::string resultText(const APAssistanceReply& reply) {
    return reply.error ? reply.error->description() : std::string("(null)");
}

}  // namespace

BizAssistance::~BizAssistance() {
    // Dropped before the cancel, so that nothing the cancel sets off can reach the delegate.
    // Callbacks still waiting hold weak pointers that no longer lock, and do nothing.
    delegate_.reset();
    stopRequest();
}

// ---- The stored order

std::shared_ptr<APAssistanceRecord> BizAssistance::loadAssistanceRecord() {
    if (recordInMemory()) return recordInMemory();
    auto data = defaults()->dataForKey(kRecordStoreKey);
    if (!data) return nullptr;
    // The class must be known by name before the archive is read. The order read here is not put
    // in memory, so the next call reads a new object, and changes to this one last only if it is
    // saved. An archive that cannot be read gives null.
    APAssistanceRecord::registerClass();
    return core::KeyedUnarchiver::unarchiveObject<APAssistanceRecord>(*data, APAssistanceRecord::kClassName)
        .valueOr(nullptr);
}

void BizAssistance::saveAssistanceRecord(const std::shared_ptr<APAssistanceRecord>& record) {
    if (!record) return deleteAssistanceRecord();
    // Memory holds the caller's own object, not a copy: later changes to it show in
    // loadAssistanceRecord at once, but reach the defaults only with the next save. If archiving
    // fails, the order stays in memory and the defaults keep what they had.
    recordInMemory() = record;
    auto data = core::KeyedArchiver::archivedData(std::static_pointer_cast<const core::Archivable>(record));
    if (!data) {
        core::Log::error("BizAssistance: the order could not be archived: " + data.error().localizedDescription());
        return;
    }
    defaults()->setData(*data, kRecordStoreKey);
    defaults()->synchronize();
}

void BizAssistance::deleteAssistanceRecord() {
    recordInMemory().reset();
    defaults()->removeObjectForKey(kRecordStoreKey);
    defaults()->synchronize();
}

void BizAssistance::forgetCurrentRecordInMemory() { recordInMemory().reset(); }

void BizAssistance::startetAnAssistanceRecord() {
    defaults()->setDate(core::Date::now(), kRecordCreatedDateKey);
    defaults()->synchronize();
}

bool BizAssistance::shouldTimeOutAssistanceRecord() {
    auto created = defaults()->dateForKey(kRecordCreatedDateKey);
    if (!created) {
        if (loadAssistanceRecord()) startetAnAssistanceRecord();
        return false;
    }
    // The absolute value also catches a clock set back since the registration. A distance of
    // exactly 36000 still keeps the order; 36001 in either direction times it out.
    return std::fabs(core::Date::now().timeIntervalSince(*created)) > kRecordLifetime;
}

void BizAssistance::timeoutAssistanceRecord() {
    // Removed first, so that the synchronize inside deleteAssistanceRecord covers it. The created
    // date goes last and needs the second synchronize.
    defaults()->removeObjectForKey(kCancelledDateKey);
    deleteAssistanceRecord();
    defaults()->removeObjectForKey(kRecordCreatedDateKey);
    defaults()->synchronize();
}

void BizAssistance::assistanceRecordBecameCancelled() {
    // The first date stands: fetching an order that is still cancelled does not move it forward.
    if (defaults()->dateForKey(kCancelledDateKey)) return;
    defaults()->setDate(core::Date::now(), kCancelledDateKey);
    defaults()->synchronize();
}

void BizAssistance::deleteAssistanceRecordCancelledTimestamp() {
    // Unlike timeoutAssistanceRecord, this leaves the created date stored.
    defaults()->removeObjectForKey(kCancelledDateKey);
    deleteAssistanceRecord();
}

std::optional<std::string> BizAssistance::loadRegistrationNumber() {
    return defaults()->stringForKey(kLastRegistrationNumberKey);
}

void BizAssistance::saveRegistrationNumber(const std::string& registrationNumber) {
    defaults()->setString(registrationNumber, kLastRegistrationNumberKey);
    defaults()->synchronize();
}

std::string BizAssistance::localUuid() {
    // Once a source is set it alone decides: when it answers none the result is empty, and no
    // identifier is made or read from the defaults. Without a source, one is made on the first
    // call and stored, so that later calls return the same.
    if (const auto& vendor = vendorIdentifierSource()) return vendor().value_or("");
    if (auto stored = defaults()->stringForKey(kLocalUuidKey); stored && !stored->empty()) return *stored;
    std::string made = core::makeUUIDString();
    defaults()->setString(made, kLocalUuidKey);
    defaults()->synchronize();
    return made;
}

void BizAssistance::setVendorIdentifierSource(VendorIdentifierSource source) {
    vendorIdentifierSource() = std::move(source);
}

core::Decimal BizAssistance::decimalFromDegrees(geo::Degrees degrees) {
    // to_chars would write infinity or not-a-number as words, so these are answered before any
    // text is made.
    if (!std::isfinite(degrees)) return core::Decimal::notANumber();
    // The shortest text that reads back as the same double, so that 3.7038 is cut as
    // written and not as its nearest binary value 3.70379999...
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, std::fabs(degrees));
    if (error != std::errc()) return core::Decimal::notANumber();
    auto magnitude = core::Decimal::fromString(std::string_view(text, end - text));
    if (!magnitude) return core::Decimal::notANumber();
    // The sign was taken off before, so cutting down always goes towards zero: -59.9138765 becomes
    // 59.9138765, is cut to 59.91387 and returned as -59.91387.
    core::Decimal cut = magnitude->rounded(5, core::Decimal::RoundingMode::Down);
    return degrees < 0 ? cut.negated() : cut;
}

// ---- Building an order

std::shared_ptr<APAssistanceRecord> BizAssistance::assistanceRecordForPerson(const APPerson& person) const {
    auto record = std::make_shared<APAssistanceRecord>();
    record->setCarRegistrationNumber(person.registrationNumber());
    record->setPersonName(person.fullName());
    record->setPersonPhoneNumber(person.phoneNumber());
    return record;
}

std::string BizAssistance::currentLanguageString() const { return BizLanguage::isCurrentLanguage("nb") ? "N" : "E"; }

void BizAssistance::startRegisteringAssistanceRecordForPerson(const APPerson& person, const std::string& place,
                                                              const std::string& accidentType) {
    auto record = assistanceRecordForPerson(person);
    record->setAccidentType(accidentType);
    record->setAccidentPlace(place);
    startRegisteringAssistanceRecord(record);
}

// Sets the coordinates and leaves the place unset, where the overload above does the reverse.
void BizAssistance::startRegisteringAssistanceRecordForPerson(const APPerson& person, geo::Coordinate coordinate,
                                                              const std::string& accidentType) {
    auto record = assistanceRecordForPerson(person);
    record->setAccidentType(accidentType);
    record->setAccidentLatitude(decimalFromDegrees(coordinate.latitude));
    record->setAccidentLongitude(decimalFromDegrees(coordinate.longitude));
    startRegisteringAssistanceRecord(record);
}

// ---- Requests

std::optional<BizAssistance::Credentials> BizAssistance::credentials() {
    Credentials credentials{BizSettings::stringForKey(kUserNameSetting), BizSettings::stringForKey(kPasswordSetting)};
    bool complete = true;
    // Goes through both settings without stopping at the first gap, so that one attempt logs each
    // missing name. Only the setting's name is logged, not its value.
    for (const auto& [setting, value] : {std::pair{kUserNameSetting, &credentials.userName},
                                         std::pair{kPasswordSetting, &credentials.password}}) {
        if (!value->empty()) continue;
        core::Log::warning(std::string("BizAssistance: the setting ") + setting + " is missing");
        complete = false;
    }
    if (!complete) return std::nullopt;
    return credentials;
}

void BizAssistance::failSoon(const core::Error& error, void (BizAssistance::*report)(const APAssistanceReply&)) {
    // Makes isRunning true until the failure is delivered, although no call exists.
    pendingFailure_ = true;
    core::dispatchMain([weak = weak_from_this(), number = requestNumber_, error, report] {
        auto self = weak.lock();
        // stopRequest raises the number and clears the flag, so a failure queued before a stop or
        // a newer request is dropped here.
        if (!self || self->requestNumber_ != number || !self->pendingFailure_) return;
        APAssistanceReply reply;
        reply.error = error;
        ((*self).*report)(reply);
    });
}

std::optional<BizAssistance::Connection> BizAssistance::connect(void (BizAssistance::*report)(const APAssistanceReply&)) {
    auto service = APAssistanceService::service();
    auto login = credentials();
    if (!service || !login) {
        failSoon(APAssistanceError::make(APAssistanceError::MissingSetting, "the service is not set up"), report);
        return std::nullopt;
    }
    service->setLogging(true);
    return Connection{std::move(service), std::move(*login)};
}

void BizAssistance::startRegisteringAssistanceRecord(const std::shared_ptr<APAssistanceRecord>& record) {
    sendRegistration(record, true);
}

void BizAssistance::restartRegisteringAssistanceRecord(const std::shared_ptr<APAssistanceRecord>& record) {
    // A null record or one without an accident date counts as new and is stamped now.
    sendRegistration(record, !record || !record->accidentDate());
}

void BizAssistance::sendRegistration(const std::shared_ptr<APAssistanceRecord>& record, bool stampNow) {
    // Has to come before the assignment below, because stopRequest also clears currentRecord_.
    stopRequest();
    currentRecord_ = record ? record : std::make_shared<APAssistanceRecord>();
    // This and the following setters change the caller's own record, not a copy; it is the same
    // object the delegate gets back if the registration fails.
    currentRecord_->setRecordSource(std::string(kRecordSource));
    if (stampNow) currentRecord_->setAccidentDate(core::Date::now());
    currentRecord_->setPersonPhoneID(localUuid());
    currentRecord_->setLanguage(currentLanguageString());

    auto connection = connect(&BizAssistance::didFinishRegisteringRecord);
    if (!connection) return;
    // The callback holds only a weak pointer, so a running request does not keep this object
    // alive.
    currentSoapRequest_ = connection->service->registerAssistanceRecord(
        *currentRecord_, connection->login.userName, connection->login.password, [weak = weak_from_this()](const APAssistanceReply& reply) {
            if (auto self = weak.lock()) self->didFinishRegisteringRecord(reply);
        });
}

void BizAssistance::startFetchingAssistanceRecordWithID(std::int32_t assistanceID, const std::string& phoneNumber) {
    stopRequest();
    // Set after stopRequest, which puts it back to -1, and before connect, whose failure report
    // needs it.
    requestedRecordID_ = assistanceID;
    auto connection = connect(&BizAssistance::didFinishFetchingRecord);
    if (!connection) return;
    currentSoapRequest_ = connection->service->fetchAssistanceRecordWithID(
        assistanceID, connection->login.userName, connection->login.password, currentLanguageString(), phoneNumber,
        localUuid(),
        [weak = weak_from_this()](const APAssistanceReply& reply) {
            if (auto self = weak.lock()) self->didFinishFetchingRecord(reply);
        });
}

void BizAssistance::stopRequest() {
    ++requestNumber_;
    pendingFailure_ = false;
    requestedRecordID_ = -1;
    currentRecord_.reset();
    // Moving the pointer out empties the member before cancel runs, so isRunning is already false
    // during the cancel. When a result method calls this, the request cancelled is the one that
    // has just answered.
    if (auto request = std::move(currentSoapRequest_)) request->cancel();
}

// ---- Results

void BizAssistance::setTimestampIfRecordIsCancelled(const APAssistanceRecord& record) const {
    if (record.assistanceRecordStatus() == APAssistanceRecord::StatusCancelled) assistanceRecordBecameCancelled();
}

void BizAssistance::didFinishRegisteringRecord(const APAssistanceReply& reply) {
    // Ended before the delegate hears, so that a request it starts keeps running; the
    // delegate may also drop this object.
    auto self = shared_from_this();
    // Taken before stopRequest clears it, for the delegate's failure call.
    auto sent = currentRecord_;
    stopRequest();
    auto delegate = delegate_.lock();
    // Registered only when the partner gave the order a number.
    if (reply.record && reply.record->assistanceID() > 0) {
        // Done before the delegate is told and also without one, so that the cancellation date is
        // already stored when the delegate looks.
        setTimestampIfRecordIsCancelled(*reply.record);
        if (delegate) delegate->didFinishRegisteringRecord(reply.record);
    } else if (delegate && delegate->implementsDidFailRegisteringRecord()) {
        // A reply whose record has the number 0 lands here just like an error. The log line below
        // is written only when no delegate takes the failure.
        delegate->didFailRegisteringRecord(sent);
    } else {
        core::Log::write("BizAssistance: Failed to register record: " +
                         (reply.record ? std::string("no order number") : resultText(reply)));
    }
}

void BizAssistance::didFinishFetchingRecord(const APAssistanceReply& reply) {
    auto self = shared_from_this();
    // Copied first, since stopRequest puts the member back to -1 and the delegate needs the number
    // asked for.
    const std::int32_t requested = requestedRecordID_;
    stopRequest();
    auto delegate = delegate_.lock();
    if (reply.records && !reply.records->items().empty()) {
        // Latest first, records without a date last.
        auto records = reply.records->items();
        // Sorts a copy of the list, leaving the reply as it came. Orders dated 1 May, none and 3
        // May end up as 3 May, 1 May, none; equal dates and undated orders keep the reply's order,
        // so with no dates at all the first one received is used.
        std::stable_sort(records.begin(), records.end(), [](const auto& left, const auto& right) {
            if (left->accidentDate() && right->accidentDate()) return *left->accidentDate() > *right->accidentDate();
            return left->accidentDate().has_value() && !right->accidentDate().has_value();
        });
        // Only the latest order counts: an older cancelled one sets no date.
        setTimestampIfRecordIsCancelled(*records.front());
        if (delegate) delegate->didFinishFetchingRecord(records.front());
    } else if (delegate && delegate->implementsDidFailFetchingRecordWithID()) {
        delegate->didFailFetchingRecordWithID(requested);
    } else if (!reply.records) {
        // An empty list is a failure to a delegate that takes failures, but is not logged, since
        // the service did answer.
        core::Log::write("BizAssistance: Failed to get record: " + resultText(reply));
    }
}
