/*
 * Runs the web view with its own engine against a local test server, registered protocol handlers,
 * HTML strings and files on disk. A journal set as the delegate records the calls in order and
 * counts ends, finished or failed, and most tests compare that record with the exact expected
 * sequence. Network loads move forward only while the run loop runs, so a test starts a load,
 * waits for the count of ends to reach a total, and then reads the displayed text. Expected
 * sequences put the question to the delegate first, then the cancel of a replaced load, then the
 * new start.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "UiTest.h"
#include "core/Log.h"
#include "net/URLError.h"
#include "net/URLProtocolRegistry.h"
#include "net/URLResponse.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"
#include "support/WebViewJournal.h"
#include "ui/WebView.h"

namespace {

using ui::WebView;
using ui::WebViewNavigationType;

// Each part serves a check: the script must not show up as text, the list gives bullets, and one
// of the links carries a target for the link-rewriting script. The last paragraph lies outside the
// "page" element, so that element is shorter than the whole content.
const char* kPage = R"(<html><head><title>T</title><style>p{}</style><script>var x = 1;</script></head>
<body><div id="page"><h1>Welcome</h1><p>Rates are <b>updated</b> daily. See <a href="/terms">the terms</a>.</p>
<ul><li>One</li><li>Two</li></ul></div>
<p><a href="https://example.org/out" target="_blank">Outside</a> and <a href="inside.html">inside</a></p></body></html>)";

using Journal = testsupport::WebViewJournal;

// Takes "silent:" requests and never answers them, so that a load stays in progress.
class SilentHandler : public net::URLProtocolHandler {
public:
    // The URL is optional, so it is tested before its scheme is read.
    bool canHandle(const net::URLRequest& request) const override {
        return request.url() && request.url()->scheme() == "silent";
    }
    // Ignoring the client means no response, data or end is ever reported; such a load ends only
    // when it is stopped or replaced.
    void startLoading(const net::URLRequest&, std::shared_ptr<net::URLProtocolClient>) override {}
};

const std::string kSilent = "silent://never/answers";

class WebViewTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        web->setDelegate(journal);
        server.route("/page", html(kPage));
        // This path is the target of the first link in kPage and of the redirect from /hop.
        server.route("/terms", html("<p>Terms</p>"));
        net::URLProtocolRegistry::registerHandler(std::make_shared<SilentHandler>());
    }
    void TearDown() override {
        // Handlers are registered through static calls and would otherwise outlast the fixture.
        net::URLProtocolRegistry::unregisterAll();
        UiTest::TearDown();
    }
    static testsupport::TestReply html(std::string body) {
        auto reply = testsupport::TestReply::text(std::move(body));
        // Replaces the type set by TestReply::text, so that the body is read as HTML in UTF-8.
        reply.contentType = "text/html; charset=utf-8";
        return reply;
    }
    // The count is a total since the journal was made, with failures and cancels included, and not
    // the number of further ends. A test's second load is therefore waited for with 2, and a total
    // already reached returns without waiting for more.
    bool waitForEnds(int count) {
        return core::RunLoop::main().runUntil([&] { return journal->ends >= count; }, 10);
    }
    // Declared before the view, so the fixture lets go of its view before the server is destroyed.
    testsupport::TestServer server;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<WebView> web = std::make_shared<WebView>(gfx::Rect(0, 0, 320, 460));
};

TEST_F(WebViewTest, ALocalServerPageLoadsInDelegateOrderAndShowsItsText) {
    std::string url = server.url("/page");
    web->loadRequest(net::URLRequest::withURLString(url));
    EXPECT_TRUE(web->isLoading());
    // Both calls arrive inside loadRequest, before the run loop has had a turn.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"shouldStart other " + url, "didStart"}));
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(journal->calls.back(), "didFinish");
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(web->request()->url()->absoluteString(), url);
    std::string text = web->displayedText();
    EXPECT_NE(text.find("Welcome"), std::string::npos);
    // The bold word and the link run on within the sentence: inline elements must not break the
    // line or add spaces.
    EXPECT_NE(text.find("Rates are updated daily. See the terms."), std::string::npos) << text;
    EXPECT_NE(text.find("\u2022 Two"), std::string::npos);
    EXPECT_EQ(text.find("var x"), std::string::npos);
    EXPECT_GT(web->scrollView()->contentSize().height, 100);
}

TEST_F(WebViewTest, AFailingAddressFailsAndACancelledLoadIsToldApart) {
    web->loadRequest(net::URLRequest::withURLString("http://127.0.0.1:1/nothing"));
    ASSERT_TRUE(waitForEnds(1));
    // An assertion that stops the test, because the next lines index the second and third entries.
    ASSERT_EQ(journal->calls.size(), 3u);
    EXPECT_EQ(journal->calls[1], "didStart");
    EXPECT_EQ(journal->calls[2], "didFail " + std::to_string(net::URLError::CannotConnectToHost));

    journal->calls.clear();
    web->loadRequest(net::URLRequest::withURLString(kSilent));
    web->stopLoading();
    // The cancel is reported from within stopLoading, so no run of the loop is needed before this
    // check.
    EXPECT_EQ(journal->calls.back(), "didFail " + std::to_string(net::URLError::Cancelled));
    // A load replaced by another is cancelled before the new one starts.
    journal->calls.clear();
    web->loadRequest(net::URLRequest::withURLString(kSilent));
    web->loadRequest(net::URLRequest::withURLString(server.url("/terms")));
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"shouldStart other " + kSilent, "didStart",
                                                        "shouldStart other " + server.url("/terms"),
                                                        "didFail " + std::to_string(net::URLError::Cancelled),
                                                        "didStart"}));
    // Taken as a base because three loads have ended by now: one failed, one stopped, one
    // replaced. The wait below is thus for the fourth.
    int before = journal->ends;
    ASSERT_TRUE(waitForEnds(before + 1));
    EXPECT_EQ(journal->calls.back(), "didFinish");
}

TEST_F(WebViewTest, EveryStartedLoadEndsExactlyOnce) {
    const std::string cancelled = "didFail " + std::to_string(net::URLError::Cancelled);
    // Stopping twice, and stopping after the end, tells the delegate nothing more.
    web->loadRequest(net::URLRequest::withURLString(kSilent));
    web->stopLoading();
    web->stopLoading();
    // Gives a late second report the chance to arrive before the ends are counted.
    runUntilIdle();
    EXPECT_EQ(journal->ends, 1);
    EXPECT_EQ(journal->calls.back(), cancelled);

    // A network load replaced by another fails once, before the new one starts, and hears nothing later.
    journal->calls.clear();
    web->loadRequest(net::URLRequest::withURLString(server.url("/page")));
    web->loadHTMLString("<p>Second</p>", std::nullopt);
    // The total of 3 is made up of the stopped load above, the cancelled network load and the
    // finished string.
    ASSERT_TRUE(waitForEnds(3));
    // Any late answer for the replaced /page load would be delivered here and would show up as an
    // extra call.
    runUntilIdle();
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"shouldStart other " + server.url("/page"), "didStart",
                                                        "shouldStart other about:blank", cancelled, "didStart",
                                                        "didFinish"}));
    web->stopLoading();
    EXPECT_EQ(journal->ends, 3);
}

// Loads a page of its own when it hears that a load was cancelled.
class ErrorPageJournal : public Journal {
public:
    // The base class records the failure first, so the log shows it ahead of the calls made by the
    // load started here. The flag then drops, and later failures start no further page.
    void webViewDidFailLoadWithError(WebView& view, const core::Error& error) override {
        Journal::webViewDidFailLoadWithError(view, error);
        if (loadsErrorPage) view.loadHTMLString("<p>Error</p>", std::nullopt);
        loadsErrorPage = false;
    }
    bool loadsErrorPage = true;
};

TEST_F(WebViewTest, ALoadTheDelegateStartsOnHearingOfTheCancelKeepsGoing) {
    auto errorPages = std::make_shared<ErrorPageJournal>();
    web->setDelegate(errorPages);
    web->loadRequest(net::URLRequest::withURLString(kSilent));
    web->loadRequest(net::URLRequest::withURLString(server.url("/terms")));
    runUntilIdle();
    // The cancel of the silent load is reported while the load of /terms is being set up, and the
    // delegate starts its error page inside that call. The newer load wins: /terms was asked about
    // but gets no "didStart", and so no end either.
    EXPECT_EQ(errorPages->calls,
              (std::vector<std::string>{"shouldStart other " + kSilent, "didStart", "shouldStart other " + server.url("/terms"),
                                        "didFail " + std::to_string(net::URLError::Cancelled),
                                        "shouldStart other about:blank", "didStart", "didFinish"}));
    // One end for the cancelled silent load and one for the error page.
    EXPECT_EQ(errorPages->ends, 2);
    EXPECT_NE(web->displayedText().find("Error"), std::string::npos);
}

TEST_F(WebViewTest, ARefusedLoadDoesNothing) {
    journal->allow = false;
    web->loadHTMLString("<p>x</p>", std::nullopt);
    runUntilIdle();
    EXPECT_EQ(journal->calls, std::vector<std::string>{"shouldStart other about:blank"});
    EXPECT_FALSE(web->isLoading());
    // Nothing was loaded before, so a refused request must not be left behind as the current one.
    EXPECT_FALSE(web->request());
}

TEST_F(WebViewTest, TextKeepsItsEncodingFromTheStringOrTheServer) {
    web->loadHTMLString("<p>Hjælp til kurserne æøå</p>", std::nullopt);
    runUntilIdle();
    EXPECT_NE(web->displayedText().find("Hjælp til kurserne æøå"), std::string::npos) << web->displayedText();
    // The byte F8 is the letter ø in ISO-8859-1 and is not valid UTF-8 by itself. The hex escape
    // stops before the g, which is not a hex digit; a letter from a to f there would be read as
    // part of the escape.
    auto latin = testsupport::TestReply::text(std::string("<p>S\xf8g</p>"));
    latin.contentType = "text/html; charset=ISO-8859-1";
    server.route("/latin", latin);
    web->loadRequest(net::URLRequest::withURLString(server.url("/latin")));
    // The string load above was the first end, so the server's page is the second.
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_NE(web->displayedText().find("Søg"), std::string::npos) << web->displayedText();
}

TEST_F(WebViewTest, LinksLoadAsClicksAndTheHistoryGoesBackAndForth) {
    // The base URL turns the relative address /terms into one on the test server, which the link
    // check and the click below depend on.
    web->loadHTMLString(kPage, core::URL::parse(server.url("/")));
    runUntilIdle();
    ASSERT_EQ(journal->calls.back(), "didFinish");
    // Points can be matched to links only once the text has been laid out.
    web->layoutIfNeeded();
    // Find the terms link by probing the first lines of the page.
    std::optional<core::URL> link;
    // Scans in reading order, 2 units down and 4 across, and both loops stop at the first hit. The
    // terms link comes before the others in the page, so it is the one found.
    for (double y = 0; y < 150 && !link; y += 2)
        for (double x = 0; x < 320 && !link; x += 4) link = web->engine().linkAtPoint({x, y});
    ASSERT_TRUE(link);
    EXPECT_EQ(link->absoluteString(), server.url("/terms"));
    web->followLink(*link);
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_TRUE(web->canGoBack());
    EXPECT_FALSE(web->canGoForward());
    web->goBack();
    // Going back shows the stored string again, which needs no answer from the server, so an idle
    // loop is enough.
    runUntilIdle();
    EXPECT_TRUE(web->canGoForward());
    web->reload();
    runUntilIdle();
    std::vector<std::string> starts;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    for (const auto& call : journal->calls)
        if (call.rfind("shouldStart", 0) == 0) starts.push_back(call);
    // The reload names the root address and not /terms: after going back, the first page is the
    // current one.
    EXPECT_EQ(starts, (std::vector<std::string>{"shouldStart other " + server.url("/"),
                                                "shouldStart link " + server.url("/terms"),
                                                "shouldStart backForward " + server.url("/"),
                                                "shouldStart reload " + server.url("/")}));
    EXPECT_NE(web->displayedText().find("Welcome"), std::string::npos);
}

TEST_F(WebViewTest, ItAnswersTheTwoScriptsOfTheAppsPages) {
    web->loadHTMLString(kPage, core::URL::parse("https://bank.example/help/"));
    runUntilIdle();
    // stoi throws on an empty string, so an unanswered script fails the test here and does not
    // pass as a height of 0.
    int height = std::stoi(web->stringByEvaluatingJavaScriptFromString("document.getElementById(\"page\").offsetHeight;"));
    EXPECT_GT(height, 60);
    // The paragraph below the element adds to the content height, so an answer giving the height
    // of the whole page would fail.
    EXPECT_LT(height, static_cast<int>(web->scrollView()->contentSize().height));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.getElementById('none').offsetHeight"), "");

    std::string script =
        "var links = document.getElementsByTagName('a'); for (var i = 0; i < links.length; i++) {"
        " if (links[i].getAttribute('target') == '_blank') { links[i].removeAttribute('target');"
        " links[i].href = links[i].href + 'OpenLinkInSafari'; } }";
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString(script), "");
    // The script returns nothing, so its effect is read from the serialized document: the first
    // address gains the suffix and its target attribute is gone.
    std::string html = web->engine().documentHTML();
    EXPECT_NE(html.find("href=\"https://example.org/outOpenLinkInSafari\""), std::string::npos) << html;
    EXPECT_EQ(html.find("_blank"), std::string::npos);
    EXPECT_NE(html.find("href=\"inside.html\""), std::string::npos);  // links without the target stay

    // The capture has to exist before the script is run, or the log line counted below would be
    // missed.
    core::LogCapture log;
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("window.scrollTo(0, 10)"), "");
    EXPECT_EQ(log.count("does not run"), 1u);
}

// Answers "bank:" addresses with a page, as an app's protocol handler would.
class BankHandler : public net::URLProtocolHandler {
public:
    bool canHandle(const net::URLRequest& request) const override {
        return request.url() && request.url()->scheme() == "bank";
    }
    // Answers within the call, in the order a client expects: response, data, end. The URL can be
    // dereferenced because canHandle accepts only requests that have one.
    void startLoading(const net::URLRequest& request, std::shared_ptr<net::URLProtocolClient> client) override {
        client->didReceiveResponse(net::URLResponse(*request.url(), 200, {{"Content-Type", "text/html"}}));
        std::string body = "<h2>From the handler</h2>";
        client->didLoadData(core::Data(body.begin(), body.end()));
        client->didFinishLoading();
    }
};

TEST_F(WebViewTest, CustomSchemesGoThroughTheRegisteredHandlerAndFilesLoadFromDisk) {
    net::URLProtocolRegistry::registerHandler(std::make_shared<BankHandler>());
    web->loadRequest(net::URLRequest::withURLString("bank://pages/start"));
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(journal->calls.back(), "didFinish");
    EXPECT_NE(web->displayedText().find("From the handler"), std::string::npos);

    // Files come from the app's bundle only.
    const std::string home = std::getenv("SOLVRA_HOME");
    const std::string bundle = home + "/bundle";
    std::filesystem::create_directories(bundle + "/en.lproj");
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    const std::string previous = std::getenv("SOLVRA_RESOURCES") ? std::getenv("SOLVRA_RESOURCES") : "";
    setenv("SOLVRA_RESOURCES", bundle.c_str(), 1);
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before the load begins.
    std::ofstream(bundle + "/en.lproj/help.html") << "<p>Offline help</p>";
    std::ofstream(home + "/private.html") << "<p>Not from the bundle</p>";
    web->loadRequest(net::URLRequest(core::URL::fileURL(bundle + "/en.lproj/help.html")));
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_NE(web->displayedText().find("Offline help"), std::string::npos);
    web->loadRequest(net::URLRequest(core::URL::fileURL(bundle + "/help.html.missing")));
    ASSERT_TRUE(waitForEnds(3));
    EXPECT_EQ(journal->calls.back(), "didFail -1100");

    const std::string refused = "didFail " + std::to_string(net::URLError::UnsupportedURL);
    int ends = 3;
    // The second and third addresses start inside the bundle but lead to private.html beside it,
    // once with plain dots and once with %2E%2E, which decodes to the same two dots. The last one
    // shares the bundle's path as a bare prefix, so comparing strings without a closing slash
    // would let it through.
    for (const std::string& address : {core::URL::fileURL(home + "/private.html").absoluteString(),
                                       "file://" + bundle + "/en.lproj/../../private.html",
                                       "file://" + bundle + "/%2E%2E/private.html", std::string("file:///etc/hostname"),
                                       "file://" + bundle + "-other/x.html"}) {
        web->loadRequest(net::URLRequest::withURLString(address));
        // Each address must add exactly one end to the three before it: the first is waited for as
        // the fourth, the last as the eighth.
        ASSERT_TRUE(waitForEnds(++ends)) << address;
        EXPECT_EQ(journal->calls.back(), refused) << address;
        // A refused file leaves the page that was shown before in place.
        EXPECT_NE(web->displayedText().find("Offline help"), std::string::npos) << address;
    }
    setenv("SOLVRA_RESOURCES", previous.c_str(), 1);
}

TEST_F(WebViewTest, EveryRedirectIsPutToTheDelegateAsANewRequest) {
    // The same server under another spelling of its host. The refusal below relies on server.url()
    // not starting with this text, or /away itself would be refused before its redirect.
    const std::string elsewhere = "http://localhost:" + std::to_string(server.port());
    server.route("/hop", testsupport::TestReply::redirect(server.url("/terms")));
    server.route("/away", testsupport::TestReply::redirect(elsewhere + "/page", 301));
    server.route("/to-file", testsupport::TestReply::redirect("file:///etc/hostname"));
    const auto other = [](const std::string& url) { return "shouldStart other " + url; };

    web->loadRequest(net::URLRequest::withURLString(server.url("/hop")));
    ASSERT_TRUE(waitForEnds(1));
    // A followed redirect asks the delegate again but adds no second "didStart": it is still one
    // load with one end.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{other(server.url("/hop")), "didStart",
                                                        other(server.url("/terms")), "didFinish"}));
    EXPECT_EQ(web->request()->url()->absoluteString(), server.url("/terms"));
    EXPECT_NE(web->displayedText().find("Terms"), std::string::npos);

    // Refused, the load ends as cancelled, and the page shown stays.
    journal->calls.clear();
    journal->refusedPrefixes = {elsewhere};
    web->loadRequest(net::URLRequest::withURLString(server.url("/away")));
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_EQ(journal->calls, (std::vector<std::string>{other(server.url("/away")), "didStart", other(elsewhere + "/page"),
                                                        "didFail " + std::to_string(net::URLError::Cancelled)}));
    // The question comes before the request is sent, so the refused target is not even fetched.
    EXPECT_EQ(server.hits("/page"), 0);
    EXPECT_NE(web->displayedText().find("Terms"), std::string::npos);
    EXPECT_FALSE(web->isLoading());

    // A redirect to a file is no load at all.
    journal->calls.clear();
    web->loadRequest(net::URLRequest::withURLString(server.url("/to-file")));
    ASSERT_TRUE(waitForEnds(3));
    EXPECT_EQ(journal->calls.back(), "didFail " + std::to_string(net::URLError::UnsupportedURL));
    EXPECT_NE(web->displayedText().find("Terms"), std::string::npos);
}

}  // namespace
