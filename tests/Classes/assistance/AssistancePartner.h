#pragma once

#include <string>
#include <vector>

#include "support/TestServer.h"

namespace assistancetest {

// The partner's service on 127.0.0.1, answering every POST with the reply set last, and the
// settings pointing the app at it (with dummy credentials) while it lives.
class AssistancePartner {
public:
    static constexpr const char* kPath = "/VpWService/IPhoneService.asmx";
    static constexpr const char* kNamespace = "http://partner.test/";
    static constexpr const char* kUserName = "DEMOUS";
    static constexpr const char* kPassword = "pw*K7&q!2x";

    AssistancePartner();
    ~AssistancePartner();

    // A record element's children.
    static std::string record(const std::string& fields);
    // The reply envelope of an operation, with the result element holding `result`.
    static std::string reply(const std::string& operation, const std::string& result, const std::string& prefix = "soap");

    void answer(testsupport::TestReply reply) { server_.route(kPath, std::move(reply)); }
    void answerXML(const std::string& body, int status = 200);
    void answerRegistration(const std::string& fields) { answerXML(reply("RegistrerOppdrag", record(fields))); }
    void answerFetch(const std::vector<std::string>& records);
    void answerFault();
    void hang();

    testsupport::RecordedRequest lastRequest() const { return server_.lastRequest(kPath); }
    int hits() const { return server_.hits(kPath); }
    std::string url() const { return server_.url(kPath); }

private:
    testsupport::TestServer server_;
};

}  // namespace assistancetest
