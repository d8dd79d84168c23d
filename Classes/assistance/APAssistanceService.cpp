/*
 * Sends the register and fetch operations to the assistance service and translates the SOAP
 * replies. Each operation has one function that builds its parameters, shared by the variant
 * returning a bare request and the one making the call. When a call is answered, its reply passes
 * through registrationReply or fetchReply and the outcome goes to the caller's target. The service
 * itself comes from the settings and is null when they hold no usable address.
 */
#include "assistance/APAssistanceService.h"

#include "assistance/APAssistanceError.h"
#include "shell/BizSettings.h"
#include "soap/Parameter.h"

namespace {

// An empty value is sent as an explicit nil instead of an empty text, so the parameter is still
// present.
soap::Parameter textOrNil(const char* name, const std::string& value) {
    return value.empty() ? soap::Parameter::nil(name) : soap::Parameter::text(name, value);
}

// A reply that is neither Error nor Result leaves all members unset, which is what isFault()
// recognises.
APAssistanceReply registrationReply(const soap::Reply& reply) {
    APAssistanceReply result;
    if (reply.kind == soap::Reply::Kind::Error) result.error = reply.error;
    if (reply.kind == soap::Reply::Kind::Result) {
        result.record = APAssistanceRecord::newWithNode(reply.result);
        // A registration has to return its order, so a result without an element becomes a
        // NoResult error. Left alone, it would look like a SOAP fault.
        if (!result.record) result.error = APAssistanceError::make(APAssistanceError::NoResult, "no registered order");
    }
    return result;
}

APAssistanceReply fetchReply(const soap::Reply& reply) {
    APAssistanceReply result;
    if (reply.kind == soap::Reply::Kind::Error) result.error = reply.error;
    if (reply.kind == soap::Reply::Kind::Result) {
        result.records = APAssistanceRecords::newWithNode(reply.result);
        // Here a missing element means no orders and not a failure: an empty list is set, so that
        // isFault() stays false.
        if (!result.records) result.records = std::make_shared<APAssistanceRecords>();
    }
    return result;
}

}  // namespace

// Reads the settings on each call, so a changed address applies to the next service made. Callers
// must handle null.
std::shared_ptr<APAssistanceService> APAssistanceService::service() {
    auto address = core::URL::parse(BizSettings::stringForKey(kServiceURLSetting));
    // The scheme is compared exactly, and anything but http or https gives no service. The
    // namespace is passed on unchecked.
    if (!address || (address->scheme() != "https" && address->scheme() != "http")) return nullptr;
    return std::make_shared<APAssistanceService>(*address, BizSettings::stringForKey(kServiceNamespaceSetting));
}

APAssistanceService::APAssistanceService(core::URL address, std::string serviceNamespace)
    : service_(std::move(address), std::move(serviceNamespace)) {}

soap::Parameters APAssistanceService::registerParameters(const APAssistanceRecord& record, const std::string& userName,
                                                         const std::string& password) {
    // Only the record's child elements go in, since the parameter itself supplies the enclosing
    // "impRec" element.
    return {textOrNil("bruker", userName), textOrNil("passord", password),
            soap::Parameter::element("impRec", record.serializeElements())};
}

soap::Parameters APAssistanceService::fetchParameters(std::int32_t assistanceID, const std::string& userName,
                                                      const std::string& password, const std::string& language,
                                                      const std::string& personPhoneNumber,
                                                      const std::string& personPhoneID) {
    // An order number below 1 goes out as nil: 0 gives a nil "oppdrag", 42 gives the text "42".
    // The other values follow the empty-means-nil rule of textOrNil.
    return {textOrNil("bruker", userName),
            textOrNil("passord", password),
            textOrNil("spraak", language),
            textOrNil("venteTlf", personPhoneNumber),
            textOrNil("venteTlfSerieNr", personPhoneID),
            assistanceID < 1 ? soap::Parameter::nil("oppdrag")
                             : soap::Parameter::text("oppdrag", std::to_string(assistanceID))};
}

// Builds what registerAssistanceRecord would send, from the same parameters, but returns the
// request instead of making the call.
net::URLRequest APAssistanceService::registerRequest(const APAssistanceRecord& record, const std::string& userName,
                                                     const std::string& password) const {
    return service_.request(kRegisterOperation, registerParameters(record, userName, password));
}

net::URLRequest APAssistanceService::fetchRequest(std::int32_t assistanceID, const std::string& userName,
                                                  const std::string& password, const std::string& language,
                                                  const std::string& personPhoneNumber,
                                                  const std::string& personPhoneID) const {
    return service_.request(kFetchOperation, fetchParameters(assistanceID, userName, password, language,
                                                             personPhoneNumber, personPhoneID));
}

std::shared_ptr<soap::Call> APAssistanceService::registerAssistanceRecord(const APAssistanceRecord& record,
                                                                          const std::string& userName,
                                                                          const std::string& password,
                                                                          Target target) const {
    // The target is moved into the callback, which therefore owns it and does not refer back to
    // this service object. The record is serialized before the call is made, so later changes to
    // it do not affect what is sent.
    return service_.call(kRegisterOperation, registerParameters(record, userName, password),
                         [target = std::move(target)](const soap::Reply& reply) { target(registrationReply(reply)); });
}

std::shared_ptr<soap::Call> APAssistanceService::fetchAssistanceRecordWithID(
    std::int32_t assistanceID, const std::string& userName, const std::string& password, const std::string& language,
    const std::string& personPhoneNumber, const std::string& personPhoneID, Target target) const {
    // Same pattern as the registration, but through fetchReply, so a successful reply carries
    // `records` and leaves `record` null.
    return service_.call(kFetchOperation,
                         fetchParameters(assistanceID, userName, password, language, personPhoneNumber, personPhoneID),
                         [target = std::move(target)](const soap::Reply& reply) { target(fetchReply(reply)); });
}
