/*
 * Turns an operation and its parameters into an HTTP POST and starts it as a Call.
 */
#include "soap/Service.h"

#include "soap/Envelope.h"

namespace soap {

Service::Service(core::URL address, std::string serviceNamespace)
    : address_(std::move(address)), namespace_(std::move(serviceNamespace)) {}

net::URLRequest Service::request(const std::string& operation, const Parameters& parameters) const {
    net::URLRequest request(address_);
    request.setMethod(net::HTTPMethod::Post);
    // Joined with nothing between, so the namespace must bring its own separator: "urn:demo/" and
    // "Get" give "urn:demo/Get".
    request.setValueForHTTPHeaderField(namespace_ + operation, "SOAPAction");
    request.setValueForHTTPHeaderField("text/xml", "Content-Type");
    std::string body = Envelope::make(namespace_, operation, parameters);
    request.setBody(core::Data(body.begin(), body.end()));
    return request;
}

std::shared_ptr<Call> Service::call(const std::string& operation, const Parameters& parameters,
                                    Call::Receiver receiver) const {
    // The logging setting is copied into the call, so changing it later affects only new calls.
    return Call::start(request(operation, parameters), std::move(receiver), logging_);
}

}  // namespace soap
