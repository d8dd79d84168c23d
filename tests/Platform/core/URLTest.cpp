#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/URL.h"

using core::URL;

TEST(URL, ParsesTheParts) {
    auto url = URL::parse("HTTPS://user:p%40ss@Example.com:8443/a%20b/c.tar.gz?x=1&y=a%26b&flag&plus=1+2#top");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(), "HTTPS://user:p%40ss@Example.com:8443/a%20b/c.tar.gz?x=1&y=a%26b&flag&plus=1+2#top");
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->user(), "user");
    EXPECT_EQ(url->password(), "p@ss");
    EXPECT_EQ(url->host(), "Example.com");
    EXPECT_EQ(url->port(), 8443);
    EXPECT_EQ(url->path(), "/a b/c.tar.gz");
    EXPECT_EQ(url->percentEncodedPath(), "/a%20b/c.tar.gz");
    EXPECT_EQ(url->query(), "x=1&y=a%26b&flag&plus=1+2");
    EXPECT_EQ(url->fragment(), "top");
    EXPECT_EQ(url->lastPathComponent(), "c.tar.gz");
    EXPECT_EQ(url->pathExtension(), "gz");
    EXPECT_FALSE(url->isFileURL());
    EXPECT_EQ(url->queryItems(), (std::vector<URL::QueryItem>{
                                     {"x", "1"}, {"y", "a&b"}, {"flag", std::nullopt}, {"plus", "1+2"}}));
}

TEST(URL, TextThatDoesNotParse) {
    const std::vector<std::string> cases = {
        "",
        "no scheme here",
        "example.com/path",
        "/only/a/path",
        "http://exa mple.com/",
        "http://example.com/a b",
        "http://example.com:abc/",
        "http://example.com:70000/",
        "http://example.com/%zz",
        "http://example.com/%4",
        "http://[::1/",
        "http://example.com/\xc3\xb8",
        "http://example.com/a\"b",
        "http://example.com/a#b#c",
        "1http://example.com",
        "ht_tp://example.com",
        "http://exa<mple.com/",
    };
    for (const auto& text : cases) EXPECT_FALSE(URL::parse(text)) << text;
}

TEST(URL, EdgeFormsThatDoParse) {
    struct Case {
        std::string text, host, path, last;
        std::optional<int> port;
    };
    const std::vector<Case> cases = {
        {"http://example.com", "example.com", "", "", std::nullopt},
        {"http://example.com/", "example.com", "/", "/", std::nullopt},
        {"http://example.com:/dir/", "example.com", "/dir/", "dir", std::nullopt},
        {"http://[::1]:8080/x", "[::1]", "/x", "x", 8080},
        {"tel:+4712345678", "", "+4712345678", "+4712345678", std::nullopt},
        {"mailto:someone@example.com", "", "someone@example.com", "someone@example.com", std::nullopt},
        {"custom-app://open?x=1", "open", "", "", std::nullopt},
    };
    for (const auto& c : cases) {
        auto url = URL::parse(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->host(), c.host) << c.text;
        EXPECT_EQ(url->path(), c.path) << c.text;
        EXPECT_EQ(url->lastPathComponent(), c.last) << c.text;
        EXPECT_EQ(url->port(), c.port) << c.text;
    }
    EXPECT_TRUE(URL::parse("http://example.com/?")->queryItems().empty());
    EXPECT_EQ(URL::parse("http://example.com/?")->query(), "");
    EXPECT_EQ(URL::parse("http://example.com/")->query(), std::nullopt);
    EXPECT_EQ(URL::parse("http://example.com/.hidden")->pathExtension(), "");
}

TEST(URL, ResolvesRelativeReferences) {
    auto base = URL::parse("http://a/b/c/d;p?q");
    ASSERT_TRUE(base);
    struct Case {
        const char* reference;
        const char* expected;
    };
    // The reference examples of RFC 3986, section 5.4.
    const std::vector<Case> cases = {
        {"g", "http://a/b/c/g"},         {"./g", "http://a/b/c/g"},       {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},            {"//g", "http://g"},             {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},     {"#s", "http://a/b/c/d;p?q#s"},  {"g#s", "http://a/b/c/g#s"},
        {";x", "http://a/b/c/;x"},       {"", "http://a/b/c/d;p?q"},      {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},         {"..", "http://a/b/"},           {"../g", "http://a/b/g"},
        {"../..", "http://a/"},          {"../../g", "http://a/g"},       {"../../../g", "http://a/g"},
        {"/./g", "http://a/g"},          {"/../g", "http://a/g"},         {"g.", "http://a/b/c/g."},
        {"..g", "http://a/b/c/..g"},     {"./../g", "http://a/b/g"},      {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},    {"g;x=1/../y", "http://a/b/c/y"}, {"https://other/x", "https://other/x"},
    };
    for (const auto& c : cases) {
        auto resolved = URL::parse(c.reference, *base);
        ASSERT_TRUE(resolved) << c.reference;
        EXPECT_EQ(resolved->absoluteString(), c.expected) << c.reference;
    }
    EXPECT_FALSE(URL::parse("a b", *base));
    EXPECT_FALSE(URL::parse("%zz", *base));
    EXPECT_EQ(URL::parse("page.html", *URL::parse("http://host"))->absoluteString(), "http://host/page.html");
}

TEST(URL, FileURLs) {
    URL url = URL::fileURL("/tmp/some folder/løn #1.txt");
    EXPECT_TRUE(url.isFileURL());
    EXPECT_EQ(url.absoluteString(), "file:///tmp/some%20folder/l%C3%B8n%20%231.txt");
    EXPECT_EQ(url.fileSystemPath(), "/tmp/some folder/løn #1.txt");
    EXPECT_EQ(url.lastPathComponent(), "løn #1.txt");
    EXPECT_EQ(url.pathExtension(), "txt");
    EXPECT_EQ(url.host(), "");
    EXPECT_EQ(URL::parse(url.absoluteString()), url);

    auto parsed = URL::parse("file:///var/data/x.html");
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->isFileURL());
    EXPECT_EQ(parsed->fileSystemPath(), "/var/data/x.html");
    EXPECT_EQ(URL::fileURL("relative/x").fileSystemPath().front(), '/');
}
