#include "AssistancePartner.h"

#include <cstdlib>

#include "support/SoapTestServer.h"

namespace assistancetest {

namespace {

// The final 1 overwrites an existing value, so settings from the surrounding environment cannot
// win.
void setSetting(const char* key, const std::string& value) {
    setenv((std::string("SOLVRA_SETTING_") + key).c_str(), value.c_str(), 1);
}

// Must name each setting the constructor makes, or the value leaks into later tests.
constexpr const char* kSettings[] = {"AssistanceServiceURL", "AssistanceServiceNamespace",
                                     "AssistanceServiceUserName", "AssistanceServicePassword"};

}  // namespace

AssistancePartner::AssistancePartner() {
    setSetting("AssistanceServiceURL", server_.url(kPath));
    setSetting("AssistanceServiceNamespace", kNamespace);
    setSetting("AssistanceServiceUserName", kUserName);
    setSetting("AssistanceServicePassword", kPassword);
    // Until a test chooses an answer, requests fail with a fault.
    answerFault();
}

AssistancePartner::~AssistancePartner() {
    // Lets go of replies held back by hang() before the server member is destroyed.
    server_.releaseHungReplies();
    for (const char* key : kSettings) unsetenv((std::string("SOLVRA_SETTING_") + key).c_str());
}

std::string AssistancePartner::record(const std::string& fields) {
    return "<IPhoneOppdragRekord>" + fields + "</IPhoneOppdragRekord>";
}

std::string AssistancePartner::reply(const std::string& operation, const std::string& result, const std::string& prefix) {
    return testsupport::SoapTestServer::envelope("<" + operation + "Response xmlns=\"" + kNamespace + "\"><" + operation +
                                                     "Result>" + result + "</" + operation + "Result></" + operation +
                                                     "Response>",
                                                 prefix);
}

void AssistancePartner::answerXML(const std::string& body, int status) {
    testsupport::TestReply reply = testsupport::TestReply::text(body, status);
    reply.contentType = "text/xml; charset=utf-8";
    answer(std::move(reply));
}

void AssistancePartner::answerFetch(const std::vector<std::string>& records) {
    std::string result;
    // No records gives an empty result element, not a fault.
    for (const auto& fields : records) result += record(fields);
    answerXML(reply("HentOppdrag", result));
}

void AssistancePartner::answerFault() {
    answerXML(testsupport::SoapTestServer::envelope(
                  "<soap:Fault><faultcode>soap:Client</faultcode><faultstring>Ugyldig bruker</faultstring></soap:Fault>"),
              500);
}

void AssistancePartner::hang() {
    testsupport::TestReply reply;
    reply.delivery = testsupport::TestReply::Delivery::Hang;
    answer(std::move(reply));
}

}  // namespace assistancetest
