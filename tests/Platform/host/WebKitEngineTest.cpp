/*
 * Loads real pages in the WebKit engine behind ui::WebView, from test servers on this machine, and
 * checks what the app's delegate, the servers and the screen each saw. A journal delegate writes
 * down the load callbacks in order and refuses some addresses, so most checks compare its list
 * with the exact sequence expected. The engine works asynchronously: a test starts a load, runs
 * the GTK loop until the journal has counted enough ended loads, and then looks. Tests that
 * compare pixels first let the engine draw. The engine factory, authority file, cookies, protocol
 * handlers and connection mapping belong to the process and are undone after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/RunLoop.h"
#include "gfx/Image.h"
#include "host/Driver.h"
#include "host/GtkRuntime.h"
#include "host/WebKitEngine.h"
#include "net/HTTPCookieStorage.h"
#include "net/TLSSettings.h"
#include "net/URLError.h"
#include "net/URLProtocolRegistry.h"
#include "support/ClosedPort.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"
#include "support/RecordingCommandHandler.h"
#include "support/WebViewJournal.h"
#include "support/VirtualDisplay.h"
#include "ui/Application.h"
#include "ui/Renderer.h"
#include "ui/Responder.h"
#include "ui/Screen.h"
#include "ui/WebView.h"
#include "ui/Window.h"

namespace {

using ui::WebView;
using ui::WebViewNavigationType;

// Laid out by the style sheet: a blue box (0,0 100×60), the red image (0,60 40×40), the
// amount field (0,100 200×30), on green.
const char* kStyledPage = R"(<!DOCTYPE html><html><head><link rel="stylesheet" href="/style.css"></head>
<body><div id="box"></div><img id="dot" src="/dot.png" width="40" height="40">
<form method="post" action="/submit"><input id="amount" name="amount"><input type="hidden" name="to" value="Kari"></form>
<div id="page"><p id="status">waiting</p></div>
<script>document.getElementById('status').textContent = 'changed by script';</script></body></html>)";

// Fixed heights and zero margins make the positions predictable: 60 for the box and 40 for the
// image put the field at y 100. The image is a block so that no line spacing is added below it,
// and border-box keeps the field 30 high including its border.
const char* kStyleSheet = R"(body { margin: 0; background: #00c000; font: 16px sans-serif; }
#box { width: 100px; height: 60px; background: #0000ff; }
img { display: block; }
input { display: block; box-sizing: border-box; width: 200px; height: 30px; margin: 0; border: 1px solid #000; }
p { margin: 0; height: 40px; })";

// Refuses every address with "refused" in it.
class Journal : public testsupport::WebViewJournal {
public:
    // The base class is asked first, so a refused address is still written in the journal. The
    // match is on any part of the address, which makes /refused and /refused-target both refused.
    bool webViewShouldStartLoadWithRequestNavigationType(WebView& view, const net::URLRequest& request,
                                                         WebViewNavigationType type) override {
        return WebViewJournal::webViewShouldStartLoadWithRequestNavigationType(view, request, type) &&
               request.url()->absoluteString().find("refused") == std::string::npos;
    }
};

using CommandHandler = testsupport::RecordingCommandHandler;

// Sets the type to HTML, as the engine goes by the content type when deciding how to show a reply.
testsupport::TestReply html(std::string body) {
    auto reply = testsupport::TestReply::text(std::move(body));
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

testsupport::TestReply redPNG() {
    auto image = gfx::Image::blank(40, 40);
    cairo_t* cr = cairo_create(image->surface());
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(image->surface());
    auto png = image->pngData();
    // Built from a pair of iterators, so zero bytes inside the PNG do not cut the body short.
    auto reply = testsupport::TestReply::text(std::string(png->begin(), png->end()));
    reply.contentType = "image/png";
    return reply;
}

// Puts a web view and a small black view over it into a window, with an HTTPS server that serves
// the styled page and its parts. The window is drawn at one pixel per point, so window positions
// and screenshot pixels are the same numbers.
class WebKitEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        // Without a display the engine cannot draw, so the test is skipped. The rest of SetUp is
        // then left out, but TearDown still runs.
        if (!testsupport::VirtualDisplay::ensure(reason)) GTEST_SKIP() << reason;
        ASSERT_TRUE(host::WebKitEngine::installIfDisplayed());
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        ui::Responder::resetFirstResponder();
        // The server signs with its own authority; without this file its HTTPS pages would fail
        // like those of the stranger further down.
        net::TLSSettings::setAdditionalCAFile(server.writeAuthorityFile());
        server.route("/page", html(kStyledPage));
        // The lambda is called on the spot and its finished reply is what gets registered.
        server.route("/style.css", [] {
            auto reply = testsupport::TestReply::text(kStyleSheet);
            reply.contentType = "text/css";
            return reply;
        }());
        server.route("/dot.png", redPNG());
        server.route("/submit", html("<p>Payment received</p>"));
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        // The view starts 20 below the window's top, so page y is window y less 20 in every tap
        // and probe below.
        web = std::make_shared<WebView>(gfx::Rect(0, 20, 320, 440));
        web->setDelegate(journal);
        window->addSubview(web);
        overlay->setBackgroundColor(gfx::Color(0, 0, 0, 1));
        // Added after the web view, which places it on top; the styled page test checks that the
        // page does not paint over it.
        window->addSubview(overlay);
        window->layoutIfNeeded();
    }
    // Also runs after a skipped or failed SetUp, when window and web may still be null; resetting
    // an empty pointer does nothing.
    void TearDown() override {
        ui::WebView::setEngineFactory(nullptr);
        net::TLSSettings::setAdditionalCAFile("");
        net::URLProtocolRegistry::unregisterAll();
        net::HTTPCookieStorage::shared().deleteAllCookies();
        unsetenv("SOLVRA_CONNECT_TO");
        web.reset();
        window.reset();
        ui::Application::shared().reset();
    }
    // Turns the loop while waiting, because the engine's work arrives through it. Answers false
    // when the time runs out, so callers assert on the result.
    bool waitFor(const std::function<bool()>& condition, double seconds = 30) {
        return host::GtkRuntime::runUntil(condition, seconds);
    }
    // The count covers the whole test and includes failed loads. Clearing the journal's calls does
    // not set it back, so a second load waits for 2 even after a clear.
    bool waitForEnds(int count) {
        return waitFor([&] { return journal->ends >= count; });
    }
    std::string script(const std::string& text) { return web->stringByEvaluatingJavaScriptFromString(text); }
    // Scale 1 keeps a probe's coordinates equal to window points. The picture is also written out
    // as a test artifact.
    std::shared_ptr<gfx::Image> screenshot(const std::string& name) {
        auto shot = ui::Renderer::renderScreenToImage(*window, 1);
        shot->writePNG(testsupport::artifactPath(name));
        return shot;
    }
    // Lets the engine draw what the page last changed.
    void settle() {
        // Stops when the condition has been tried 21 times or after one second, whichever comes
        // first. The result is ignored, as this is a pause and not a check.
        int frames = 0;
        waitFor([&] { return ++frames > 20; }, 1);
    }

    testsupport::TestServer server{testsupport::TestServer::Scheme::HTTPS};
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<WebView> web;
    // Stands above the page's top right corner, as a close button does.
    std::shared_ptr<ui::View> overlay = std::make_shared<ui::View>(gfx::Rect(260, 20, 60, 40));
    host::Driver driver;
};

TEST_F(WebKitEngineTest, AStyledPageLoadsScriptsAnswerAndItsFormPostsWhatIsTyped) {
    const std::string url = server.url("/page");
    web->loadRequest(net::URLRequest::withURLString(url));
    ASSERT_TRUE(waitForEnds(1)) << testing::PrintToString(journal->calls);
    // The rule is asked before the start is told, and style sheet and image do not show up as
    // loads of their own.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"shouldStart other " + url, "didStart", "didFinish"}));
    EXPECT_EQ(server.hits("/style.css"), 1);
    EXPECT_EQ(server.hits("/dot.png"), 1);

    EXPECT_EQ(script("document.getElementById('status').textContent"), "changed by script");
    // Script results come back as text. 40 is the height the style sheet gives the paragraph, with
    // no margin added. The trailing semicolon must not lose the value.
    EXPECT_EQ(script("document.getElementById(\"page\").offsetHeight;"), "40");
    EXPECT_NE(web->displayedText().find("changed by script"), std::string::npos) << web->displayedText();

    settle();
    auto shot = screenshot("webkit-styled-page.png");
    struct Probe {
        const char* what;
        double x, y;
        gfx::PixelRGBA colour;
    };
    // Window (50, 50) is page (50, 30), inside the 100 by 60 box; (20, 100) is page (20, 80), on
    // the image. 192 is 0xc0 from the style sheet. The last point lies in the overlay, which
    // covers x 260 to 320 and y 20 to 60.
    for (const Probe& probe : {Probe{"styled box", 50, 50, {0, 0, 255, 255}}, Probe{"image", 20, 100, {255, 0, 0, 255}},
                               Probe{"page background", 200, 300, {0, 192, 0, 255}},
                               Probe{"view above the page", 290, 40, {0, 0, 0, 255}}}) {
        auto p = shot->pixel(int(probe.x), int(probe.y));
        EXPECT_EQ(p, probe.colour) << probe.what << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }

    // The amount field sits at page y 100-130, the page at window y 20.
    ASSERT_TRUE(driver.tapAt({100, 135}));
    // The tap reaches the page with some delay, and text typed before the field has focus would be
    // lost, so focus is awaited.
    ASSERT_TRUE(waitFor([&] { return script("document.activeElement.id") == "amount"; }, 10));
    ASSERT_TRUE(driver.type("250"));
    EXPECT_EQ(script("document.getElementById('amount').value"), "250");
    // Return in the field submits the form, with no button on the page.
    ASSERT_TRUE(driver.type("\n"));
    ASSERT_TRUE(waitForEnds(2)) << testing::PrintToString(journal->calls);
    const std::string submit = server.url("/submit");
    // Skips the three calls of the first load and compares just those the form caused.
    EXPECT_EQ(std::vector<std::string>(journal->calls.begin() + 3, journal->calls.end()),
              (std::vector<std::string>{"shouldStart form " + submit, "didStart", "didFinish"}));
    auto posted = server.lastRequest("/submit");
    EXPECT_EQ(posted.method, "POST");
    // Fields go in document order: the typed amount, then the hidden one.
    EXPECT_EQ(posted.body, "amount=250&to=Kari");
    EXPECT_EQ(web->request()->url()->absoluteString(), submit);
    EXPECT_NE(web->displayedText().find("Payment received"), std::string::npos);
}

TEST_F(WebKitEngineTest, LinksPassTheRuleFirstAndCommandAddressesReachTheRegisteredHandler) {
    auto commands = std::make_shared<CommandHandler>();
    net::URLProtocolRegistry::registerHandler(commands);
    // Two links of 50 each: the first covers window y 20 to 70, the second 70 to 120. The taps
    // below at 45 and 95 hit their middles.
    server.route("/links", html(R"(<body style="margin:0"><a href="command://openApplet?appletName=Rates"
        style="display:block;height:50px">Rates</a><a href="/refused" style="display:block;height:50px">No</a></body>)"));
    server.route("/hang", [] {
        auto reply = html("never");
        reply.delivery = testsupport::TestReply::Delivery::Hang;
        return reply;
    }());
    web->loadRequest(net::URLRequest::withURLString(server.url("/links")));
    ASSERT_TRUE(waitForEnds(1));

    // A refused link loads nothing and tells nothing more.
    journal->calls.clear();
    ASSERT_TRUE(driver.tapAt({20, 95}));
    // A refusal does not count as an ended load, so this waits for the journal's first entry
    // instead.
    ASSERT_TRUE(waitFor([&] { return !journal->calls.empty(); }, 10));
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"shouldStart link " + server.url("/refused")}));
    EXPECT_EQ(server.hits("/refused"), 0);

    journal->calls.clear();
    ASSERT_TRUE(driver.tapAt({20, 45}));
    // The second end is the command's own failure: the handler takes the address, no page follows,
    // and the load closes as cancelled.
    ASSERT_TRUE(waitForEnds(2));
    const std::string command = "command://openApplet?appletName=Rates";
    EXPECT_EQ(commands->handled, (std::vector<std::string>{command}));
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"shouldStart link " + command, "didStart",
                                                        "didFail " + std::to_string(net::URLError::Cancelled)}));

    // A load replaced by another fails as cancelled, once, before the new one starts.
    journal->calls.clear();
    web->loadRequest(net::URLRequest::withURLString(server.url("/hang")));
    // The request must have reached the server, or there would be no load under way to replace.
    ASSERT_TRUE(waitFor([&] { return server.hits("/hang") == 1; }, 10));
    web->loadRequest(net::URLRequest::withURLString(server.url("/links")));
    // Ends so far: the links page, the command, the cancelled load and the new one.
    ASSERT_TRUE(waitForEnds(4));
    // Gives a surplus callback time to arrive, so that the exact comparison below would catch it.
    settle();
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"shouldStart other " + server.url("/hang"), "didStart",
                                                        "shouldStart other " + server.url("/links"),
                                                        "didFail " + std::to_string(net::URLError::Cancelled),
                                                        "didStart", "didFinish"}));
    // Lets go of the reply still held open, while the server exists.
    server.releaseHungReplies();
}

TEST_F(WebKitEngineTest, CookiesAreSharedWithTheAppBothWaysAndAnUntrustedCertificateFails) {
    // Holds the server's address, not a cookie; its host becomes the domain of the cookie the app
    // sets.
    auto cookie = *core::URL::parse(server.url("/"));
    net::HTTPCookie appVersion;
    appVersion.name = "appVersion";
    appVersion.value = "App_5.2";
    appVersion.domain = cookie.host();
    // Stored before the load, so it has to travel with the page's first request.
    net::HTTPCookieStorage::shared().setCookie(appVersion);
    auto page = html("<script>document.cookie = 'fromPage=1; path=/';</script><p>Cookies</p>");
    page.headers.push_back({"Set-Cookie", "served=2; Path=/"});
    server.route("/cookies", page);

    web->loadRequest(net::URLRequest::withURLString(server.url("/cookies")));
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(journal->calls.back(), "didFinish");
    // App to engine: the cookie from the app's storage was in the request the server received.
    EXPECT_NE(server.lastRequest("/cookies").header("cookie").find("appVersion=App_5.2"), std::string::npos);
    // Gives an empty string for a name not stored, so the wait below can simply compare until the
    // value appears.
    auto named = [](const std::string& name) {
        for (const auto& c : net::HTTPCookieStorage::shared().cookies())
            if (c.name == name) return c.value;
        return std::string();
    };
    // Engine to app: one cookie came in a response header, the other from the page's script. Both
    // may reach the app's storage after didFinish, hence the wait.
    EXPECT_TRUE(waitFor([&] { return named("served") == "2" && named("fromPage") == "1"; }, 10));

    // Signed by an authority nobody trusts.
    testsupport::TestServer stranger(testsupport::TestServer::Scheme::HTTPS);
    stranger.route("/page", html("<p>Hello</p>"));
    journal->calls.clear();
    web->loadRequest(net::URLRequest::withURLString(stranger.url("/page")));
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"shouldStart other " + stranger.url("/page"), "didStart",
                                                        "didFail " + std::to_string(net::URLError::SecureConnectionFailed)}));
    // The connection is given up during the TLS handshake, before any request is sent.
    EXPECT_EQ(stranger.hits("/page"), 0);
}

}  // namespace

TEST_F(WebKitEngineTest, ASeeThroughPageShowsWhatIsBehindAndAHangingPageIsStopped) {
    // Red behind, a clear page in front, and a blue strip 50 high that covers window y 20 to 70.
    // So y 40 must be blue, while at y 300 the window's red must show through.
    window->setBackgroundColor(gfx::Color(1, 0, 0, 1));
    web->setOpaque(false);
    web->setBackgroundColor(gfx::Color::clear());
    web->loadHTMLString("<body style='background-color: transparent; margin: 0'><div id='page' "
                        "style='height: 50px; background: #0000ff'></div></body>",
                        std::nullopt);
    ASSERT_TRUE(waitForEnds(1));
    settle();
    auto shot = screenshot("webkit-see-through-page.png");
    EXPECT_EQ(shot->pixel(100, 40), (gfx::PixelRGBA{0, 0, 255, 255}));
    EXPECT_EQ(shot->pixel(100, 300), (gfx::PixelRGBA{255, 0, 0, 255}));

    host::WebKitEngine::setScriptTimeLimit(0.5);
    // Created before the endless script, so the message is logged while the capture is listening.
    core::LogCapture log;
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(script("while (true) {}"), "");
    // Measured on the real clock. The limit is half a second; 3 seconds leaves room for a slow
    // machine and still catches a script that was not stopped.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_TRUE(log.contains("Web view: a script did not answer in time; the page is stopped"));
    // The limit is a static setting that would reach later tests, so it is put back here. The
    // checks above are EXPECTs, which do not return early on failure.
    host::WebKitEngine::setScriptTimeLimit(0);
}

TEST_F(WebKitEngineTest, AMappedHttpsHostIsReachedByTheEngineWithItsStylesImagesAndForms) {
    // Nothing answers on localhost:443: only the mapping leads to the server.
    setenv("SOLVRA_CONNECT_TO", ("localhost:443:127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    web->loadRequest(net::URLRequest::withURLString("https://localhost/page"));
    ASSERT_TRUE(waitForEnds(1)) << testing::PrintToString(journal->calls);
    EXPECT_EQ(journal->calls.back(), "didFinish");
    // The server sees the name the page was asked by, not the mapped address. 443 is the default
    // for HTTPS, so no port follows it.
    EXPECT_EQ(server.lastRequest("/page").header("host"), "localhost");
    EXPECT_EQ(server.hits("/style.css"), 1);
    EXPECT_EQ(server.hits("/dot.png"), 1);
    settle();
    auto shot = screenshot("webkit-mapped-host-page.png");
    EXPECT_EQ(shot->pixel(50, 50), (gfx::PixelRGBA{0, 0, 255, 255})) << "styled box";
    EXPECT_EQ(shot->pixel(20, 100), (gfx::PixelRGBA{255, 0, 0, 255})) << "image";

    // The value of the last expression, 'sent', is what the script returns, which shows that it
    // ran to its end.
    EXPECT_EQ(script("document.getElementById('amount').value = '75'; document.forms[0].requestSubmit(); 'sent'"), "sent");
    ASSERT_TRUE(waitForEnds(2)) << testing::PrintToString(journal->calls);
    EXPECT_EQ(std::vector<std::string>(journal->calls.begin() + 3, journal->calls.end()),
              (std::vector<std::string>{"shouldStart form https://localhost/submit", "didStart", "didFinish"}));
    auto posted = server.lastRequest("/submit");
    EXPECT_EQ(posted.method, "POST");
    EXPECT_EQ(posted.body, "amount=75&to=Kari");
    EXPECT_NE(web->displayedText().find("Payment received"), std::string::npos);

    // A mapped address nobody answers on ends the load as failed, not as an engine error page.
    setenv("SOLVRA_CONNECT_TO", ("localhost:443:127.0.0.1:" + std::to_string(testsupport::closedPort())).c_str(), 1);
    journal->calls.clear();
    web->loadRequest(net::URLRequest::withURLString("https://localhost/page"));
    // The third end in this test: page, form, and now the failure on the closed port.
    ASSERT_TRUE(waitForEnds(3)) << testing::PrintToString(journal->calls);
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"shouldStart other https://localhost/page", "didStart",
                                                        "didFail " + std::to_string(net::URLError::NetworkConnectionLost)}));
    // Still 1 from the first load; the second attempt did not reach the server.
    EXPECT_EQ(server.hits("/page"), 1);
}

TEST_F(WebKitEngineTest, APlainHttpPageOfAMappedHostComesThroughTheAppAndItsFormIsNotSentWithoutItsFields) {
    // The host is mapped onto itself: the app's loading fetches its pages.
    testsupport::TestServer plain;
    plain.route("/page", html(kStyledPage));
    plain.route("/submit", html("<p>Payment received</p>"));
    const std::string self = "127.0.0.1:" + std::to_string(plain.port());
    // The entry reads the same on both sides, so the destination does not change, but the host now
    // counts as mapped.
    setenv("SOLVRA_CONNECT_TO", (self + ":" + self).c_str(), 1);
    web->loadRequest(net::URLRequest::withURLString(plain.url("/page")));
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(journal->calls.back(), "didFinish");
    EXPECT_EQ(script("document.getElementById('status').textContent"), "changed by script");

    EXPECT_EQ(script("document.forms[0].requestSubmit(); 'sent'"), "sent");
    ASSERT_TRUE(waitForEnds(2));
    // The rule allows the form and the load starts, then fails as unsupported. The server's zero
    // hits show that no submission without its fields got through.
    EXPECT_EQ(std::vector<std::string>(journal->calls.begin() + 3, journal->calls.end()),
              (std::vector<std::string>{"shouldStart form " + plain.url("/submit"), "didStart",
                                        "didFail " + std::to_string(net::URLError::UnsupportedURL)}));
    EXPECT_EQ(plain.hits("/submit"), 0);
}

TEST_F(WebKitEngineTest, SubFramesPassTheRuleWithoutBecomingLoadsOfTheirOwn) {
    server.route("/frame", html("<p>inner</p>"));
    server.route("/framed", html("<p>outer</p><iframe src='/frame'></iframe><iframe name='named' src='/refused'></iframe>"));
    web->loadRequest(net::URLRequest::withURLString(server.url("/framed")));
    ASSERT_TRUE(waitForEnds(1));
    settle();
    // Both frames ask the rule between the page's start and finish but get no start or end
    // themselves. The refused one does not keep the page from finishing.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"shouldStart other " + server.url("/framed"), "didStart",
                                                        "shouldStart other " + server.url("/frame"),
                                                        "shouldStart other " + server.url("/refused"), "didFinish"}));
    EXPECT_EQ(server.hits("/frame"), 1);
    EXPECT_EQ(server.hits("/refused"), 0);
    // The view's request stays that of the outer page, although frames were asked about after it.
    EXPECT_EQ(web->request()->url()->absoluteString(), server.url("/framed"));
}

TEST_F(WebKitEngineTest, EveryRedirectPassesTheRuleAndARefusedOneEndsTheLoadAsCancelled) {
    server.route("/hop", testsupport::TestReply::redirect(server.url("/landing")));
    server.route("/landing", html("<p>Landed</p>"));
    server.route("/jump", testsupport::TestReply::redirect(server.url("/refused-target")));
    server.route("/refused-target", html("<p>Never</p>"));

    web->loadRequest(net::URLRequest::withURLString(server.url("/hop")));
    ASSERT_TRUE(waitForEnds(1));
    // A redirect asks the rule again for its target but is part of the same load, so didStart
    // comes once.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"shouldStart other " + server.url("/hop"), "didStart",
                                                        "shouldStart other " + server.url("/landing"), "didFinish"}));
    // The request follows the redirect to where the page came from in the end.
    EXPECT_EQ(web->request()->url()->absoluteString(), server.url("/landing"));

    journal->calls.clear();
    web->loadRequest(net::URLRequest::withURLString(server.url("/jump")));
    ASSERT_TRUE(waitForEnds(2));
    settle();
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"shouldStart other " + server.url("/jump"), "didStart",
                                                        "shouldStart other " + server.url("/refused-target"),
                                                        "didFail " + std::to_string(net::URLError::Cancelled)}));
    EXPECT_EQ(server.hits("/refused-target"), 0);
    // The refused redirect put nothing in place of the earlier page, so its text is still on show.
    EXPECT_NE(web->displayedText().find("Landed"), std::string::npos);
}

TEST_F(WebKitEngineTest, ContentTheEngineCannotShowEndsTheLoadOnceAsCancelled) {
    // 64 bytes of a type that is not a page: the reply arrives in full, but the engine has nothing
    // to display.
    auto binary = testsupport::TestReply::text(std::string(64, '\x01'));
    binary.contentType = "application/octet-stream";
    server.route("/statement.bin", binary);
    web->loadRequest(net::URLRequest::withURLString(server.url("/statement.bin")));
    ASSERT_TRUE(waitForEnds(1));
    // Leaves time for a second failure to be told, which the comparison below would reveal.
    settle();
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"shouldStart other " + server.url("/statement.bin"), "didStart",
                                                        "didFail " + std::to_string(net::URLError::Cancelled)}));
}

TEST_F(WebKitEngineTest, FramesAndPicturesOfAMappedHostShowOnlyWhenTheAuthoritySignedItForThatName) {
    // The page's own server is not mapped: its page is trusted as a whole page; the frame and
    // picture come from another server, which the mapping names.
    struct Case {
        const char* what;
        const char* host;
        // Decides whether the second server's authority goes into the file of trusted ones.
        bool authorityTrusted;
        bool asDocument;  // handed to the view as text, as the video pages are
        // Expected for picture and frame alike: both are fetched and painted, or neither is.
        bool shows;
    };
    const Case cases[] = {
        {"signed by the authority for that name", "localhost", true, false, true},
        {"signed by the authority, in a document handed over", "localhost", true, true, true},
        {"signed by an authority nobody trusts", "localhost", false, false, false},
        {"signed by the authority for another name", "frames.invalid", true, false, false},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++index;
        // A new server per case starts its hit counts at zero and brings an authority not trusted
        // before.
        testsupport::TestServer framing(testsupport::TestServer::Scheme::HTTPS);
        framing.route("/frame", html("<body style='margin:0; background:#0000ff'></body>"));
        framing.route("/dot.png", redPNG());
        std::string authorities;
        // The fixture server's authority is in the file in every case, since the outer page comes
        // from there. The second is added when the case trusts it; otherwise the pointer is null
        // and is skipped.
        for (const auto* trusted : {&server, c.authorityTrusted ? &framing : nullptr}) {
            if (!trusted) continue;
            std::ifstream file(trusted->writeAuthorityFile(), std::ios::binary);
            authorities += std::string(std::istreambuf_iterator<char>(file), {});
        }
        // The variable must be set by now, as a string cannot be made from a null pointer. The
        // index gives each case its own file.
        const std::string authorityFile = std::string(std::getenv("SOLVRA_HOME")) + "/authorities-" +
                                          std::to_string(index) + ".pem";
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the settings are pointed at it.
        std::ofstream(authorityFile, std::ios::binary) << authorities;
        net::TLSSettings::setAdditionalCAFile(authorityFile);
        setenv("SOLVRA_CONNECT_TO",
               (std::string(c.host) + ":443:127.0.0.1:" + std::to_string(framing.port())).c_str(), 1);

        // Paths differ from case to case, so that nothing comes from the engine's memory.
        const std::string from = "https://" + std::string(c.host);
        const std::string page = "/framing-" + std::to_string(index);
        const std::string document = "<body style='margin:0; background:#00c000'><img src='" + from + "/dot.png?" +
                                     std::to_string(index) + "' width='40' height='40' style='display:block'>"
                                     "<iframe src='" + from + "/frame?" + std::to_string(index) +
                                     "' style='display:block; border:0; width:100px; height:60px'></iframe></body>";
        server.route(page, html(document));
        // Ends add up over the cases, so each waits for one more than it found.
        const int ends = journal->ends;
        if (c.asDocument) web->loadHTMLString(document, std::nullopt);
        else web->loadRequest(net::URLRequest::withURLString(server.url(page)));
        ASSERT_TRUE(waitForEnds(ends + 1)) << testing::PrintToString(journal->calls);
        // A refused frame or picture does not fail the page around it.
        EXPECT_EQ(journal->calls.back(), "didFinish");
        // Zero hits in the refused cases show that the request was held back, not just that its
        // result was hidden.
        EXPECT_EQ(framing.hits("/frame"), c.shows ? 1 : 0);
        EXPECT_EQ(framing.hits("/dot.png"), c.shows ? 1 : 0);
        settle();
        auto shot = screenshot("webkit-mapped-frame-" + std::to_string(index) + ".png");
        // The page stands at window y 20: the picture at 0-40, the frame at 40-100 below it.
        EXPECT_EQ(shot->pixel(20, 40) == (gfx::PixelRGBA{255, 0, 0, 255}), c.shows) << "picture";
        // Comparing the match with the expectation checks both ways: in a refused case, finding
        // the frame's blue here is a failure. Window y 90 is page y 70, inside the frame.
        EXPECT_EQ(shot->pixel(50, 90) == (gfx::PixelRGBA{0, 0, 255, 255}), c.shows) << "frame";
    }
}
