#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AssistancePartner.h"
#include "assistance/APAssistanceError.h"
#include "assistance/APAssistanceService.h"
#include "core/RunLoop.h"
#include "soap/SoapError.h"
#include "support/SoapTestServer.h"

namespace {

using assistancetest::AssistancePartner;

// Requests are compared as whole strings, so the declaration, the order of the namespace
// attributes and the absence of white space all count. The default namespace is the same address
// that prefixes the SOAPAction values expected below.
constexpr const char* kEnvelopeStart =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns=\"http://partner.test/\"><soap:Body>";
constexpr const char* kEnvelopeEnd = "</soap:Body></soap:Envelope>";

std::string bodyOf(const net::URLRequest& request) { return std::string(request.body().begin(), request.body().end()); }

class APAssistanceServiceTest : public ::testing::Test {
protected:
    // Members are constructed in the order of declaration, so the partner is up before service()
    // is called in the next initializer. Swapping the two lines would ask for the service first.
    AssistancePartner partner;
    std::shared_ptr<APAssistanceService> service = APAssistanceService::service();

    // The counter is kept apart from the reply so that a second delivery shows up as 2 rather than
    // silently replacing the first.
    struct Delivery {
        int calls = 0;
        APAssistanceReply reply;
    };
    // The target holds a reference to the delivery, which therefore has to outlive the call. The
    // tests keep it as a local and settle before it leaves its scope.
    APAssistanceService::Target into(Delivery& delivery) {
        return [&delivery](const APAssistanceReply& reply) {
            ++delivery.calls;
            delivery.reply = reply;
        };
    }
    // The first wait ends with the first delivery or at the time limit; in the latter case the
    // count stays 0 and the caller's assertion fails. Running on until idle then gives a surplus
    // delivery the chance to be counted, without which a count of 1 would not prove "once".
    void settle(const Delivery& delivery) {
        core::RunLoop::main().runUntil([&] { return delivery.calls > 0; }, 10);
        core::RunLoop::main().runUntilIdle();
    }
};

TEST_F(APAssistanceServiceTest, RegistrationEnvelopeAndHeaders) {
    ASSERT_TRUE(service);
    APAssistanceRecord record;
    record.setLanguage("N");
    record.setPersonName("Ola & Kari");
    record.setAccidentPlace("Moss");
    record.setAccidentType("STA");
    Delivery delivery;
    // The password and the name contain markup characters, so the comparison below also covers
    // escaping, both in a plain parameter and inside the record.
    auto call = service->registerAssistanceRecord(record, "DEMOUS", "p<w>\"&", into(delivery));
    settle(delivery);

    const auto request = partner.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, AssistancePartner::kPath);
    EXPECT_EQ(request.header("SOAPAction"), "http://partner.test/RegistrerOppdrag");
    EXPECT_EQ(request.header("Content-Type"), "text/xml");
    // The record travels as impRec with its unset fields left out, and a new record still sends
    // Oppdrag 0.
    EXPECT_EQ(request.body, std::string(kEnvelopeStart) +
                                "<RegistrerOppdrag><bruker>DEMOUS</bruker><passord>p&lt;w&gt;&quot;&amp;</passord>"
                                "<impRec><Spraak>N</Spraak><RekvirentNavn>Ola &amp; Kari</RekvirentNavn>"
                                "<SkadeSted>Moss</SkadeSted><Oppdrag>0</Oppdrag><Skadeaarsak>STA</Skadeaarsak></impRec>"
                                "</RegistrerOppdrag>" + kEnvelopeEnd);
}

TEST_F(APAssistanceServiceTest, FetchParametersInTheirOrderWithNilForWhatIsNotKnown) {
    ASSERT_TRUE(service);
    struct Case {
        std::int32_t assistanceID;
        std::string phone;
        std::string parameters;
    };
    // What is not known is sent as an element with xsi:nil instead of being dropped, so the
    // parameters keep their number and order. For the phone this means an empty string; for the ID
    // it means 0 and below, as the case with -1 shows.
    const std::vector<Case> cases = {
        {1234, "+4791234567",
         "<bruker>U</bruker><passord>P</passord><spraak>E</spraak><venteTlf>+4791234567</venteTlf>"
         "<venteTlfSerieNr>ID-1</venteTlfSerieNr><oppdrag>1234</oppdrag>"},
        {0, "",
         "<bruker>U</bruker><passord>P</passord><spraak>E</spraak><venteTlf xsi:nil=\"true\"/>"
         "<venteTlfSerieNr>ID-1</venteTlfSerieNr><oppdrag xsi:nil=\"true\"/>"},
        {-1, "22", "<bruker>U</bruker><passord>P</passord><spraak>E</spraak><venteTlf>22</venteTlf>"
                   "<venteTlfSerieNr>ID-1</venteTlfSerieNr><oppdrag xsi:nil=\"true\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assistanceID);
        // fetchRequest only builds the request, so no reply has to be awaited and the body can be
        // read straight away.
        auto request = service->fetchRequest(c.assistanceID, "U", "P", "E", c.phone, "ID-1");
        EXPECT_EQ(bodyOf(request),
                  std::string(kEnvelopeStart) + "<HentOppdrag>" + c.parameters + "</HentOppdrag>" + kEnvelopeEnd);
        EXPECT_EQ(request.valueForHTTPHeaderField("SOAPAction"), "http://partner.test/HentOppdrag");
    }
}

TEST_F(APAssistanceServiceTest, EachKindOfReplyReachesTheTargetOnce) {
    ASSERT_TRUE(service);
    // Captured by reference in the table below, so it has to be declared ahead of the table and
    // live as long as it.
    const std::string three = AssistancePartner::reply(
        "HentOppdrag", AssistancePartner::record("<Oppdrag>1</Oppdrag>") + AssistancePartner::record("<Oppdrag>2</Oppdrag>") +
                           AssistancePartner::record("<Oppdrag>3</Oppdrag>"));
    enum class Expect { Record, Records, Fault, Error };
    struct Case {
        const char* what;
        bool fetch;
        // A function, because the partner is set up afresh just before each call. Setting the
        // answers while the table is built would leave only the last one in force.
        std::function<void()> answer;
        Expect expect;
        std::string errorDomain;
        long errorCode;
        std::vector<std::int32_t> ids;
    };
    // The error domain tells where a reply failed. Text that is no SOAP envelope, an empty body
    // included, ends in soap::SoapError, while a proper envelope without a result ends in
    // APAssistanceError. Envelopes are recognized by namespace and not by prefix: "s" is accepted,
    // whereas the usual "soap" bound to "urn:other" is refused. A fetch that finds nothing is a
    // success with an empty list.
    const std::vector<Case> cases = {
        {"a record", false, [&] { partner.answerRegistration("<Oppdrag>1234</Oppdrag><FormidlingStatus>Mottatt</FormidlingStatus>"); },
         Expect::Record, "", 0, {1234}},
        {"a list of three", true, [&] { partner.answerXML(three); }, Expect::Records, "", 0, {1, 2, 3}},
        {"a fault", false, [&] { partner.answerFault(); }, Expect::Fault, "", 0, {}},
        {"not XML", false, [&] { partner.answer(testsupport::TestReply::text("<html><p>Down for maintenance")); },
         Expect::Error, soap::SoapError::kDomain, soap::SoapError::NotXML, {}},
        {"401", false,
         [&] {
             // The body is not XML either, so this case also fixes the precedence: the 401 has to
             // be reported as AuthenticationRequired and not as NotXML.
             auto reply = testsupport::TestReply::text("Unauthorized", 401);
             reply.headers.emplace_back("WWW-Authenticate", "Basic realm=\"partner\"");
             partner.answer(reply);
         },
         Expect::Error, soap::SoapError::kDomain, soap::SoapError::AuthenticationRequired, {}},
        {"an empty body", false, [&] { partner.answerXML(""); }, Expect::Error, soap::SoapError::kDomain,
         soap::SoapError::NotXML, {}},
        {"an envelope without a body", false,
         [&] { partner.answerXML("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"/>"); },
         Expect::Error, soap::SoapError::kDomain, soap::SoapError::NotSOAP, {}},
        {"a body without a result", false, [&] { partner.answerXML(testsupport::SoapTestServer::envelope("")); },
         Expect::Error, APAssistanceError::kDomain, APAssistanceError::NoResult, {}},
        {"a foreign envelope", false,
         [&] { partner.answerXML("<soap:Envelope xmlns:soap=\"urn:other\"><soap:Body><R><X><Oppdrag>5</Oppdrag></X></R></soap:Body></soap:Envelope>"); },
         Expect::Error, soap::SoapError::kDomain, soap::SoapError::NotSOAP, {}},
        {"another prefix", false,
         [&] { partner.answerXML(AssistancePartner::reply("RegistrerOppdrag", AssistancePartner::record("<Oppdrag>8</Oppdrag>"), "s")); },
         Expect::Record, "", 0, {8}},
        {"a fetch without records", true, [&] { partner.answerFetch({}); }, Expect::Records, "", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.answer();
        Delivery delivery;
        auto call = c.fetch ? service->fetchAssistanceRecordWithID(0, "U", "P", "N", "", "ID", into(delivery))
                            : service->registerAssistanceRecord(APAssistanceRecord(), "U", "P", into(delivery));
        settle(delivery);
        // The assertion leaves the whole test and not just this case, because the checks below
        // would otherwise examine a reply that did not come.
        ASSERT_EQ(delivery.calls, 1);
        const auto& reply = delivery.reply;
        switch (c.expect) {
        case Expect::Record:
            ASSERT_TRUE(reply.record);
            // front() needs a non-empty list, so a case that expects a single record must name its
            // ID in the table.
            EXPECT_EQ(reply.record->assistanceID(), c.ids.front());
            break;
        case Expect::Records: {
            ASSERT_TRUE(reply.records);
            std::vector<std::int32_t> ids;
            // Collected in reply order, so the comparison covers the sequence of the records as
            // well as their number. With no records, two empty lists are compared.
            for (const auto& item : reply.records->items()) ids.push_back(item->assistanceID());
            EXPECT_EQ(ids, c.ids);
            break;
        }
        case Expect::Fault: EXPECT_TRUE(reply.isFault()); break;
        case Expect::Error:
            ASSERT_TRUE(reply.error);
            EXPECT_EQ(reply.error->domain(), c.errorDomain);
            EXPECT_EQ(reply.error->code(), c.errorCode);
            break;
        }
    }
}

TEST_F(APAssistanceServiceTest, AnUnreachableServiceGivesAnError) {
    // Built directly with a loopback address on port 1, where no server is expected to listen, so
    // the connection fails without leaving the machine and without involving the partner.
    APAssistanceService nowhere(*core::URL::parse("http://127.0.0.1:1/VpWService/IPhoneService.asmx"),
                                AssistancePartner::kNamespace);
    Delivery delivery;
    auto call = nowhere.registerAssistanceRecord(APAssistanceRecord(), "U", "P", into(delivery));
    settle(delivery);
    ASSERT_EQ(delivery.calls, 1);
    // Only the presence of an error is checked, since the domain and code of a failed connection
    // are not fixed here.
    EXPECT_TRUE(delivery.reply.error);
}

TEST_F(APAssistanceServiceTest, NoServiceWithoutAnAddress) {
    // A blank value, text that is no URL and a scheme other than HTTP each have to yield no
    // service at all, rather than one whose calls fail later.
    for (const char* address : {" ", "not an address", "ftp://partner.test/x"}) {
        SCOPED_TRACE(address);
        // The last argument makes setenv replace an existing value; with 0 the second and third
        // address would not take effect.
        setenv("SOLVRA_SETTING_AssistanceServiceURL", address, 1);
        EXPECT_FALSE(APAssistanceService::service());
    }
}

}  // namespace
