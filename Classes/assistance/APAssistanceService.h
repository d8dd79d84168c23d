#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "assistance/APAssistanceRecord.h"
#include "assistance/APAssistanceReply.h"
#include "soap/Call.h"
#include "soap/Service.h"

// The partner's roadside-assistance service: "RegistrerOppdrag" registers an order,
// "HentOppdrag" fetches the caller's orders. The user name and password travel in the body.
class APAssistanceService {
public:
    static constexpr const char* kServiceURLSetting = "AssistanceServiceURL";
    static constexpr const char* kServiceNamespaceSetting = "AssistanceServiceNamespace";
    static constexpr const char* kRegisterOperation = "RegistrerOppdrag";
    static constexpr const char* kFetchOperation = "HentOppdrag";

    using Target = std::function<void(const APAssistanceReply&)>;

    // The service at AssistanceServiceURL with AssistanceServiceNamespace, logging off; none
    // when the address setting is not an http(s) address.
    static std::shared_ptr<APAssistanceService> service();
    APAssistanceService(core::URL address, std::string serviceNamespace);

    bool logging() const { return service_.logging(); }
    void setLogging(bool on) { service_.setLogging(on); }

    // Each returns the running request; the target hears once, on the main thread, unless the
    // request is cancelled or dropped first.
    std::shared_ptr<soap::Call> registerAssistanceRecord(const APAssistanceRecord& record, const std::string& userName,
                                                         const std::string& password, Target target) const;
    // An order number below 1 is sent as none, as is an empty phone number.
    std::shared_ptr<soap::Call> fetchAssistanceRecordWithID(std::int32_t assistanceID, const std::string& userName,
                                                            const std::string& password, const std::string& language,
                                                            const std::string& personPhoneNumber,
                                                            const std::string& personPhoneID, Target target) const;

    // The HTTP requests as they are sent.
    net::URLRequest registerRequest(const APAssistanceRecord& record, const std::string& userName,
                                    const std::string& password) const;
    net::URLRequest fetchRequest(std::int32_t assistanceID, const std::string& userName, const std::string& password,
                                 const std::string& language, const std::string& personPhoneNumber,
                                 const std::string& personPhoneID) const;

private:
    static soap::Parameters registerParameters(const APAssistanceRecord& record, const std::string& userName,
                                               const std::string& password);
    static soap::Parameters fetchParameters(std::int32_t assistanceID, const std::string& userName,
                                            const std::string& password, const std::string& language,
                                            const std::string& personPhoneNumber, const std::string& personPhoneID);

    soap::Service service_;
};
