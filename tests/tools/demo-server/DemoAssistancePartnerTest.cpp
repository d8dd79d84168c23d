// The demo's roadside-assistance partner: its orders over time and its credential check, and the
// app's own order logic against it through the demo server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assistance/APAssistanceRecord.h"
#include "assistance/BizAssistance.h"
#include "core/RunLoop.h"
#include "demo-server/DemoAssistancePartner.h"
#include "net/URLConnection.h"
#include "support/DemoPeers.h"

namespace {

constexpr const char* kNamespace = "http://partner.test/";
constexpr const char* kUser = "DEMOUS";
constexpr const char* kPassword = "demo-pw-1";

// The parameters are inserted as they stand, so callers pass finished XML, not plain text that
// still needs escaping.
std::string envelope(const std::string& operation, const std::string& parameters) {
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns=\"") +
           kNamespace + "\"><soap:Body><" + operation + ">" + parameters + "</" + operation + "></soap:Body></soap:Envelope>";
}

std::string login(const std::string& user = kUser, const std::string& password = kPassword) {
    return "<bruker>" + user + "</bruker><passord>" + password + "</passord>";
}

// The order number sent is 0, since the partner assigns the real one in its reply. User and
// password can be replaced to try wrong credentials.
std::string registration(const std::string& phoneID, const std::string& user = kUser,
                         const std::string& password = kPassword) {
    return envelope("RegistrerOppdrag", login(user, password) + "<impRec><Spraak>N</Spraak><VenteTlfSerieNr>" + phoneID +
                                            "</VenteTlfSerieNr><SkadeSted>Moss</SkadeSted><Oppdrag>0</Oppdrag>"
                                            "<Skadeaarsak>STA</Skadeaarsak></impRec>");
}

// With an order number the request asks for that order. Without one the element is marked nil, and
// the reply lists the orders registered for the phone.
std::string fetch(const std::string& phoneID, const std::string& order = "") {
    return envelope("HentOppdrag", login() + "<spraak>N</spraak><venteTlf>22</venteTlf><venteTlfSerieNr>" + phoneID +
                                       "</venteTlfSerieNr>" +
                                       (order.empty() ? "<oppdrag xsi:nil=\"true\"/>" : "<oppdrag>" + order + "</oppdrag>"));
}

// Returns the text of the first element with exactly this name and no attributes. For "<A>7</A>"
// and "A", the tag is found at 0, the text starts at 0 + 1 + 2 = 3, the end tag is at 4, and the
// result is "7". A missing element gives "(absent)", which makes a failed comparison easy to read.
std::string between(const std::string& text, const std::string& name) {
    auto start = text.find("<" + name + ">");
    if (start == std::string::npos) return "(absent)";
    start += name.size() + 2;
    return text.substr(start, text.find("</" + name + ">", start) - start);
}

// Moves on by one character after each match, so overlapping matches count too: "aa" occurs twice
// in "aaa".
size_t count(const std::string& text, const std::string& fragment) {
    size_t found = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++found;
    return found;
}

TEST(DemoAssistancePartner, AnOrderIsPassedOnAfterThreeMinutesUnlessCancelled) {
    double now = 1'370'250'000;
    // The clock function captures `now` by reference, so assigning to the variable moves the
    // partner's time without any waiting.
    demo::DemoAssistancePartner partner(kUser, kPassword, [&] { return now; });
    auto registered = partner.answer(std::string(kNamespace) + "RegistrerOppdrag", registration("PHONE-1"));
    ASSERT_EQ(registered.status, 200);
    const std::string number = between(registered.body, "Oppdrag");
    // The request carried 0, so any other value shows that the partner assigned a number.
    EXPECT_NE(number, "0");
    EXPECT_EQ(between(registered.body, "FormidlingStatus"), "Mottatt");
    EXPECT_EQ(between(registered.body, "SkadeSted"), "Moss");

    struct Step {
        double after;
        const char* status;
    };
    const std::string action = std::string(kNamespace) + "HentOppdrag";
    // The first two steps sit on either side of the limit: at 179 seconds the order is still
    // received, at 180 it is passed on. The last shows that the state then holds.
    for (const auto& step : std::vector<Step>{{179, "Mottatt"}, {180, "Formidlet"}, {3600, "Formidlet"}}) {
        SCOPED_TRACE(step.after);
        // Each time is counted from the registration, not from the step before.
        now = 1'370'250'000 + step.after;
        auto reply = partner.answer(action, fetch("PHONE-1", number));
        EXPECT_EQ(between(reply.body, "FormidlingStatus"), step.status);
    }
    // The clock now stands an hour after registration, so this also shows that an order already
    // passed on can be cancelled.
    EXPECT_EQ(partner.cancel(std::stoi(number)).status, 200);
    // Asked without a number; the phone has one order so far, so the first status in the reply
    // belongs to it.
    EXPECT_EQ(between(partner.answer(action, fetch("PHONE-1")).body, "FormidlingStatus"), "Avbestilt");
    EXPECT_EQ(partner.cancel(1).status, 404);

    // Another phone sees none of it; a second order of the same phone is listed as well.
    EXPECT_EQ(count(partner.answer(action, fetch("PHONE-2")).body, "<IPhoneOppdragRekord>"), 0u);
    partner.answer(std::string(kNamespace) + "RegistrerOppdrag", registration("PHONE-1"));
    // The cancelled order stays listed, so the new one makes two.
    EXPECT_EQ(count(partner.answer(action, fetch("PHONE-1")).body, "<IPhoneOppdragRekord>"), 2u);
}

TEST(DemoAssistancePartner, WrongCredentialsOrAMismatchedActionAreFaults) {
    demo::DemoAssistancePartner partner(kUser, kPassword);
    const std::string action = std::string(kNamespace) + "RegistrerOppdrag";
    struct Case {
        const char* what;
        std::string action;
        std::string body;
    };
    // The first three cases spoil only the credentials. The fourth sends a valid registration
    // under the action of another operation, and the last has a body that is no envelope.
    const std::vector<Case> cases = {
        {"wrong password", action, registration("P", kUser, "guess")},
        {"wrong user", action, registration("P", "OTHER", kPassword)},
        {"no password", action, registration("P", kUser, "")},
        {"other action", std::string(kNamespace) + "HentOppdrag", registration("P")},
        {"not XML", action, "<html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto reply = partner.answer(c.action, c.body);
        // SOAP 1.1 over HTTP sends faults with status 500, so the status and the body are both
        // checked.
        EXPECT_EQ(reply.status, 500);
        EXPECT_NE(reply.body.find("<soap:Fault>"), std::string::npos);
    }
    // None of the refused requests may leave an order behind.
    EXPECT_TRUE(partner.orders().empty());

    demo::DemoAssistancePartner unset(kUser, "");
    EXPECT_EQ(unset.answer(action, registration("P", kUser, "")).status, 500);
}

// Keeps what the app's order logic reports. Both failure calls set the same flag, so a wait can
// end on failure as well as on success.
class DelegateRecorder : public BizAssistanceDelegate {
public:
    void didFinishRegisteringRecord(const std::shared_ptr<APAssistanceRecord>& record) override { registered = record; }
    void didFailRegisteringRecord(const std::shared_ptr<APAssistanceRecord>&) override { failed = true; }
    bool implementsDidFailRegisteringRecord() const override { return true; }
    void didFinishFetchingRecord(const std::shared_ptr<APAssistanceRecord>& record) override { fetched = record; }
    void didFailFetchingRecordWithID(std::int32_t) override { failed = true; }
    bool implementsDidFailFetchingRecordWithID() const override { return true; }

    std::shared_ptr<APAssistanceRecord> registered, fetched;
    bool failed = false;
};

TEST(DemoAssistancePartner, TheAppRegistersFollowsAndSeesACancellationThroughTheDemo) {
    // Set before the demo and the app's object are created, so the password is in place whenever
    // either of them reads it.
    setenv("SOLVRA_SETTING_AssistanceServicePassword", kPassword, 1);
    testsupport::DemoPeers demo;
    auto assistance = BizAssistance::create();
    auto delegate = std::make_shared<DelegateRecorder>();
    assistance->setDelegate(delegate);

    APAssistanceRecord::registerClass();
    auto order = std::make_shared<APAssistanceRecord>();
    order->setAccidentPlace("E6 ved Moss");
    order->setAccidentType("STA");
    assistance->startRegisteringAssistanceRecord(order);
    // Ends on success, on failure or after ten seconds; the assertion that follows accepts success
    // alone.
    core::RunLoop::main().runUntil([&] { return delegate->registered || delegate->failed; }, 10);
    ASSERT_TRUE(delegate->registered);
    EXPECT_EQ(delegate->registered->assistanceRecordStatus(), APAssistanceRecord::StatusReceived);
    const auto number = delegate->registered->assistanceID();

    // Cancelled directly at the partner, behind the app's back, so the app can learn of it only by
    // fetching the order again.
    EXPECT_EQ(demo.server().assistancePartner().cancel(number).status, 200);
    assistance->startFetchingAssistanceRecordWithID(number, "");
    core::RunLoop::main().runUntil([&] { return delegate->fetched || delegate->failed; }, 10);
    ASSERT_TRUE(delegate->fetched);
    EXPECT_EQ(delegate->fetched->assistanceID(), number);
    EXPECT_EQ(delegate->fetched->assistanceRecordStatus(), APAssistanceRecord::StatusCancelled);

    // The cancel page on the partner's host.
    auto request = net::URLRequest::withURLString("https://assistanse.partner.no/demo/assistance/cancel?oppdrag=x", 10);
    request.setMethod(net::HTTPMethod::Post);
    // "x" is not an order number, so the page calls the request malformed with 400; an unknown
    // number given to cancel() is a 404.
    EXPECT_EQ(net::URLConnection::sendSynchronousRequest(request).statusCode(), 400);
    unsetenv("SOLVRA_SETTING_AssistanceServicePassword");
    // Queued tasks run out while the demo, the delegate and the assistance object still exist.
    core::RunLoop::main().runUntilIdle();
}

}  // namespace
