/*
 * Drives a web view whose engine loads pages itself, with the test acting in turn as the app, the
 * page and the engine. As the app it calls loadRequest and loadHTMLString; as the engine it asks
 * through engineWillNavigate and reports ends through engineDidFinishLoad or engineDidFailLoad.
 * Two logs are compared: what the view told the engine, and what the delegate heard. A load handed
 * to the engine stays in progress until the test reports its end, or until a replacement or a
 * refused redirect cancels it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTest.h"
#include "net/URLError.h"
#include "net/URLProtocolRegistry.h"
#include "support/RecordingCommandHandler.h"
#include "support/WebViewJournal.h"
#include "ui/WebView.h"

namespace {

using Navigation = ui::WebEngineClient::Navigation;
using ui::WebViewNavigationType;

// An engine that loads pages itself, as a full browser engine does; the test plays its part.
class PageEngine : public ui::WebEngine {
public:
    // The log is shared with the fixture, because the view takes the engine over as a unique_ptr
    // and the test still has to read what was recorded.
    explicit PageEngine(std::shared_ptr<std::vector<std::string>> calls) : calls_(std::move(calls)) {}

    // Records the text and reports nothing back, so a string load also stays open until the test
    // calls engineDidFinishLoad.
    void loadDocument(const std::string& bytes, const std::string&, const std::string&,
                      const std::optional<core::URL>&) override {
        calls_->push_back("document " + bytes);
    }
    void clear() override {}
    gfx::Size layout(double width) override { return {width, 100}; }
    void draw(gfx::Context&, const gfx::Rect&) override {}
    std::optional<core::URL> linkAtPoint(gfx::Point) const override { return std::nullopt; }
    std::string evaluateScript(const std::string&) override { return {}; }
    std::string documentHTML() const override { return {}; }
    std::string documentText() const override { return {}; }
    // With true here the view passes on the whole request through loadRequest instead of fetching
    // the page and handing over its bytes.
    bool loadsPages() const override { return true; }
    void loadRequest(const net::URLRequest& request) override { calls_->push_back("load " + request.url()->absoluteString()); }
    void stopLoading() override { calls_->push_back("stop"); }

private:
    std::shared_ptr<std::vector<std::string>> calls_;
};

using CommandHandler = testsupport::RecordingCommandHandler;

class WebViewPageEngineTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The engine goes in before the first load, so that no request reaches the engine the view
        // would otherwise use.
        web->setEngine(std::make_unique<PageEngine>(engine));
        web->setDelegate(journal);
        net::URLProtocolRegistry::registerHandler(commands);
    }
    void TearDown() override {
        // The registry is reached through static calls, so a handler left in it would still be
        // there for the next test.
        net::URLProtocolRegistry::unregisterAll();
        UiTest::TearDown();
    }
    // A load of the engine's own, started and finished.
    void showPage(const std::string& url) {
        web->loadRequest(net::URLRequest::withURLString(url));
        web->engineDidFinishLoad();
        // Both logs start empty after this, but journal->ends is not reset and goes on counting.
        journal->calls.clear();
        engine->clear();
    }
    // Plays the engine asking before it navigates; the answer says who carries the load. The
    // defaults describe a main-frame navigation that is not a redirect.
    Navigation pageAsks(const std::string& url, WebViewNavigationType type, bool mainFrame = true, bool redirect = false) {
        return web->engineWillNavigate(net::URLRequest::withURLString(url), type, mainFrame, redirect);
    }

    std::shared_ptr<std::vector<std::string>> engine = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<testsupport::WebViewJournal> journal = std::make_shared<testsupport::WebViewJournal>();
    std::shared_ptr<CommandHandler> commands = std::make_shared<CommandHandler>();
    std::shared_ptr<ui::WebView> web = std::make_shared<ui::WebView>(gfx::Rect(0, 0, 320, 460));
};

TEST_F(WebViewPageEngineTest, NetworkLoadsGoToTheEngineAndEndWhenItSaysSo) {
    web->loadRequest(net::URLRequest::withURLString("https://bank.test/start"));
    EXPECT_EQ(*engine, std::vector<std::string>{"load https://bank.test/start"});
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"shouldStart other https://bank.test/start", "didStart"}));
    // An idle run loop ends nothing here, because the view waits for the engine's word.
    runUntilIdle();
    EXPECT_TRUE(web->isLoading());
    web->engineDidFinishLoad();
    EXPECT_EQ(journal->calls.back(), "didFinish");
    EXPECT_FALSE(web->isLoading());
    // Only the load the view knows of ends, once.
    web->engineDidFailLoad(net::URLError::make(net::URLError::TimedOut));
    EXPECT_EQ(journal->ends, 1);

    // A string is shown by the engine, and finishes when the engine has shown it.
    web->loadHTMLString("<p>Help</p>", std::nullopt);
    runUntilIdle();
    EXPECT_EQ(engine->back(), "document <p>Help</p>");
    // Still 1: handing the string to the engine is not yet the end of that load.
    EXPECT_EQ(journal->ends, 1);
    web->engineDidFinishLoad();
    EXPECT_EQ(journal->ends, 2);
    EXPECT_TRUE(web->canGoBack());
}

TEST_F(WebViewPageEngineTest, ThePagesOwnNavigationsAreTheViewsLoadsAfterTheRule) {
    struct Case {
        const char* name;
        std::string url;
        WebViewNavigationType type;
        bool mainFrame;
        // EngineLoads leaves the navigation to the engine, Refuse drops it, and ViewLoads means
        // the view carries it out itself, as for command and file addresses.
        Navigation answer;
        std::vector<std::string> calls;  // after "shouldStart <type> <url>"
    };
    const Case cases[] = {
        {"link", "https://bank.test/next", WebViewNavigationType::LinkClicked, true, Navigation::EngineLoads, {"didStart"}},
        {"form", "https://bank.test/pay", WebViewNavigationType::FormSubmitted, true, Navigation::EngineLoads, {"didStart"}},
        {"refused", "https://elsewhere.test/", WebViewNavigationType::LinkClicked, true, Navigation::Refuse, {}},
        {"sub-frame", "https://bank.test/frame", WebViewNavigationType::Other, false, Navigation::EngineLoads, {}},
        {"command", "command://openApplet", WebViewNavigationType::LinkClicked, true, Navigation::ViewLoads,
         {"didStart", "didFail " + std::to_string(net::URLError::Cancelled)}},
        {"file outside the bundle", "file:///etc/passwd", WebViewNavigationType::LinkClicked, true, Navigation::ViewLoads,
         {"didStart", "didFail " + std::to_string(net::URLError::UnsupportedURL)}},
    };
    journal->refusedPrefixes = {"https://elsewhere.test/"};
    for (const auto& c : cases) {
        // A row such as "link" leaves its load open, and this load cancels it. The lines that
        // causes, "stop" among them, are wiped before the next question is asked.
        showPage("https://bank.test/start");
        EXPECT_EQ(pageAsks(c.url, c.type, c.mainFrame), c.answer) << c.name;
        // Loads the view takes on itself need the run loop to reach their end before the logs are
        // compared.
        runUntilIdle();
        std::vector<std::string> expected{"shouldStart " + testsupport::WebViewJournal::typeName(c.type) + " " + c.url};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(journal->calls, expected) << c.name;
        // The engine goes on by itself: the view hands it nothing.
        EXPECT_TRUE(engine->empty()) << c.name << ": " << testing::PrintToString(*engine);
    }
    // One entry after all the rows: the command did reach its handler, although the delegate heard
    // the load end as cancelled.
    EXPECT_EQ(commands->handled, std::vector<std::string>{"command://openApplet"});
}

TEST_F(WebViewPageEngineTest, ANavigationOfThePageReplacesALoadWithoutStoppingTheEngine) {
    web->loadRequest(net::URLRequest::withURLString("https://bank.test/slow"));
    // The slow load is left unfinished on purpose; clearing the logs keeps its own start out of
    // the comparisons below.
    engine->clear();
    journal->calls.clear();
    EXPECT_EQ(pageAsks("https://bank.test/next", WebViewNavigationType::LinkClicked), Navigation::EngineLoads);
    // The delegate is asked while the old load is still running; the cancel follows its consent
    // and comes before the new start.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"shouldStart link https://bank.test/next",
                                                        "didFail " + std::to_string(net::URLError::Cancelled),
                                                        "didStart"}));
    // No "stop" may appear, since the engine is about to carry out this very navigation and a stop
    // could end it.
    EXPECT_TRUE(engine->empty());
    // A load of the app's replaces one the same way, and the engine is told to stop.
    web->loadRequest(net::URLRequest::withURLString("https://bank.test/other"));
    EXPECT_EQ(*engine, (std::vector<std::string>{"stop", "load https://bank.test/other"}));

    // A refused redirect ends the load; an allowed one becomes the page's address.
    journal->refusedPrefixes = {"https://elsewhere.test/"};
    journal->calls.clear();
    // The redirect belongs to the load of /other, which is still open, so refusing it ends that
    // load as cancelled.
    EXPECT_EQ(pageAsks("https://elsewhere.test/", WebViewNavigationType::Other, true, true), Navigation::Refuse);
    EXPECT_EQ(journal->calls.back(), "didFail " + std::to_string(net::URLError::Cancelled));
    // The refusal left nothing in progress, so the allowed redirect needs a fresh load to belong
    // to.
    web->loadRequest(net::URLRequest::withURLString("https://bank.test/hop"));
    EXPECT_EQ(pageAsks("https://bank.test/landing", WebViewNavigationType::Other, true, true), Navigation::EngineLoads);
    EXPECT_EQ(web->request()->url()->absoluteString(), "https://bank.test/landing");
}

}  // namespace
