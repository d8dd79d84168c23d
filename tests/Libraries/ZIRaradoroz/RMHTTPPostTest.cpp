/*
 * Checks the multipart/form-data body RMHTTPPost builds and what it reports after sending. The
 * body is first compared byte for byte, then posts go to a local test server whose recorded
 * request shows the headers. Outcomes reach a delegate, and postWithDict() has finished by the
 * time it returns, since the tests read them at once. A boundary that occurs in the data makes the
 * builder fail, whereas posting switches to another one.
 */
#include <gtest/gtest.h>

#include "ZIRaradoroz/RMHTTPPost.h"
#include "core/FileManager.h"
#include "support/TestServer.h"

namespace {

std::string text(const core::Data& data) { return std::string(data.begin(), data.end()); }

std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::string path = core::FileManager::documentsDirectory() + "/" + name;
    (void)core::FileManager::write(path, bytes, true);
    return path;
}

TEST(RMHTTPPostTest, MultipartBytes) {
    const auto file = core::URL::fileURL(writeFile("report.bin", "\x01\x02"));
    // The kind of value decides the part: a string becomes plain text, a file URL a file part
    // named after the file, and a dictionary a file part with its own type, name and data. The
    // number fits none of these and is left out without failing the rest.
    const RMHTTPPost::FormFields fields{
        {"comment", std::string("Hei")},
        {"file", file},
        {"photo", core::Value(core::Value::Dictionary{
                      {"type", "image/jpg"}, {"filename", "p.jpg"}, {"data", core::Data{0xff, 0xd8}}})},
        {"skipped", core::Value(42)},
    };
    const auto body = RMHTTPPost::dataForPOSTWithDictionary(fields, "yttFXK60KJvB0Evu");
    ASSERT_TRUE(body);
    EXPECT_EQ(text(*body),
              "--yttFXK60KJvB0Evu\r\n"
              "Content-Disposition: form-data; name=\"comment\"\r\n\r\nHei\r\n"
              "--yttFXK60KJvB0Evu\r\n"
              "Content-Disposition: form-data; name=\"file\"; filename=\"report.bin\"\r\n"
              "Content-Type: application/octet-stream\r\n\r\n\x01\x02\r\n"
              "--yttFXK60KJvB0Evu\r\n"
              "Content-Disposition: form-data; name=\"photo\"; filename=\"p.jpg\"\r\n"
              "Content-Type: image/jpg\r\n\r\n\xff\xd8\r\n"
              "--yttFXK60KJvB0Evu--\r\n");
}

TEST(RMHTTPPostTest, HeaderNamesCannotBreakOutAndTheBoundaryMustNotOccur) {
    // A quote or line break in a field name would end the header early, so they become %22, %0D
    // and %0A and the name stays on one line.
    const RMHTTPPost::FormFields injected{{"a\"\r\nX-Evil: 1", std::string("v")}};
    EXPECT_EQ(text(*RMHTTPPost::dataForPOSTWithDictionary(injected, "B")),
              "--B\r\nContent-Disposition: form-data; name=\"a%22%0D%0AX-Evil: 1\"\r\n\r\nv\r\n--B--\r\n");

    // The value holds the closing delimiter itself. A receiver would end the body there, so no
    // body is returned.
    const RMHTTPPost::FormFields colliding{{"f", std::string("x\r\n--yttFXK60KJvB0Evu--\r\n")}};
    EXPECT_FALSE(RMHTTPPost::dataForPOSTWithDictionary(colliding, RMHTTPPost::kBoundary));
    // A file that cannot be read fails the whole body instead of leaving out its part.
    EXPECT_FALSE(RMHTTPPost::dataForPOSTWithDictionary({{"f", core::URL::fileURL("/no/such/file")}}, "B"));
}

// Keeps the outcomes in the order they arrive, so one list can check several posts.
class RecordingPostDelegate : public RMHTTPPostDelegate {
public:
    void postSuccess() override { outcomes.push_back("success"); }
    void postFailed() override { outcomes.push_back("failed"); }
    std::vector<std::string> outcomes;
};

TEST(RMHTTPPostTest, OnlyStatus200Succeeds) {
    testsupport::TestServer server;
    server.route("/ok", testsupport::TestReply::text("", 200));
    server.route("/created", testsupport::TestReply::text("", 201));
    auto delegate = std::make_shared<RecordingPostDelegate>();
    RMHTTPPost post;
    post.setDelegate(delegate);
    post.postWithDict({{"comment", std::string("Hei")}}, core::URL::parse(server.url("/ok")));
    // 201 is also a success in HTTP, yet it is reported as failed; a missing URL is reported the
    // same way.
    post.postWithDict({{"comment", std::string("Hei")}}, core::URL::parse(server.url("/created")));
    post.postWithDict({{"comment", std::string("Hei")}}, std::nullopt);
    EXPECT_EQ(delegate->outcomes, (std::vector<std::string>{"success", "failed", "failed"}));
    const auto request = server.lastRequest("/ok");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Content-Type"), "multipart/form-data; boundary=yttFXK60KJvB0Evu");
    // The server reads multipart bodies into fields; their length shows the body went out whole.
    EXPECT_EQ(request.header("Content-Length"),
              std::to_string(std::string("--yttFXK60KJvB0Evu\r\nContent-Disposition: form-data; name=\"comment\"\r\n\r\n"
                                         "Hei\r\n--yttFXK60KJvB0Evu--\r\n").size()));
}

// The value contains the default boundary, so the post goes out with a different one, and the
// header and the body must agree on it.
TEST(RMHTTPPostTest, CollidingDataIsSentWithAnotherBoundary) {
    testsupport::TestServer server;
    server.route("/ok", testsupport::TestReply::text("", 200));
    RMHTTPPost post;
    post.postWithDict({{"f", std::string("--yttFXK60KJvB0Evu")}}, core::URL::parse(server.url("/ok")));
    const auto request = server.lastRequest("/ok");
    const std::string type = request.header("Content-Type");
    // rfind() with position 0 matches only at the start, so this tests for a prefix.
    ASSERT_EQ(type.rfind("multipart/form-data; boundary=", 0), 0u);
    const std::string boundary = type.substr(std::string("multipart/form-data; boundary=").size());
    EXPECT_NE(boundary, RMHTTPPost::kBoundary);
    // Rebuilt with the boundary taken from the header; equal lengths show the body has this shape
    // with a boundary of that size.
    const std::string body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"f\"\r\n\r\n--yttFXK60KJvB0Evu\r\n--" +
                             boundary + "--\r\n";
    EXPECT_EQ(request.header("Content-Length"), std::to_string(body.size()));
}

}  // namespace
