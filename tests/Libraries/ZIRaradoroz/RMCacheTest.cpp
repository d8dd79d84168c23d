/*
 * Exercises RMCache in its two modes, plain files and a database, chosen by useDatabase in the
 * "cache" plist. Each fixture installs a manual clock at kNow, writes the plist and then fetches
 * the shared cache, in that order, because the cache's mode and limits are checked against those
 * settings. File ages are set through modification dates, database ages by advancing the clock.
 * Results are checked both through the cache's own answers and through the files it leaves in the
 * documents directory.
 */
#include <gtest/gtest.h>

#include "ResourceBundle.h"
#include "ZIRaradoroz/helpers/RMCache.h"
#include "core/Clock.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "support/TestServer.h"

namespace {

// Seconds since 1970: 15 June 2025, 15:06:40 UTC, which is 11200 s after the Last-Modified time
// used in ServerTimeStamp.
constexpr double kNow = 1'750'000'000;

// Turns a path relative to the documents directory into an absolute one; the cache's files and
// picture folders are looked up there.
std::string documents(const std::string& relative) { return core::FileManager::documentsDirectory() + "/" + relative; }

core::Data bytes(std::string_view text) { return core::Data(text.begin(), text.end()); }

// Backdates a file relative to kNow, not to the manual clock's current time, so it suits tests
// that leave the clock where SetUp put it.
void age(const std::string& path, double seconds) {
    (void)core::FileManager::setModificationDate(path, core::Date(kNow - seconds));
}

// File mode: an entry named "feed" is the file cache/feed under the documents directory, and its
// modification date serves as its age.
class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = core::ManualClock::install(kNow);
        bundle.writePlist("cache", core::Value::Dictionary{{"useDatabase", false}});
        cache = RMCache::sharedRMCache();
        // A fatal assertion, since the next line and the tests dereference the pointer.
        ASSERT_TRUE(cache);
        ASSERT_FALSE(cache->usesDatabase());
    }
    std::shared_ptr<core::ManualClock> clock;
    ResourceBundle bundle;
    std::shared_ptr<RMCache> cache;
};

TEST_F(FileStoreTest, StoresReadsAndRefusesBadNames) {
    EXPECT_FALSE(cache->addToCacheWithData(bytes("x"), ""));
    EXPECT_FALSE(cache->hasDataWithString("feed"));
    EXPECT_TRUE(cache->addToCacheWithData(bytes("<feed/>"), "feed"));
    EXPECT_TRUE(cache->hasDataWithString("feed"));
    EXPECT_EQ(cache->getObjectNamed("feed"), bytes("<feed/>"));
    // Despite the name, the value is the time of writing in seconds since 1970, not the seconds
    // elapsed since then.
    EXPECT_EQ(cache->getFileAgeWithFileName("feed"), static_cast<std::int64_t>(kNow));

    // Names that would be a directory, reach into another one, hold a NUL or run past 255 bytes
    // are refused on both writing and reading. The explicit length 3 keeps the NUL inside "a\0b";
    // without it the string would end at "a". A name of exactly 255 bytes is still accepted below.
    for (const std::string& name : std::vector<std::string>{"..", ".", "a/b", std::string("a\0b", 3), std::string(256, 'x')}) {
        EXPECT_FALSE(cache->addToCacheWithData(bytes("x"), name)) << name;
        EXPECT_FALSE(cache->getObjectNamed(name)) << name;
    }
    EXPECT_FALSE(core::FileManager::fileExists(documents("x")));
    EXPECT_TRUE(cache->addToCacheWithData(bytes("x"), std::string(255, 'x')));

    core::LogCapture log;
    cache->deleteFromCacheWithObject("feed");
    EXPECT_FALSE(cache->hasDataWithString("feed"));
    EXPECT_TRUE(log.contains("] Deleted object named: feed"));
}

TEST_F(FileStoreTest, AgeIsStrictlyMoreThanTheSeconds) {
    cache->addToCacheWithData(bytes("x"), "feed");
    age(documents("cache/feed"), 10);
    // Exactly 10 s old with a limit of 10 is still fresh; 11 s is too old. An entry that does not
    // exist counts as too old, so a caller that tests only the age will fetch it.
    EXPECT_FALSE(cache->isTooOld(10, "feed"));
    age(documents("cache/feed"), 11);
    EXPECT_TRUE(cache->isTooOld(10, "feed"));
    EXPECT_TRUE(cache->isTooOld(10, "missing"));
}

// The server's Last-Modified time decides expiry: a file written before it is expired, a newer one
// is not.
TEST_F(FileStoreTest, ServerTimeStamp) {
    testsupport::TestServer server;
    testsupport::TestReply dated = testsupport::TestReply::text("");
    dated.headers = {{"Last-Modified", "Sun, 15 Jun 2025 12:00:00 GMT"}};
    server.route("/dated", dated);
    server.route("/undated", testsupport::TestReply::text(""));
    cache->addToCacheWithData(bytes("x"), "feed");

    cache->setTimestampURLString(server.url("/dated"));
    EXPECT_EQ(cache->getTimeInterval(), 1749988800);
    // The age is counted back from kNow: 1750000000 - (1750000000 - 1749988800 + 1) = 1749988799.
    age(documents("cache/feed"), kNow - 1749988800 + 1);  // one second before the server's copy
    EXPECT_TRUE(cache->isExpiredWithString("feed"));
    age(documents("cache/feed"), 0);
    EXPECT_FALSE(cache->isExpiredWithString("feed"));
    // The time is asked for with HEAD, so the server sends headers and no body.
    EXPECT_EQ(server.requests("/dated").back().method, "HEAD");

    // One reply lacks Last-Modified and the other address gives no reply. Both yield
    // kNoServerTime, and the file then counts as expired although its modification date is kNow.
    for (const std::string& url : std::vector<std::string>{server.url("/undated"), "http://127.0.0.1:1/"}) {
        cache->setTimestampURLString(url);
        EXPECT_EQ(cache->getTimeInterval(), RMCache::kNoServerTime) << url;
        EXPECT_TRUE(cache->isExpiredWithString("feed")) << url;
    }
}

// Database mode: record lists and pages are rows, while their pictures are files in a folder named
// after the list or the page number.
class DatabaseStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = core::ManualClock::install(kNow);
        // The small limits are what the pruning tests count against: lists and pictures expire
        // after 100 s, pages after 1000 s, and cleaning aims at 10 pages and 2 pictures per
        // folder.
        bundle.writePlist("cache", core::Value::Dictionary{{"useDatabase", true},
                                                           {"databaseName", "resources"},
                                                           {"maxAgeObjects", 100},
                                                           {"maxAgePages", 1000},
                                                           {"maximumPages", 10},
                                                           {"maximumImages", 2},
                                                           {"maxAgeImages", 100},
                                                           {"placeholderImageName", "placeholder"}});
        cache = RMCache::sharedRMCache();
        ASSERT_TRUE(cache);
        ASSERT_TRUE(cache->usesDatabase());
        // Four pixels wide, so it can be told from the one-pixel placeholder when read back.
        picture = gfx::Image::blank(4, 4);
    }
    std::shared_ptr<core::ManualClock> clock;
    ResourceBundle bundle;
    std::shared_ptr<RMCache> cache;
    std::shared_ptr<gfx::Image> picture;
};

TEST_F(DatabaseStoreTest, RecordListsRoundTripWithAQuoteInTheName) {
    const core::Value::Array list{core::Value::Dictionary{{"title", "Kari's"}, {"image", ""}}};
    // Holds both kinds of quote and a complete SQL statement. The list comes back under this name
    // only if the name is handled as a value and not as part of the SQL text.
    const std::string name = "O'Brien\"; DROP TABLE xmlobject; --";
    EXPECT_FALSE(cache->hasDataWithString(name));
    EXPECT_TRUE(cache->isTooOld(10, name));
    ASSERT_TRUE(cache->addToCacheWithArray(list, name));
    ASSERT_TRUE(cache->hasDataWithString(name));
    EXPECT_EQ(cache->getValue("object", name), core::Value(list));
    EXPECT_FALSE(cache->isTooOld(10, name));
    // The row was stored at kNow, so it is now 11 s old, one more than the limit of 10.
    clock->advance(11);
    EXPECT_TRUE(cache->isTooOld(10, name));

    cache->deleteObject(name);
    // The double negative passes only when isTooOld() is true. The row was 11 s old, well within
    // 1000, so this shows that a deleted row counts as too old.
    EXPECT_FALSE(RMCache::sharedRMCache()->isTooOld(1000, name) == false);
    // A query that matches no rows gives kNoResult, so this also shows the table is empty.
    EXPECT_EQ(cache->database()->queryWithSql("SELECT id FROM xmlobject"), RMDatabase::kNoResult);
}

// Follows pictures from a record's image address to a file and back. The file takes the last part
// of the address as its name, and the extension decides the encoding and whether the picture is
// read again.
TEST_F(DatabaseStoreTest, PictureRules) {
    struct Case {
        std::string image;
        std::string file;     // expected file in the folder, empty for none
        // Whether the stored bytes begin with ff d8, the start of a JPEG file.
        bool jpeg;
        // Whether getImages() returns the stored picture; if not, the placeholder takes its place.
        bool readBack;
    };
    // Only the .png file keeps its format; .jpg, .gif and .jpeg are written as JPEG. The .gif and
    // .jpeg files are written but not read back. The extension test is case-sensitive, so
    // Photo.JPG is not stored, and neither is a name of "..".
    const std::vector<Case> cases{
        {"https://x/img/photo.jpg", "photo.jpg", true, true},
        {"https://x/logo.png", "logo.png", false, true},
        {"https://x/anim.gif", "anim.gif", true, false},
        {"https://x/x.jpeg", "x.jpeg", true, false},
        {"https://x/Photo.JPG", "", false, false},
        {"https://x/..", "", false, false},
    };
    core::Value::Array records;
    RMCache::Images pictures;
    for (const auto& c : cases) {
        records.emplace_back(core::Value::Dictionary{{"image", c.image}});
        pictures.push_back(picture);
    }
    // Pictures belong to records by position, so both arrays must be filled in step.
    ASSERT_TRUE(cache->addToCacheWithArray(records, "offers", pictures));
    // The settings name the placeholder without an extension; the file in the bundle carries .png.
    bundle.writeFile("placeholder.png", [] {
        const auto png = *gfx::Image::blank(1, 1)->pngData();
        return std::string(png.begin(), png.end());
    }());
    ASSERT_TRUE(cache->hasDataWithString("offers"));
    const auto stored = cache->getValue("object", "offers");
    ASSERT_TRUE(stored);
    const auto images = cache->getImages("offers", *stored->asArray());
    // One image per record, with placeholders filling the gaps, so the result can be indexed like
    // the records.
    ASSERT_EQ(images.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const std::string path = documents("offers/" + c.file);
        if (c.file.empty()) {
            EXPECT_FALSE(core::FileManager::fileExists(documents("offers/Photo.JPG"))) << c.image;
        } else {
            const auto data = core::FileManager::read(path);
            ASSERT_TRUE(data) << c.image;
            EXPECT_EQ((*data)[0] == 0xff && (*data)[1] == 0xd8, c.jpeg) << c.image;
        }
        ASSERT_TRUE(images[i]) << c.image;
        // A width of 4 means the stored picture, 1 the placeholder.
        EXPECT_EQ(images[i]->pixelWidth(), c.readBack ? 4 : 1) << c.image;
    }
    // Four of the six records leave a file; the upper-case extension and ".." leave none.
    EXPECT_EQ(core::FileManager::contentsOfDirectory(documents("offers"))->size(), 4u);
    // addImage() refuses "..", as picture or folder name, a name without an extension, and
    // logo.png, which is already in the folder. A new name is accepted.
    EXPECT_FALSE(cache->addImage(picture, "..", "offers"));
    EXPECT_FALSE(cache->addImage(picture, "a.png", ".."));
    EXPECT_FALSE(cache->addImage(picture, "noextension", "offers"));
    EXPECT_FALSE(cache->addImage(picture, "logo.png", "offers"));
    EXPECT_TRUE(cache->addImage(picture, "new.png", "offers"));
}

// Rewriting a list brings its folder in line with the new records: a.png goes, b.png stays and
// c.png is added.
TEST_F(DatabaseStoreTest, RewriteDropsPicturesItDidNotWrite) {
    const core::Value::Array first{core::Value::Dictionary{{"image", "a.png"}}, core::Value::Dictionary{{"image", "b.png"}}};
    ASSERT_TRUE(cache->addToCacheWithArray(first, "list", {picture, picture}));
    ASSERT_TRUE(cache->hasDataWithString("list"));
    clock->advance(61);
    const core::Value::Array second{core::Value::Dictionary{{"image", "b.png"}}, core::Value::Dictionary{{"image", "c.png"}}};
    ASSERT_TRUE(cache->updateCacheWithArray(second, "list", {picture, picture}));
    EXPECT_EQ(*core::FileManager::contentsOfDirectory(documents("list")), (std::vector<std::string>{"b.png", "c.png"}));
    ASSERT_TRUE(cache->hasDataWithString("list"));
    // The memo keeps the row read first within a run.
    EXPECT_EQ(cache->getValue("object", "list")->asArray()->front().stringOr("image"), "a.png");
}

// Seventy pages are stored one second apart, each with a folder of its own, and then pruned by
// count and finally by age.
TEST_F(DatabaseStoreTest, PruningPagesByAgeAndCount) {
    for (int page = 1; page <= 70; ++page) {
        ASSERT_TRUE(cache->addToCacheWithHTML("<p>" + std::to_string(page) + "</p>", "page", page));
        (void)core::FileManager::createDirectory(documents(std::to_string(page)), true);
        clock->advance(1);
    }
    // Lists the pages that still have a row. The limit of 100000 s is far above the ages reached
    // here, so "too old" can only mean that the row is gone.
    auto remaining = [&] {
        std::vector<int> pages;
        for (int page = 1; page <= 70; ++page)
            if (!cache->isTooOld(100000, page)) pages.push_back(page);
        return pages;
    };
    // A type other than "html" leaves the pages alone.
    cache->cleanCacheWithType("xml");
    EXPECT_EQ(remaining().size(), 70u);
    // One pass does not get down to the limit of 10: of the 60 pages too many it removes 50, pages
    // 11 to 60, and leaves the ten oldest along with the ten newest.
    cache->cleanCacheWithType("html");
    std::vector<int> expected;
    for (int page = 1; page <= 10; ++page) expected.push_back(page);  // the 10 oldest
    for (int page = 61; page <= 70; ++page) expected.push_back(page);  // the 10 newest
    EXPECT_EQ(remaining(), expected);
    // A pruned page takes its folder with it; page 5 survived this pass and so did its folder.
    EXPECT_FALSE(core::FileManager::fileExists(documents("30")));
    EXPECT_TRUE(core::FileManager::fileExists(documents("5")));
    // The second pass removes the ten oldest that the first one left, so pages 61 to 70 remain.
    cache->cleanCacheWithType("html");
    EXPECT_EQ(remaining().size(), 10u);
    EXPECT_EQ(remaining().front(), 61);

    // Page 70 was stored at kNow + 69 and the clock now stands at kNow + 1070. Even the newest
    // page is 1001 s old, just past the limit of 1000.
    clock->advance(1000);
    cache->cleanCacheWithType("html");
    EXPECT_TRUE(remaining().empty());
}

TEST_F(DatabaseStoreTest, PruningRecordListsByAge) {
    ASSERT_TRUE(cache->addToCacheWithArray({core::Value::Dictionary{{"image", "a.png"}}}, "old", {picture}));
    // Puts "old" 150 s back, past the limit of 100, while "young" is stored at the new time. Both
    // use a.png, but in separate folders, so deleting one list's pictures leaves the other's
    // alone.
    clock->advance(150);
    ASSERT_TRUE(cache->addToCacheWithArray({core::Value::Dictionary{{"image", "a.png"}}}, "young", {picture}));
    cache->cleanCacheWithType("xmlobject");
    EXPECT_TRUE(cache->isTooOld(100000, "old"));
    EXPECT_FALSE(cache->isTooOld(100000, "young"));
    EXPECT_FALSE(core::FileManager::fileExists(documents("old")));
    EXPECT_TRUE(core::FileManager::fileExists(documents("young/a.png")));
}

TEST_F(DatabaseStoreTest, TrimmingAPictureFolder) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
        ASSERT_TRUE(cache->addImage(picture, name, "folder"));
        clock->advance(60);
    }
    // a is 240 s old (past the age limit of 100), b 180, c 120, d 60.
    cache->cleanImages("folder");
    // The count limit of 2 would allow c as well, but at 120 s it is past the age limit.
    EXPECT_EQ(*core::FileManager::contentsOfDirectory(documents("folder")), (std::vector<std::string>{"d.png"}));
    cache->addImage(picture, "e.png", "folder");
    // With 1 as the second argument only the newest picture stays: d is dropped at 60 s, though
    // its age alone would have let it remain.
    cache->cleanImages("folder", 1);
    EXPECT_EQ(*core::FileManager::contentsOfDirectory(documents("folder")), (std::vector<std::string>{"e.png"}));
}

// Pictures and style sheets of a page are downloaded into a folder named after the page number,
// and the page is rewritten to point there. Scripts on plain http keep their address and are not
// fetched.
TEST_F(DatabaseStoreTest, PageResourcesAreLocalisedButPlainHttpScriptsStayRemote) {
    testsupport::TestServer server;
    server.route("/images/a.png", testsupport::TestReply::text("PNG"));
    // The parentheses have a meaning in regular expressions, so this address is replaced correctly
    // only if it is taken literally.
    server.route("/p(1).png", testsupport::TestReply::text("PNG2"));
    server.route("/style.css", testsupport::TestReply::text("css"));
    server.route("/app.js", testsupport::TestReply::text("alert(1)"));
    server.route("/gone.png", testsupport::TestReply::text("", 404));
    // The settings are written again because the server's address is known only now, and the cache
    // is fetched anew to use them. Relative addresses in the page are resolved against pagesURL.
    bundle.writePlist("cache", core::Value::Dictionary{{"useDatabase", true},
                                                       {"databaseName", "resources"},
                                                       {"pagesURL", server.url("/")}});
    cache = RMCache::sharedRMCache();
    const std::string script = server.url("/app.js");
    const std::string page = "<img src=\"images/a.png\"><img src=\"images/a.png\" alt=\"again\">\n"
                             "<link rel=\"stylesheet\" href=\"style.css\"><img src=\"" + server.url("/p(1).png") +
                             "\">\n<script src=\"" + script + "\"></script><img src=\"gone.png\">";
    const std::string local = cache->findImagesScriptsAndCssFilesInHTML(page, 7);
    // gone.png answers 404, so its reference stays as it was and no file is written.
    EXPECT_EQ(local, "<img src=\"7/a.png\"><img src=\"7/a.png\" alt=\"again\">\n"
                     "<link rel=\"stylesheet\" href=\"7/style.css\"><img src=\"7/p(1).png\">\n"
                     "<script src=\"" + script + "\"></script><img src=\"gone.png\">");
    // The picture occurs twice in the page but is downloaded once, and both references are
    // rewritten.
    EXPECT_EQ(server.hits("/images/a.png"), 1);
    EXPECT_EQ(server.hits("/app.js"), 0);
    EXPECT_EQ(core::FileManager::read(documents("7/a.png")).take(), bytes("PNG"));
    EXPECT_FALSE(core::FileManager::fileExists(documents("7/app.js")));
    EXPECT_FALSE(core::FileManager::fileExists(documents("7/gone.png")));

    // Converting the same page again finds a.png in the folder and does not ask the server for it.
    cache->findImagesScriptsAndCssFilesInHTML(page, 7);
    EXPECT_EQ(server.hits("/images/a.png"), 1);
}

// A query returns an id under which results() holds its rows, or kNoResult when there are no rows
// or the SQL fails.
TEST_F(DatabaseStoreTest, DatabaseQueries) {
    auto db = cache->database();
    EXPECT_EQ(db->queryWithSql("SELECT * FROM xmlobject WHERE name='none'"), RMDatabase::kNoResult);
    // An empty list still gets a row, so it can be told from a list that was never stored.
    cache->addToCacheWithArray({}, "one");
    cache->addToCacheWithArray({}, "two");
    const std::string id = db->queryWithSql("SELECT name, secondsSinceEpoch FROM xmlobject ORDER BY id");
    ASSERT_NE(id, RMDatabase::kNoResult);
    const auto& rows = db->results().at(id);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].at("name"), core::Value("two"));
    EXPECT_EQ(rows[1].at("secondsSinceEpoch"), core::Value(static_cast<long long>(kNow)));

    core::LogCapture log;
    // Malformed SQL gives the same result as an empty match; the log is what tells them apart.
    EXPECT_EQ(db->queryWithSql("SELECT nonsense FROM"), RMDatabase::kNoResult);
    EXPECT_TRUE(log.contains("query failed: SELECT nonsense FROM. Error: ´"));
    // The form that takes a list of values reports failure through its return value, here for a
    // table that does not exist.
    EXPECT_FALSE(db->queryWithSql("INSERT INTO missing VALUES (1)", {}));
}

// A database file in the bundle, seeded.db, is copied to the documents directory under the bare
// database name, and the cache works on that copy. No fixture is used, because the bundle must
// hold the file before the cache is fetched.
TEST(RMCacheResourceTest, WorkingCopyComesFromTheResourceDatabase) {
    ResourceBundle bundle;
    bundle.writeFile("seeded.db", "not a database");
    bundle.writePlist("cache", core::Value::Dictionary{{"useDatabase", true}, {"databaseName", "seeded"}});
    core::LogCapture log;
    auto cache = RMCache::sharedRMCache();
    EXPECT_EQ(core::FileManager::read(documents("seeded")).take(), bytes("not a database"));
    EXPECT_TRUE(log.contains("] dbPath: "));
    // A working copy that is no database finds nothing and stores nothing.
    ASSERT_TRUE(cache);
    EXPECT_FALSE(cache->addToCacheWithArray({}, "list"));
    EXPECT_FALSE(cache->hasDataWithString("list"));
    EXPECT_TRUE(log.contains("query failed: "));
}

}  // namespace
