#pragma once

#include <memory>
#include <string>

#include "core/URL.h"
#include "net/URLRequest.h"
#include "soap/Call.h"
#include "soap/Parameter.h"

namespace soap {

// A SOAP 1.1 service: its address and XML namespace, both the caller's settings.
// Credentials travel as parameters of the operations; the runtime adds none.
class Service {
public:
    Service(core::URL address, std::string serviceNamespace);

    const core::URL& address() const { return address_; }
    const std::string& serviceNamespace() const { return namespace_; }

    // Logs the address, the reply's status and size, faults and errors; never a
    // request or reply body (they carry credentials and personal records).
    bool logging() const { return logging_; }
    void setLogging(bool on) { logging_ = on; }

    // POST of the envelope with "SOAPAction: <namespace><operation>" (no quotes) and
    // "Content-Type: text/xml"; the platform's default time-out applies.
    net::URLRequest request(const std::string& operation, const Parameters& parameters) const;

    // Starts the call on the main thread. See Call for delivery and ownership.
    std::shared_ptr<Call> call(const std::string& operation, const Parameters& parameters,
                               Call::Receiver receiver) const;

private:
    core::URL address_;
    std::string namespace_;
    bool logging_ = false;
};

}  // namespace soap
