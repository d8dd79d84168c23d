/*
 * Feeds reply bytes straight to the SOAP reader, with no server running, and checks which of the
 * three kinds comes back: result, fault or error. Well-formed envelopes give a result, possibly an
 * empty one, unless a SOAP fault is found in them, and bytes that are no envelope give an error
 * with a code that says why. The last test covers entity declarations inside a document.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "soap/ReplyReader.h"
#include "soap/SoapError.h"
#include "support/SoapTestServer.h"

namespace {

using soap::Reply;
using testsupport::SoapTestServer;

TEST(SoapReplyReader, FindsTheResultUnderAnyEnvelopePrefix) {
    // The prefix is only a local name for the SOAP namespace, so the reader must go by the
    // namespace and accept each of these.
    for (const std::string prefix : {"soap", "s", "env"}) {
        auto reply = soap::ReplyReader::read(SoapTestServer::envelope(
            "<R xmlns=\"urn:x\"><Result a=\"1\"><Id>5</Id></Result><Other/></R>", prefix));
        ASSERT_EQ(reply.kind, Reply::Kind::Result) << prefix;
        ASSERT_TRUE(reply.result);
        // The result is the first element inside the response element, whatever follows it; Other
        // is passed over. Its text includes that of its descendants, hence the 5 from Id.
        EXPECT_EQ(reply.result->name(), "Result");
        EXPECT_EQ(reply.result->attribute("a"), "1");
        EXPECT_EQ(reply.result->text(), "5");
    }
}

TEST(SoapReplyReader, AFaultAnywhereWins) {
    // The fault sits deep inside what would otherwise be the result, so a reader that looked only
    // directly under the body would report success.
    auto reply = soap::ReplyReader::read(SoapTestServer::envelope(
        "<R><Result><soap:Fault><faultcode>soap:Server</faultcode><faultstring>Down &amp; out</faultstring>"
        "</soap:Fault></Result></R>"));
    ASSERT_EQ(reply.kind, Reply::Kind::Fault);
    EXPECT_EQ(reply.fault.code, "soap:Server");
    EXPECT_EQ(reply.fault.string, "Down & out");
    // "Fault" in another namespace is ordinary data.
    reply = soap::ReplyReader::read(SoapTestServer::envelope("<R><Fault>x</Fault></R>"));
    EXPECT_EQ(reply.kind, Reply::Kind::Result);
}

TEST(SoapReplyReader, MissingResponseOrResultGivesAnEmptyResult) {
    // The three contents stand for no response element, an empty one, and one that holds text but
    // no child element. None is an error: the kind stays Result and the pointer is null.
    for (const std::string content : {"", "<R/>", "<R>text only</R>"}) {
        auto reply = soap::ReplyReader::read(SoapTestServer::envelope(content));
        EXPECT_EQ(reply.kind, Reply::Kind::Result) << content;
        EXPECT_FALSE(reply.result) << content;
    }
}

TEST(SoapReplyReader, BytesThatAreNoEnvelopeGiveAnError) {
    struct Case {
        std::string bytes;
        long code;
    };
    // NotXML is for bytes that do not parse, such as the unclosed br or the envelope cut at 120
    // bytes. NotSOAP is for XML that parses but lacks the SOAP namespace or the body. The binary
    // case gives its length of 3, since a string made from the literal alone would end at the
    // leading NUL.
    const std::vector<Case> cases = {
        {"", soap::SoapError::NotXML},
        {"<html><body><p>Down<br></body></html>", soap::SoapError::NotXML},
        {SoapTestServer::envelope("<R><Result>").substr(0, 120), soap::SoapError::NotXML},
        {std::string("\0\xff\xfe", 3), soap::SoapError::NotXML},
        {"<Envelope><Body><R><X/></R></Body></Envelope>", soap::SoapError::NotSOAP},  // no namespace
        {"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"/>", soap::SoapError::NotSOAP},
    };
    for (const auto& c : cases) {
        auto reply = soap::ReplyReader::read(c.bytes);
        ASSERT_EQ(reply.kind, Reply::Kind::Error) << c.bytes;
        EXPECT_EQ(reply.error.domain(), soap::SoapError::kDomain);
        EXPECT_EQ(reply.error.code(), c.code) << c.bytes;
    }
}

TEST(SoapReplyReader, DeclaredEntitiesAreNotExpanded) {
    // Each level repeats the one before ten times: a is 10 characters, b would be 100 and c 1000.
    // The entity s points to a local file instead.
    std::string bomb =
        "<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY s SYSTEM \"file:///etc/passwd\">]>"
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><R><Result>&c;&s;"
        "</Result></R></soap:Body></soap:Envelope>";
    auto reply = soap::ReplyReader::read(bomb);
    // The reader may reject the document or return a result with the references left unresolved,
    // and both pass. Only text that shows an expanded entity or the file's content fails.
    if (reply.kind == Reply::Kind::Result && reply.result) {
        EXPECT_EQ(reply.result->text().find("aaaaaaaaaa"), std::string::npos);
        EXPECT_EQ(reply.result->text().find("root:"), std::string::npos);
    }
}

}  // namespace
