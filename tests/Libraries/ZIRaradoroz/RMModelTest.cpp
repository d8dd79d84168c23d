/*
 * Runs a recording subclass of the model under test against a test server, local files and the
 * shared run loop. A network test starts a request, turns the main run loop until a recorded
 * callback or the downloader's own state marks the end, and only then compares server hits,
 * delivered data and the activity count. Local files need no such wait. The application object and
 * the network activity count are shared between tests, so the fixture brings both back to their
 * start state.
 */
#include <gtest/gtest.h>

#include "AlertTesting.h"
#include "ResourceBundle.h"
#include "ZIRaradoroz/RMAlertView.h"
#include "ZIRaradoroz/RMModel.h"
#include "ZIRaradoroz/RMNetworkActivity.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "support/TestServer.h"
#include "ui/Application.h"
#include "ui/Window.h"

namespace {

// Keeps one entry per callback, so a test can tell a callback that never came from one that came
// twice. An entry without a value in delivered means dataReady ran while the model held no data.
class RecordingModel : public RMModel {
public:
    std::string className() const override { return "RecordingModel"; }
    void dataReady() override { delivered.push_back(data()); }
    void imageReady(const std::string& key) override { readyKeys.push_back(key); }
    std::vector<std::optional<core::Data>> delivered;
    std::vector<std::string> readyKeys;
};

// Keeps missing data apart from empty data: no value gives "(nil)", zero bytes give "".
std::string text(const std::optional<core::Data>& data) {
    return data ? std::string(data->begin(), data->end()) : "(nil)";
}

// Encodes a real image so that the icon route serves bytes that decode. Building the string from
// iterators keeps zero bytes, which a C string would end at.
std::string pngBytes() {
    const auto png = *gfx::Image::blank(2, 2)->pngData();
    return std::string(png.begin(), png.end());
}

// Callers assert on the result, so a callback that never comes fails the test at the time limit
// instead of hanging it.
bool runUntil(const std::function<bool()>& done) { return core::RunLoop::main().runUntil(done, 10); }

class RMModelTest : public ::testing::Test {
protected:
    InstantAlerts instantAlerts;
    void SetUp() override { ui::Application::shared().reset(); }
    // Stops are repeated until the count is zero, because a download still counted here would
    // shift the numbers the next test expects.
    void TearDown() override {
        while (RMNetworkActivity::count() > 0) RMNetworkActivity::stop();
        ui::Application::shared().reset();
    }
};

// The four slashes of the URL vanish and all else stays, so the key has no path separator left.
// Without a URL the key comes from the object's description, and a key set by hand replaces that.
TEST_F(RMModelTest, CacheKeyIsTheURLWithoutSlashesOrTheModelsOwnDescription) {
    auto withURL = std::make_shared<RecordingModel>();
    withURL->setURLString("https://example.org/feeds/apps.xml");
    EXPECT_EQ(withURL->getCacheKey(), "https:example.orgfeedsapps.xml");

    auto withoutURL = std::make_shared<RecordingModel>();
    auto other = std::make_shared<RecordingModel>();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check. The rest of the text differs between the two models, which are both alive here.
    EXPECT_EQ(withoutURL->getCacheKey().rfind("<RecordingModel: 0x", 0), 0u);
    EXPECT_NE(withoutURL->getCacheKey(), other->getCacheKey());
    withoutURL->setCacheKey("apps");
    EXPECT_EQ(withoutURL->getCacheKey(), "apps");
}

// Both requests would get the same reply, so the proof that the first was dropped is the single
// delivery, not the text.
TEST_F(RMModelTest, SecondGetDataReplacesTheFirstAndDeliversOnce) {
    testsupport::TestServer server;
    server.route("/feed", testsupport::TestReply::text("second"));
    auto model = std::make_shared<RecordingModel>();
    model->setURLString(server.url("/feed"));
    model->getData();
    model->getData();
    ASSERT_TRUE(runUntil([&] { return !model->delivered.empty(); }));
    // The condition is never true, so the loop runs for the full 0.3 and a late second delivery
    // would still be recorded before the count is checked.
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    ASSERT_EQ(model->delivered.size(), 1u);
    EXPECT_EQ(text(model->delivered[0]), "second");
    // Once the data is delivered the model holds no downloader, and the count is back at zero
    // although getData ran twice.
    EXPECT_EQ(model->dataDownloader(), nullptr);
    EXPECT_EQ(RMNetworkActivity::count(), 0);
    const auto request = server.lastRequest("/feed");
    EXPECT_EQ(request.header("User-Agent"), RMDataDownloader::kUserAgent);
    EXPECT_FALSE(request.hasHeader("Cookie"));
}

TEST_F(RMModelTest, PostSendsTheBody) {
    testsupport::TestServer server;
    server.route("/post", testsupport::TestReply::text("ok"));
    auto model = std::make_shared<RecordingModel>();
    model->setURLString(server.url("/post"));
    // The method and the body have to be set before getData, which starts the request.
    model->usePost = true;
    model->postData = core::Data{'a', '=', '1'};
    model->getData();
    ASSERT_TRUE(runUntil([&] { return !model->delivered.empty(); }));
    EXPECT_EQ(server.lastRequest("/post").method, "POST");
    EXPECT_EQ(server.lastRequest("/post").body, "a=1");
}

// Both reads finish inside getData, so the run loop is not turned. The missing file also clears
// what the first read left: the second entry is "(nil)", not "<apps/>".
TEST_F(RMModelTest, LocalFileIsReadAndAMissingOneStillCallsDataReady) {
    ResourceBundle bundle;
    bundle.writeFile("apps.xml", "<apps/>");
    auto model = std::make_shared<RecordingModel>();
    model->setLocalFileName("apps.xml");
    model->getData();
    model->setLocalFileName("missing.xml");
    model->getData();
    ASSERT_EQ(model->delivered.size(), 2u);
    EXPECT_EQ(text(model->delivered[0]), "<apps/>");
    EXPECT_EQ(text(model->delivered[1]), "(nil)");
}

// Follows one key through each outcome: a decoded image frees the key and reports it, undecodable
// bytes free it silently, and a broken transfer leaves it in the in-progress set.
TEST_F(RMModelTest, IconRequestsPerKey) {
    testsupport::TestServer server;
    server.route("/icon.png", testsupport::TestReply::text(pngBytes()));
    server.route("/broken.png", testsupport::TestReply::text("not an image"));
    // The bytes are a valid image, so the failure comes from the interrupted delivery and not from
    // decoding.
    auto cut = testsupport::TestReply::text(pngBytes());
    cut.delivery = testsupport::TestReply::Delivery::CutOff;
    server.route("/cut.png", cut);
    auto model = std::make_shared<RecordingModel>();

    // The second call finds "a" in progress and sends nothing, hence one hit. The empty URL starts
    // no download and leaves no "empty" key behind in the in-progress set.
    model->startImageDownload(server.url("/icon.png"), "a");
    model->startImageDownload(server.url("/icon.png"), "a");
    model->startImageDownload("", "empty");
    ASSERT_TRUE(runUntil([&] { return !model->readyKeys.empty(); }));
    EXPECT_EQ(server.hits("/icon.png"), 1);
    EXPECT_EQ(model->readyKeys, std::vector<std::string>{"a"});
    EXPECT_TRUE(model->images().contains("a"));
    EXPECT_TRUE(model->imageDownloadsInProgress().empty());

    // Bytes that are no image: no imageReady, and the key may be asked for again.
    model->startImageDownload(server.url("/broken.png"), "b");
    // No imageReady will come to wait for, so the in-progress set is watched instead. The next
    // wait also asks for two hits, so an empty set alone cannot end it.
    ASSERT_TRUE(runUntil([&] { return model->imageDownloadsInProgress().empty(); }));
    model->startImageDownload(server.url("/broken.png"), "b");
    ASSERT_TRUE(runUntil([&] { return server.hits("/broken.png") == 2 && model->imageDownloadsInProgress().empty(); }));
    EXPECT_EQ(model->readyKeys.size(), 1u);

    // A failed load keeps its key blocked.
    model->startImageDownload(server.url("/cut.png"), "c");
    // The key stays in the set after this failure, so the end of the load shows only in the
    // connection going away. The hit count is tested first, so the wait cannot end before the
    // request has arrived.
    ASSERT_TRUE(runUntil([&] { return server.hits("/cut.png") == 1 && !model->iconDownloader()->imageConnection(); }));
    model->startImageDownload(server.url("/cut.png"), "c");
    // Leaves time for a wrongly repeated request to reach the server before the hits are compared.
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_EQ(server.hits("/cut.png"), 1);
    EXPECT_TRUE(model->imageDownloadsInProgress().contains("c"));
}

// The indicator is visible exactly while the count is above zero, so overlapping downloads share
// it and the last stop hides it.
TEST_F(RMModelTest, NetworkActivityCountsDownloads) {
    struct Step {
        bool start;
        int count;
        bool visible;
    };
    // Step 6 stops at zero and the count stays there. Step 7 then gives 1, not 0, so a surplus
    // stop is not held against the next start.
    const std::vector<Step> steps{{true, 1, true},   {true, 2, true},   {true, 3, true},  {false, 2, true},
                                  {false, 1, true},  {false, 0, false}, {false, 0, false}, {true, 1, true},
                                  {false, 0, false}};
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].start ? RMNetworkActivity::start() : RMNetworkActivity::stop();
        EXPECT_EQ(RMNetworkActivity::count(), steps[i].count) << "step " << i;
        EXPECT_EQ(ui::Application::shared().isNetworkActivityIndicatorVisible(), steps[i].visible) << "step " << i;
    }
}

TEST_F(RMModelTest, FailedLoadShowsOneAlertAndLogs) {
    // The capture has to exist before the load starts, or the error line would be missed.
    core::LogCapture log;
    auto model = std::make_shared<RecordingModel>();
    // A loopback address on a port where no server is expected makes the connection fail without
    // any outside network.
    model->setURLString("http://127.0.0.1:1/nothing");
    model->getData();
    // A failed load does not call dataReady, so the alert is the sign that it has ended.
    ASSERT_TRUE(runUntil([] { return RMAlertView::isUIAlertViewVisible(); }));
    // The text is matched literally, including the number in brackets, so any change to the logged
    // prefix has to be made here too.
    EXPECT_EQ(log.count("-[RMDataDownloader connection:didFailWithError:] [Line 119] DownloadError: "), 1u);
    EXPECT_TRUE(model->delivered.empty());
    EXPECT_EQ(RMNetworkActivity::count(), 0);
    auto alert = visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), localizedText("An error has occured"));
    EXPECT_EQ(alert->message(), localizedText("The server is not responding. Please try again later."));
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"OK"});
    EXPECT_EQ(alert->delegate(), model);
}

// The second call uses the same key with another node name. Without the name check it would
// overwrite "Apps" with "x".
TEST_F(RMModelTest, NodeCopiedOnlyWhenTheNameMatches) {
    core::Value::Dictionary object;
    RMModel::addToObject(object, "title", {{"nodeName", "title"}, {"nodeContent", "Apps"}});
    RMModel::addToObject(object, "title", {{"nodeName", "link"}, {"nodeContent", "x"}});
    EXPECT_EQ(object, (core::Value::Dictionary{{"title", "Apps"}}));
}

}  // namespace
