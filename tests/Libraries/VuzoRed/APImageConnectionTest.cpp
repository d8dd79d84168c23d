/*
 * Tests the shared image loader against a local HTTP server and real cache files in the documents
 * directory. A request puts a load on the operation queue, the load takes its bytes from the cache
 * file or the server, and the delegates are told through the main loop, so a test sees reports
 * once it calls drain(). Requests for the same URL join a waiting load, and a delegate leaves it
 * by resigning. The loader outlives the tests, so its queue must be empty when one ends.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Recorders.h"
#include "VuzoRed/APImageConnection.h"
#include "core/Date.h"
#include "core/Digest.h"
#include "core/FileManager.h"
#include "core/RunLoop.h"
#include "gfx/Image.h"
#include "support/TestServer.h"

using testsupport::TestReply;
using testsupport::TestServer;

namespace {

// Encodes anew on each call. Tests compare a cache file with the bytes of a second call, which
// relies on equal sizes giving equal bytes.
std::string pngBytes(int width, int height) {
    auto png = gfx::Image::blank(width, height)->pngData();
    return std::string(png->begin(), png->end());
}

TestReply imageReply(std::string bytes, int status = 200) {
    TestReply reply = TestReply::text(std::move(bytes), status);
    reply.contentType = "image/png";
    return reply;
}

// Shared ownership of itself lets a callback hand its own shared pointer back to the loader, as
// resigning requires.
class RecordingImageDelegate : public APImageOperationDelegate, public std::enable_shared_from_this<RecordingImageDelegate> {
public:
    explicit RecordingImageDelegate(bool takesFailures = true) : takesFailures_(takesFailures) {}

    void imageDidLoad(const std::shared_ptr<gfx::Image>& image, const std::string& url) override {
        // The lists below have no lock, which is fine as long as reports arrive on the main
        // thread, where the tests read them.
        EXPECT_TRUE(core::RunLoop::main().isCurrentThread());
        loaded.push_back(url);
        lastImage = image;
        // Runs after the load is recorded, so the call counts even if the hook resigns or asks for
        // another image.
        if (onLoad) onLoad(*this);
    }
    void imageDidFailLoadForURL(const std::string& url) override { failed.push_back(url); }
    // Stands for an optional delegate method: the loader has to ask before reporting a failure. A
    // report made in spite of false would still be recorded and so be noticed.
    bool implementsImageDidFailLoadForURL() const override { return takesFailures_; }

    std::vector<std::string> loaded;
    std::vector<std::string> failed;
    std::shared_ptr<gfx::Image> lastImage;
    std::function<void(RecordingImageDelegate&)> onLoad;

private:
    bool takesFailures_;
};

// Keeps the loader's one queue busy until released.
class QueueBlocker {
public:
    explicit QueueBlocker(core::OperationQueue& queue) {
        // The block uses this object from the queue's thread, so a test must drain the queue
        // before the blocker goes out of scope.
        queue.addOperationWithBlock([this] {
            std::unique_lock lock(mutex_);
            // The condition is tested before waiting, so a release that comes before the block
            // starts is not lost, and a spurious wakeup goes back to waiting.
            released_.wait(lock, [this] { return open_; });
        });
    }
    void release() {
        {
            // The flag changes under the lock, so the change cannot slip in between the waiter's
            // test and its sleep. The lock is dropped before the notification, so the woken thread
            // can take it at once.
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }
    ~QueueBlocker() { release(); }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
};

class APImageConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A new server for each test starts the hit counts afresh.
        server_ = std::make_unique<TestServer>();
        server_->route("/logo.png", imageReply(pngBytes(4, 3)));
        server_->route("/page.html", TestReply::text("<html>not an image</html>"));
        vuzoredtest::waitUntilServing(*server_);
    }
    // Loads still under way finish while the server exists, and the next test finds the shared
    // queue empty.
    void TearDown() override { drain(); }

    // Runs the main loop until the loader's queue is empty.
    void drain() {
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return loader_->loadImagesOperationQueue()->operationCount() == 0; }, 15));
        // An empty queue does not prove that the reports have been delivered; those still waiting
        // on the main loop run here.
        core::RunLoop::main().runUntilIdle();
    }
    std::string url(const std::string& path) const { return server_->url(path); }

    std::unique_ptr<TestServer> server_;
    std::shared_ptr<APImageConnection> loader_ = APImageConnection::sharedInstance();
};

}  // namespace

TEST_F(APImageConnectionTest, CacheFileIsNamedByTheUpperCaseMD5OfTheURL) {
    // The space goes into the digest as it stands, without percent encoding.
    std::string address = "http://127.0.0.1/a b.png";
    auto path = APImageConnection::imagePathForURL(address);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, core::FileManager::documentsDirectory() + "/image-" + core::md5Hex(address, core::HexCase::Upper));
    // "abc" has a well-known MD5 digest, so this check does not depend on the md5Hex() used above.
    EXPECT_EQ(APImageConnection::imagePathForURL("abc"),
              core::FileManager::documentsDirectory() + "/image-900150983CD24FB0D6963F7D28E17F72");
    EXPECT_FALSE(APImageConnection::imagePathForURL(""));
}

TEST_F(APImageConnectionTest, TwoDelegatesOfOneURLShareOneDownload) {
    auto first = std::make_shared<RecordingImageDelegate>();
    auto second = std::make_shared<RecordingImageDelegate>();
    // The main loop does not run between the three requests, so no delegate can have been told yet
    // and the later requests can join the first load.
    loader_->getImageForURL(url("/logo.png"), first);
    loader_->getImageForURL(url("/logo.png"), second);
    loader_->getImageForURL(url("/logo.png"), second);  // no duplicate
    drain();
    EXPECT_EQ(server_->hits("/logo.png"), 1);
    EXPECT_EQ(first->loaded, std::vector<std::string>{url("/logo.png")});
    EXPECT_EQ(second->loaded, std::vector<std::string>{url("/logo.png")});
    ASSERT_TRUE(first->lastImage);
    EXPECT_EQ(first->lastImage->pixelWidth(), 4);
    EXPECT_EQ(core::FileManager::read(*APImageConnection::imagePathForURL(url("/logo.png"))).take(),
              vuzoredtest::bytes(pngBytes(4, 3)));
    EXPECT_EQ(core::FileManager::contentsOfDirectory(core::FileManager::documentsDirectory())->size(), 1u)
        << "no temporary file is left beside the image";
}

TEST_F(APImageConnectionTest, CachedImageLoadsWithTheServerStopped) {
    auto viewer = std::make_shared<RecordingImageDelegate>();
    // Taken while the server exists, because url() goes through server_, which is null after the
    // reset.
    std::string address = url("/logo.png");
    loader_->getImageForURL(address, viewer);
    drain();
    ASSERT_EQ(viewer->loaded.size(), 1u);

    server_.reset();
    auto later = std::make_shared<RecordingImageDelegate>();
    loader_->getImageForURL(address, later);
    drain();
    EXPECT_EQ(later->loaded, std::vector<std::string>{address});
    EXPECT_TRUE(later->failed.empty());
}

TEST_F(APImageConnectionTest, BrokenCacheFileIsLoadedAgainAndReplaced) {
    std::string address = url("/logo.png");
    // A cache file that does not decode must count neither as a hit nor as a failure: the image is
    // fetched once and the file overwritten.
    ASSERT_TRUE(core::FileManager::write(*APImageConnection::imagePathForURL(address), std::string("half a png"), false));
    auto viewer = std::make_shared<RecordingImageDelegate>();
    loader_->getImageForURL(address, viewer);
    drain();
    EXPECT_EQ(viewer->loaded.size(), 1u);
    EXPECT_EQ(server_->hits("/logo.png"), 1);
    EXPECT_EQ(core::FileManager::read(*APImageConnection::imagePathForURL(address)).take(), vuzoredtest::bytes(pngBytes(4, 3)));
}

TEST_F(APImageConnectionTest, FailuresReachOnlyDelegatesThatTakeThem) {
    // The body is a valid image, so the status 404 alone has to fail the load. The other path is
    // the reverse: status 200 with a body that is no image.
    server_->route("/missing.png", imageReply(pngBytes(2, 2), 404));
    for (const char* path : {"/page.html", "/missing.png"}) {
        SCOPED_TRACE(path);
        auto listening = std::make_shared<RecordingImageDelegate>(true);
        auto silent = std::make_shared<RecordingImageDelegate>(false);
        loader_->getImageForURL(url(path), listening);
        loader_->getImageForURL(url(path), silent);
        drain();
        EXPECT_EQ(listening->failed, std::vector<std::string>{url(path)});
        EXPECT_TRUE(listening->loaded.empty());
        EXPECT_TRUE(silent->failed.empty());
        EXPECT_TRUE(silent->loaded.empty());
        EXPECT_FALSE(core::FileManager::fileExists(*APImageConnection::imagePathForURL(url(path))))
            << "nothing is cached for a failed load";
    }
}

TEST_F(APImageConnectionTest, ResignedDelegateIsNotToldAndItsLoneLoadIsCancelled) {
    // Holds the queue so that the loads are still waiting when the delegates resign; otherwise a
    // fast load could report first.
    QueueBlocker blocker(*loader_->loadImagesOperationQueue());
    auto leaving = std::make_shared<RecordingImageDelegate>();
    auto staying = std::make_shared<RecordingImageDelegate>();
    auto alone = std::make_shared<RecordingImageDelegate>();
    loader_->getImageForURL(url("/logo.png"), leaving);
    loader_->getImageForURL(url("/logo.png"), staying);
    loader_->getImageForURL(url("/page.html"), alone);
    // This load goes on because another delegate still waits for it. The next call takes away the
    // last delegate of its load, which cancels it.
    loader_->resignDelegate(leaving);
    loader_->resignDelegate(alone);

    // The cancelled load is not joined: a new request loads anew.
    auto returning = std::make_shared<RecordingImageDelegate>();
    loader_->getImageForURL(url("/page.html"), returning);
    blocker.release();
    drain();
    // The request made after the cancelling brings the one failure and the one hit for the page;
    // the delegate that resigned hears nothing.
    EXPECT_TRUE(leaving->loaded.empty());
    EXPECT_EQ(staying->loaded.size(), 1u);
    EXPECT_TRUE(alone->failed.empty());
    EXPECT_EQ(returning->failed.size(), 1u);
    EXPECT_EQ(server_->hits("/page.html"), 1) << "the cancelled load fetched nothing";
}

TEST_F(APImageConnectionTest, DelegateResigningInsideItsCallbackLeavesTheOthers) {
    std::vector<std::shared_ptr<RecordingImageDelegate>> viewers;
    for (int i = 0; i < 3; ++i) viewers.push_back(std::make_shared<RecordingImageDelegate>());
    // The first delegate removes itself while the loader is still telling the others, which must
    // neither skip nor repeat one of them.
    viewers[0]->onLoad = [&](RecordingImageDelegate& self) { loader_->resignDelegate(self.shared_from_this()); };
    for (auto& viewer : viewers) loader_->getImageForURL(url("/logo.png"), viewer);
    drain();
    for (auto& viewer : viewers) EXPECT_EQ(viewer->loaded.size(), 1u);
}

TEST_F(APImageConnectionTest, RequestDuringAReportGetsItsImage) {
    // While the first report runs, its load is still on the queue; a request then must not
    // join a load that has already told its delegates.
    auto late = std::make_shared<RecordingImageDelegate>();
    auto first = std::make_shared<RecordingImageDelegate>();
    // Asks for the same URL from inside the report, the moment when joining the current load would
    // leave the new delegate without an answer.
    first->onLoad = [&](RecordingImageDelegate&) { loader_->getImageForURL(url("/logo.png"), late); };
    loader_->getImageForURL(url("/logo.png"), first);
    drain();
    EXPECT_EQ(first->loaded.size(), 1u);
    EXPECT_EQ(late->loaded.size(), 1u);
    EXPECT_EQ(server_->hits("/logo.png"), 1) << "the second load reads the cache file";
}

TEST_F(APImageConnectionTest, EmptyURLDoesNothing) {
    auto viewer = std::make_shared<RecordingImageDelegate>();
    loader_->getImageForURL("", viewer);
    loader_->resignDelegate(nullptr);
    // Checked without running the main loop, so the empty URL was turned away before anything was
    // queued.
    EXPECT_EQ(loader_->loadImagesOperationQueue()->operationCount(), 0u);
}

TEST_F(APImageConnectionTest, ClearsOldImageFilesOnly) {
    std::string documents = core::FileManager::documentsDirectory();
    auto age = [&](const std::string& name, double seconds) {
        ASSERT_TRUE(core::FileManager::write(documents + "/" + name, std::string("x"), false));
        // The negated interval puts the file's date in the past, so no test has to wait for a file
        // to age.
        ASSERT_TRUE(core::FileManager::setModificationDate(documents + "/" + name,
                                                           core::Date::now().addingTimeInterval(-seconds)));
    };
    age("image-OLD", 7200);
    age("image-NEW", 60);
    age("rates.xml", 7200);
    // With a limit of 3600 seconds, the image file aged 7200 goes and the one aged 60 stays.
    // rates.xml is just as old as the first but lacks the image- prefix, so it stays too.
    APImageConnection::clearItemsInCacheOlderThan(3600);
    EXPECT_EQ(core::FileManager::contentsOfDirectory(documents).take(), (std::vector<std::string>{"image-NEW", "rates.xml"}));

    APImageConnection::clearCacheForURL("http://x/y");  // no file: nothing happens
    std::string address = "http://127.0.0.1/y.png";
    ASSERT_TRUE(core::FileManager::write(*APImageConnection::imagePathForURL(address), std::string("x"), false));
    APImageConnection::clearCacheForURL(address);
    EXPECT_FALSE(core::FileManager::fileExists(*APImageConnection::imagePathForURL(address)));
}
