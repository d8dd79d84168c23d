/*
 * Pins the exact bytes of the SOAP envelopes and requests that the client builds, without sending
 * any. Expected bodies are put together from a fixed head and tail around the operation element,
 * so a change in declarations, order or spacing shows up. The escaping test also parses its
 * envelopes again, to show that the text survives the round trip and not just that it looks right.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "soap/Envelope.h"
#include "soap/Service.h"
#include "soap/XMLText.h"
#include "xml/Document.h"

namespace {

using soap::Parameter;

// The default namespace is written into this text, so it fits only envelopes made for
// urn:test-service/.
const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns=\"urn:test-service/\"><soap:Body>";
const std::string kTail = "</soap:Body></soap:Envelope>";

TEST(SoapEnvelope, TwoParametersByteForByte) {
    // The literal is split after \xA5 because the following "b" is a hex digit and would be read
    // as part of the escape. Letters outside ASCII go out as raw UTF-8, and quotes are escaped
    // even in element text.
    std::string body = soap::Envelope::make("urn:test-service/", "Register",
                                            {Parameter::text("user", "Ola <Nordmann> & \"Kari\""),
                                             Parameter::text("place", "Bl\xC3\xA5" "b\xC3\xA6rveien 1 & 2 < 3")});
    EXPECT_EQ(body, kHead +
                        "<Register><user>Ola &lt;Nordmann&gt; &amp; &quot;Kari&quot;</user>"
                        "<place>Bl\xC3\xA5" "b\xC3\xA6rveien 1 &amp; 2 &lt; 3</place></Register>" +
                        kTail);
}

TEST(SoapEnvelope, ParameterKindsInTheirGivenOrder) {
    // The record is markup that textElement has already escaped, and Parameter::element puts it in
    // as it is. Escaping it again would turn A&amp;B into A&amp;amp;B.
    std::string record = soap::textElement("Name", "A&B") + soap::textElement("Id", "7");
    std::string body = soap::Envelope::make("urn:test-service/", "Fetch",
                                            {Parameter::text("z", "1"), Parameter::nil("number"),
                                             Parameter::element("record", record), Parameter::text("a", "")});
    // The order is the caller's, z before a, with no sorting. An empty text gives an empty
    // element, while only nil carries the xsi:nil mark.
    EXPECT_EQ(body, kHead +
                        "<Fetch><z>1</z><number xsi:nil=\"true\"/><record><Name>A&amp;B</Name><Id>7</Id></record>"
                        "<a></a></Fetch>" +
                        kTail);
}

TEST(SoapEnvelope, TextIsEscapedOnceAndAlwaysWellFormed) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // Bytes that cannot stand in XML become U+FFFD, the bytes EF BF BD, so the envelope still
    // parses. In "bad\xC3(" the C3 lacks its second byte: it alone is replaced, and the "(" after
    // it stays.
    const std::vector<Case> cases = {
        {"&amp;", "&amp;amp;"},                      // already-escaped text is not taken as markup
        {"]]>", "]]&gt;"},
        {"tab\tline\n", "tab\tline\n"},
        {"bell\x07", "bell\xEF\xBF\xBD"},            // not allowed in XML 1.0
        {"bad\xC3(", "bad\xEF\xBF\xBD("},            // broken UTF-8
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},    // outside the BMP
    };
    for (const auto& c : cases) {
        EXPECT_EQ(soap::escapeText(c.text), c.escaped);
        std::string body = soap::Envelope::make("urn:test/", "Op", {Parameter::text("v", c.text)});
        auto parsed = xml::Document::parse(body);
        ASSERT_TRUE(parsed.document) << body;
        // XPath has no default namespace, so the elements can only be found through a prefix bound
        // to the envelope's namespace.
        parsed.document->registerNamespace("t", "urn:test/");
        auto value = parsed.document->first("//t:Op/t:v");
        ASSERT_TRUE(value);
        // The two cases with a replaced byte cannot read back as sent and are left out here. The
        // emoji starts with F0 and contains no C3, so it is compared.
        if (c.text.find('\x07') == std::string::npos && c.text.find('\xC3') == std::string::npos) {
            EXPECT_EQ(value->text(), c.text);  // what was sent reads back unchanged
        }
    }
}

TEST(SoapService, RequestIsAPostWithActionAndContentType) {
    soap::Service service(*core::URL::parse("https://partner.example/svc.asmx"), "urn:test-service/");
    auto request = service.request("Register", {Parameter::text("user", "u")});
    EXPECT_EQ(request.method(), net::HTTPMethod::Post);
    // The action is the namespace and the operation name joined directly, so the slash has to be
    // part of the namespace.
    EXPECT_EQ(request.valueForHTTPHeaderField("SOAPAction"), "urn:test-service/Register");
    EXPECT_EQ(request.valueForHTTPHeaderField("Content-Type"), "text/xml");
    std::string body(request.body().begin(), request.body().end());
    EXPECT_EQ(body, kHead + "<Register><user>u</user></Register>" + kTail);
}

}  // namespace
