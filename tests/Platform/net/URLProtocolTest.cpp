/*
 * Checks that URLs of a custom scheme are served by a registered handler in place of the network,
 * for connections and for synchronous loads alike. The fixture registers a CommandHandler, the
 * registry passes it the requests it accepts, and its answers travel through a URLProtocolClient
 * to the delegate or the synchronous result. The registry is shared by the whole process, so the
 * fixture empties it after each test.
 */
#include <gtest/gtest.h>

#include <future>

#include "net/URLConnection.h"
#include "net/URLError.h"
#include "net/URLProtocolRegistry.h"
#include "RecordingDelegate.h"

using nettest::RecordingDelegate;
using Events = std::vector<std::string>;

namespace {

// Handles "cmd:" URLs: "cmd://echo/..." answers a body, "cmd://fail" an error, and
// anything else is consumed without an answer.
class CommandHandler : public net::URLProtocolHandler {
public:
    // Holds the URL of each request that reached startLoading, so an empty list shows that the
    // registry did not consult the handler.
    std::vector<std::string> started;
    std::vector<std::string> stopped;

    bool canHandle(const net::URLRequest& request) const override {
        return request.url() && request.url()->scheme() == "cmd";
    }
    void startLoading(const net::URLRequest& request, std::shared_ptr<net::URLProtocolClient> client) override {
        const core::URL& url = *request.url();
        started.push_back(url.absoluteString());
        if (url.host() == "echo") {
            // The announced length of 5 matches the two pieces that follow, "he" and "llo".
            client->didReceiveResponse(net::URLResponse(url, 200, {{"Content-Type", "text/plain"}}, 5));
            client->didLoadData(core::Data{'h', 'e'});
            client->didLoadData(core::Data{'l', 'l', 'o'});
            client->didFinishLoading();
            client->didFinishLoading();  // a second end is dropped
        } else if (url.host() == "fail") {
            client->didLoadData(core::Data{'x'});  // data before any response is dropped
            client->didFailWithError(net::URLError::make(net::URLError::Cancelled, url.absoluteString()));
        }
    }
    void stopLoading(const net::URLRequest& request) override { stopped.push_back(request.url()->absoluteString()); }
};

class URLProtocol : public ::testing::Test {
protected:
    URLProtocol() : handler(std::make_shared<CommandHandler>()) { net::URLProtocolRegistry::registerHandler(handler); }
    // A handler left behind would go on answering "cmd:" URLs in whatever test runs next.
    ~URLProtocol() override { net::URLProtocolRegistry::unregisterAll(); }
    std::shared_ptr<CommandHandler> handler;
};

}  // namespace

TEST_F(URLProtocol, HandlerAnswersReachTheDelegateInOrder) {
    auto echo = nettest::load("cmd://echo/x");
    EXPECT_EQ(echo->events, (Events{"response", "data", "finished"}));
    EXPECT_EQ(echo->body, "hello");
    EXPECT_EQ(echo->response->expectedContentLength(), 5);

    auto fail = nettest::load("cmd://fail");
    EXPECT_EQ(fail->events, (Events{"failed"}));
    EXPECT_EQ(fail->errorCode(), net::URLError::Cancelled);
    EXPECT_EQ(handler->started, (std::vector<std::string>{"cmd://echo/x", "cmd://fail"}));
}

// A handler may take a request and never answer it. The load then stays open with no callback, and
// cancelling it is passed on to the handler's stopLoading.
TEST_F(URLProtocol, ConsumedRequestGetsNoCallbackAndCancelStopsTheHandler) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto connection = net::URLConnection::start(net::URLRequest::withURLString("cmd://openApplet?appletName=Rates"), delegate);
    core::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(delegate->events.empty());
    EXPECT_EQ(handler->started.size(), 1u);
    connection->cancel();
    EXPECT_EQ(handler->stopped, (std::vector<std::string>{"cmd://openApplet?appletName=Rates"}));
}

TEST_F(URLProtocol, SynchronousLoadsConsultHandlersToo) {
    // The load runs on a worker thread while this thread is blocked in get(), so it has to
    // complete without the main run loop turning.
    auto result = std::async(std::launch::async, [] {
                      return net::URLConnection::sendSynchronousRequest(net::URLRequest::withURLString("cmd://echo/"));
                  }).get();
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(std::string(result.data.begin(), result.data.end()), "hello");

    auto consumed = net::URLConnection::sendSynchronousRequest(net::URLRequest::withURLString("cmd://quiet", 0.2));
    ASSERT_FALSE(consumed.succeeded());
    EXPECT_EQ(consumed.error->code(), net::URLError::TimedOut);
}

TEST_F(URLProtocol, UnregisteredSchemeIsRefused) {
    // Without a handler the scheme is unknown, and the load fails as it does for any unsupported
    // URL.
    net::URLProtocolRegistry::unregisterHandler(handler);
    auto delegate = nettest::load("cmd://echo/x");
    EXPECT_EQ(delegate->errorCode(), net::URLError::UnsupportedURL);
    EXPECT_TRUE(handler->started.empty());
}
