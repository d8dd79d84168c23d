/*
 * Checks how a command URL becomes a notification, in three layers: the query text is split into
 * keys with lists of values, an accepted URL posts a notification that may carry an applet name,
 * and a network load of such a URL posts the same and then ends as cancelled. The query tests call
 * plain functions. The fixture tests share the process-wide notification centre and the main run
 * loop, and have to run that loop before they look at what was posted.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "net/URLError.h"
#include "net/URLProtocolClient.h"
#include "net/URLProtocolRegistry.h"
#include "shell/TUVURLProtocol.h"
#include "shell/URLQueryComponents.h"

namespace {

TEST(URLQueryComponentsTest, ParsesQueriesAsCommandURLsWriteThem) {
    struct Case {
        std::string query;
        QueryComponents expected;
    };
    // A key keeps its values in the order they appear, so a repeated key adds to its list instead
    // of replacing it. A faulty pair is dropped alone: in "bad=%4&worse=%G0&k=v" the first two
    // cannot be decoded and k still arrives. An empty key or an empty value is accepted as long as
    // the "=" is there.
    const std::vector<Case> cases = {
        {"appletName=MainMenuMapKey&appletName=MainMenuCurrencyKey",
         {{"appletName", {"MainMenuMapKey", "MainMenuCurrencyKey"}}}},
        {"title=one+two%20three", {{"title", {"one two three"}}}},
        {"flag&k=v", {{"k", {"v"}}}},                 // a pair without "=" is skipped
        {"k=v=w", {{"k", {"v"}}}},                    // the third piece is dropped
        {"name=%C3%A6%C3%B8%C3%A5", {{"name", {"\xC3\xA6\xC3\xB8\xC3\xA5"}}}},
        {"bad=%FF&good=1", {{"good", {"1"}}}},        // not UTF-8: skipped, never a crash
        {"bad=%4&worse=%G0&k=v", {{"k", {"v"}}}},     // malformed escapes
        {"=empty&k=", {{"", {"empty"}}, {"k", {""}}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(dictionaryFromQueryComponents(c.query), c.expected) << c.query;
}

TEST(URLQueryComponentsTest, BuiltQueriesSurviveTheWayBack) {
    // These values hold the characters the format itself uses. Without escaping, "1&2=3" would
    // come back as the value "1" and a new key "2", and a raw "+" would be read as a space.
    QueryComponents components{{"a b", {"x+y", "1&2=3"}}, {"c", {"100%#"}}, {"d", {"\xC3\xB8"}}};
    std::string query = stringFromQueryComponents(components);
    EXPECT_EQ(query.find(' '), std::string::npos);
    EXPECT_EQ(dictionaryFromQueryComponents(query), components);
    EXPECT_EQ(stringFromQueryComponents({}), "");
}

class CommandURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback writes into this fixture, so it must not run once the fixture is gone. Each
        // notification adds one entry, which is nullopt when its user info gives no applet name.
        token = core::NotificationCenter::defaultCenter().addObserver(
            TUVURLProtocol::kOpenAppletNotification, nullptr,
            [this](const core::Notification& n) { posted.push_back(TUVURLProtocol::appletNameOf(n.userInfo)); });
    }
    // Sends one URL through the check and the handler and returns what it posted. Earlier posts
    // are cleared first, so the result covers this URL alone. It is empty when the URL is refused
    // and holds one nullopt when a post had no name. Without the run loop call the queued post
    // would not have arrived yet.
    std::vector<std::optional<std::string>> open(const std::string& text) {
        posted.clear();
        auto url = core::URL::parse(text);
        EXPECT_TRUE(url) << text;
        if (url && TUVURLProtocol::canHandleURL(*url)) TUVURLProtocol::handleOpenURL(*url);
        core::RunLoop::main().runUntilIdle();
        return posted;
    }
    core::ObserverToken token;
    std::vector<std::optional<std::string>> posted;
};

TEST_F(CommandURLTest, OpenAppletPostsTheFirstAppletNameAfterTheCallerReturns) {
    auto url = *core::URL::parse("dedizir://openApplet?appletName=MainMenuMapKey&appletName=MainMenuCurrencyKey");
    ASSERT_TRUE(TUVURLProtocol::canHandleURL(url));
    TUVURLProtocol::handleOpenURL(url);
    EXPECT_TRUE(posted.empty());  // posted on the main queue, not inside the call
    core::RunLoop::main().runUntilIdle();
    // Two names in the query still make one notification. The size is asserted first because
    // reading posted[0] of an empty vector is undefined.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], "MainMenuMapKey");
}

TEST_F(CommandURLTest, OnlyTheKnownMethodOfTheExactSchemePostsAnything) {
    // A missing name does not stop the post, it only leaves the name out. The lines below differ:
    // there nothing is posted at all, since both the scheme and the method are compared with
    // regard to case.
    EXPECT_EQ(open("dedizir://openApplet"), std::vector<std::optional<std::string>>{std::nullopt});
    EXPECT_TRUE(open("dedizir://OpenApplet?appletName=MainMenuMapKey").empty());
    EXPECT_TRUE(open("dedizir://deleteEverything?appletName=MainMenuMapKey").empty());
    EXPECT_TRUE(open("DEDIZIR://openApplet?appletName=MainMenuMapKey").empty());
    EXPECT_TRUE(open("https://openApplet?appletName=MainMenuMapKey").empty());
    EXPECT_EQ(open("dedizir://openApplet?appletName=%FF").size(), 1u);  // bad value: posted with no name
}

// A client that records how a load ended.
class RecordingClient : public net::URLProtocolClient {
public:
    void didReceiveResponse(const net::URLResponse&) override { ++responses; }
    void didLoadData(core::Data) override {}
    void didFinishLoading() override { ++finished; }
    void didFailWithError(const core::Error& error) override { errors.push_back(error.code()); }
    int responses = 0;
    int finished = 0;
    std::vector<long> errors;
};

TEST_F(CommandURLTest, LoadingACommandURLPostsAndEndsTheLoadAsCancelled) {
    TUVURLProtocol::registerTUVURLProtocol();
    // Registering again must change nothing: the single load below still has to post exactly once.
    TUVURLProtocol::registerTUVURLProtocol();
    auto request = net::URLRequest::withURLString("dedizir://openApplet?appletName=MainMenuCurrencyKey");
    auto handler = net::URLProtocolRegistry::handlerFor(request);
    ASSERT_NE(std::dynamic_pointer_cast<TUVURLProtocol>(handler), nullptr);
    // An ordinary web address gets no handler here, so the command protocol claims only its own
    // requests.
    EXPECT_EQ(net::URLProtocolRegistry::handlerFor(net::URLRequest::withURLString("https://m.tuv.no/")), nullptr);
    auto client = std::make_shared<RecordingClient>();
    handler->startLoading(request, client);
    core::RunLoop::main().runUntilIdle();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], "MainMenuCurrencyKey");
    // One Cancelled error must be the whole ending. Both counters only ever go up, so a sum of 0
    // proves that neither a response nor a normal finish was reported.
    EXPECT_EQ(client->errors, std::vector<long>{net::URLError::Cancelled});
    EXPECT_EQ(client->responses + client->finished, 0);
}

}  // namespace
