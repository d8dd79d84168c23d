/*
 * Drives the map's place list from a local test server through download, stored file and parser to
 * the delegate. The feed tests give the server a reply, run updateAnnotations() on a background
 * thread and turn the main loop until the delegate hears of it, then compare the list with the
 * file in the documents folder. The filter tests need no server: they set filters on a model
 * directly and read the filtered list. Callbacks arrive on the main thread, so a test that does
 * not run the main loop sees no change.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "currency-and-locations/Branch.h"
#include "currency-and-locations/MapAnnotationParser.h"
#include "currency-and-locations/MapAnnotationModel.h"
#include "currency-and-locations/ServiceLocation.h"
#include "core/FileManager.h"
#include "core/RunLoop.h"
#include "core/Thread.h"
#include "core/UserDefaults.h"
#include "support/ResetServer.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"

namespace {

using testsupport::TestReply;
using testsupport::TestServer;

// Gives the raw bytes, so a Latin-1 feed is served and compared unchanged. A file that can't be
// read fails the test and gives an empty text.
std::string fixture(const std::string& name) {
    auto bytes = core::FileManager::read(testsupport::fixturePath("locations/" + name));
    EXPECT_TRUE(bytes);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::string documentsPath(const std::string& name) { return core::FileManager::documentsDirectory() + "/" + name; }

std::string stored(const std::string& name) {
    auto bytes = core::FileManager::read(documentsPath(name));
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

TestReply feed(const std::string& body, const std::string& etag = "", const std::string& lastModified = "") {
    TestReply reply = TestReply::text(body);
    reply.etag = etag;
    reply.lastModified = lastModified;
    return reply;
}

// Plain integers are enough for the counts, because callbacks are required to come on the main
// thread, where the tests read them too.
class RecordingDelegate : public MapAnnotationDelegate {
public:
    void didUpdateAnnotations() override {
        EXPECT_TRUE(core::isMainThread());
        ++updates;
    }
    void didStartUpdatingAnnotations() override {
        EXPECT_TRUE(core::isMainThread());
        ++starts;
    }
    int updates = 0;
    int starts = 0;
};

// Runs a refresh on a background thread, as the map screen does, and waits for its end.
void refresh(const std::shared_ptr<MapAnnotationModel>& model, RecordingDelegate& delegate) {
    // Read before the thread starts, so that even a very quick refresh raises the count above it.
    // The delegate passed in must be the one set on the model, or the wait runs its full 30
    // seconds. A failed wait ends only this helper; the test goes on to its own checks.
    const int before = delegate.updates;
    core::Thread::detach("MapAnnotationRefresh", [model] { model->updateAnnotations(); });
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return delegate.updates > before; }, 30));
}

// A place without a name becomes "?", so the result keeps one entry for each place.
std::vector<std::string> names(const MapAnnotationModel::Locations& places) {
    std::vector<std::string> result;
    for (const auto& place : places) result.emplace_back(place->name().value_or("?"));
    return result;
}

class MapAnnotationModelFeeds : public ::testing::Test {
protected:
    void SetUp() override {
        delegate = std::make_shared<RecordingDelegate>();
        model = std::make_shared<MapAnnotationModel>();
        model->setDelegate(delegate);
        // The first three filters are branches, ATMs and banking in shops; by default only the
        // first is on.
        for (auto* filter : {&model->filters()[0], &model->filters()[1], &model->filters()[2]}) (*filter)->setSelected(true);
    }

    void addSource(const std::string& path, const std::string& file) {
        model->appendAnnotationSourceURL(*core::URL::parse(server.url(path)), file);
    }

    // Declared first and so destroyed last, after the fixture has let go of the model that asks it
    // for feeds.
    TestServer server;
    std::shared_ptr<RecordingDelegate> delegate;
    std::shared_ptr<MapAnnotationModel> model;
};

TEST_F(MapAnnotationModelFeeds, NotModifiedKeepsTheFileAndItsPlaces) {
    // One feed has just an entity tag and the other just a modification date, so each validator is
    // tested without help from the other.
    server.route("/branch.csv", feed(fixture("branches-utf8.csv"), "\"v1\""));
    server.route("/lv.xml", feed(fixture("offices.xml"), "", "Mon, 01 Jul 2024 10:00:00 GMT"));
    addSource("/branch.csv", "BranchesNorway.csv");
    addSource("/lv.xml", "OfficesLatvia.xml");

    refresh(model, *delegate);
    const auto first = names(model->annotations());
    // Four places from the branch feed and five from the offices feed; later tests load each feed
    // alone and find the same numbers.
    ASSERT_EQ(first.size(), 9u);
    EXPECT_EQ(first[0], "Tuv Oslo sentrum");
    EXPECT_EQ(stored("BranchesNorway.csv"), fixture("branches-utf8.csv"));
    // Nothing was stored before this refresh, so there was nothing to validate.
    EXPECT_FALSE(server.lastRequest("/branch.csv").hasHeader("If-None-Match"));

    // A fresh model, as after a restart: the validators come from the last good reply.
    model = std::make_shared<MapAnnotationModel>();
    model->setDelegate(delegate);
    addSource("/branch.csv", "BranchesNorway.csv");
    addSource("/lv.xml", "OfficesLatvia.xml");
    refresh(model, *delegate);
    EXPECT_EQ(server.lastRequest("/branch.csv").header("If-None-Match"), "\"v1\"");
    EXPECT_EQ(server.lastRequest("/lv.xml").header("If-Modified-Since"), "Mon, 01 Jul 2024 10:00:00 GMT");
    EXPECT_EQ(stored("BranchesNorway.csv"), fixture("branches-utf8.csv"));
    // Only the default filter is on in this model, yet all nine places are there: annotations() is
    // the unfiltered list.
    EXPECT_EQ(names(model->annotations()), first);
    // One start for each model, as both report to the same delegate.
    EXPECT_EQ(delegate->starts, 2);
}

TEST_F(MapAnnotationModelFeeds, FailedRepliesKeepTheLastGoodFile) {
    addSource("/atm.csv", "ATMNorway.csv");
    server.route("/atm.csv", feed(fixture("atm-latin1.csv")));
    refresh(model, *delegate);
    ASSERT_EQ(model->annotations().size(), 2u);

    // Holds the branches and not the ATMs stored above, so a part of it that got through would
    // show in the file comparison.
    TestReply cutOff = feed(fixture("branches-utf8.csv"));
    cutOff.delivery = TestReply::Delivery::CutOff;
    struct Case {
        const char* name;
        TestReply reply;
    };
    const std::vector<Case> cases = {
        {"server error", TestReply::text("<html>down</html>", 500)},
        {"not found", TestReply::text("", 404)},
        {"truncated body", cutOff},
        {"empty body", TestReply::text("")},
    };
    // The good file is downloaded once, before the loop, and has to survive all four replies in
    // turn. An empty body counts as a failure here, unlike the feed further down that has a header
    // and no rows.
    for (const auto& c : cases) {
        server.route("/atm.csv", c.reply);
        refresh(model, *delegate);
        EXPECT_EQ(stored("ATMNorway.csv"), fixture("atm-latin1.csv")) << c.name;
        EXPECT_EQ(model->annotations().size(), 2u) << c.name;
    }

    // A feed that now lists no places replaces the file.
    server.route("/atm.csv", feed(fixture("header-only.csv")));
    refresh(model, *delegate);
    EXPECT_EQ(stored("ATMNorway.csv"), fixture("header-only.csv"));
    EXPECT_TRUE(model->annotations().empty());
}

TEST_F(MapAnnotationModelFeeds, MalformedFeatureCollectionKeepsTheLastGoodFile) {
    addSource("/lv.xml", "OfficesLatvia.xml");
    server.route("/lv.xml", feed(fixture("offices.xml")));
    refresh(model, *delegate);
    ASSERT_EQ(model->annotations().size(), 5u);
    // Arrives whole, unlike the cut-off reply above, but both elements are left open. Only a look
    // at the content can tell that it must not replace the stored file.
    server.route("/lv.xml", feed("<FC><BANKKONTOR>"));
    refresh(model, *delegate);
    EXPECT_EQ(stored("OfficesLatvia.xml"), fixture("offices.xml"));
    EXPECT_EQ(model->annotations().size(), 5u);
}

TEST_F(MapAnnotationModelFeeds, NoValidatorsWithoutTheStoredFile) {
    addSource("/branch.csv", "BranchesNorway.csv");
    server.route("/branch.csv", feed(fixture("branches-utf8.csv"), "\"v1\""));
    refresh(model, *delegate);
    // The server's tag is still known from the first refresh. If it were sent now, a "not
    // modified" answer would have no body and there would be no file to read the places from, so
    // the request has to be unconditional.
    ASSERT_TRUE(core::FileManager::remove(documentsPath("BranchesNorway.csv")));
    refresh(model, *delegate);
    EXPECT_FALSE(server.lastRequest("/branch.csv").hasHeader("If-None-Match"));
    EXPECT_EQ(model->annotations().size(), 4u);
}

TEST_F(MapAnnotationModelFeeds, OfflineFirstRunShowsNothingLaterRunsShowTheLastDownload) {
    // Made just to obtain a port number and destroyed before the refresh, which leaves a
    // well-formed address where no feed is served.
    auto gone = std::make_unique<testsupport::ResetServer>();
    const std::string url = "http://127.0.0.1:" + std::to_string(gone->port()) + "/branch.csv";
    gone.reset();
    model->appendAnnotationSourceURL(*core::URL::parse(url), "BranchesNorway.csv");
    // The server has no route for this path, so neither source gives a place.
    addSource("/nowhere.txt", "Other.txt");
    refresh(model, *delegate);
    EXPECT_TRUE(model->annotations().empty());
    EXPECT_FALSE(core::FileManager::fileExists(documentsPath("BranchesNorway.csv")));

    // Takes the place of an earlier download. The address is still dead, so the four places can
    // come only from this file.
    ASSERT_TRUE(core::FileManager::write(documentsPath("BranchesNorway.csv"), fixture("branches-utf8.csv"), true));
    refresh(model, *delegate);
    EXPECT_EQ(model->annotations().size(), 4u);
}

TEST_F(MapAnnotationModelFeeds, ListIsReplacedOnlyOnTheMainThread) {
    addSource("/branch.csv", "BranchesNorway.csv");
    server.route("/branch.csv", feed(fixture("branches-utf8.csv")));
    refresh(model, *delegate);
    ASSERT_EQ(model->annotations().size(), 4u);

    // Five pieces 40 ms apart stretch the download to roughly 160 to 200 ms, which leaves time to
    // see the list between being emptied and being filled.
    TestReply slow = feed(fixture("branches-utf8.csv"));
    slow.delivery = TestReply::Delivery::Trickle;
    slow.pieces = 5;
    slow.pieceIntervalMs = 40;
    server.route("/branch.csv", slow);
    const int before = delegate->updates;
    // The thread gets its own shared pointer; model is a member of the fixture, so a plain capture
    // would reach it through the fixture object instead.
    core::Thread::detach("MapAnnotationRefresh", [model = model] { model->updateAnnotations(); });
    // Until the main loop runs, the old list stays; then the refresh empties it.
    EXPECT_EQ(model->annotations().size(), 4u);
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return delegate->starts == 2; }, 10));
    // The start callback alone does not show that the list has been emptied, so whatever is queued
    // with it runs first.
    core::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(model->annotations().empty());
    // A filter change now filters the empty list.
    model->filters()[0]->setSelected(false);
    // Saving while the download is under way must not bring the old places back from an earlier
    // filtering.
    model->saveFilterSettings();
    EXPECT_TRUE(model->filteredAnnotations().empty());
    // Both the filter change and the refresh can raise the count, so it does not prove that the
    // new list is in. The next wait asks for the list itself, and the size check after it catches
    // a timeout.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return delegate->updates >= before + 2; }, 30));
    core::RunLoop::main().runUntil([&] { return !model->annotations().empty(); }, 30);
    EXPECT_EQ(model->annotations().size(), 4u);
}

TEST_F(MapAnnotationModelFeeds, RefreshOutlivesItsDelegateAndModel) {
    addSource("/branch.csv", "BranchesNorway.csv");
    server.route("/branch.csv", feed(fixture("branches-utf8.csv")));
    std::atomic<bool> done{false};
    // This copy keeps the model alive once the fixture drops its own. The end is told by a flag,
    // since the delegate is given up as well and its count can't be watched.
    core::Thread::detach("MapAnnotationRefresh", [model = model, &done] {
        model->updateAnnotations();
        done = true;
    });
    delegate.reset();
    model.reset();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return done.load(); }, 30));
    // Runs what the refresh left on the main loop, now that the fixture holds neither model nor
    // delegate.
    core::RunLoop::main().runUntilIdle();
}

class MapAnnotationModelFilters : public ::testing::Test {};

TEST_F(MapAnnotationModelFilters, DefaultsAndSavedStates) {
    auto model = std::make_shared<MapAnnotationModel>();
    const std::vector<std::string> keys = {"AnnotationFilterBranch", "AnnotationFilterAtm", "AnnotationFilterInStore",
                                           "AnnotationFilterProperty", "AnnotationFilterInsurance"};
    const std::vector<std::string> names = {"Branches", "ATMs", "Banking in shops", "Estate agents", "Insurance offices"};
    ASSERT_EQ(model->filters().size(), 5u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(model->filters()[i]->key(), keys[i]);
        EXPECT_EQ(model->filters()[i]->name(), names[i]);
        // Just the first filter, branches, is on by default.
        EXPECT_EQ(model->filters()[i]->selected(), i == 0);
    }

    // Both values are the opposite of their defaults, so a new model that ignored the saved
    // settings would fail the checks below.
    model->filters()[0]->setSelected(false);
    model->filters()[1]->setSelected(true);
    model->saveFilterSettings();
    auto restarted = std::make_shared<MapAnnotationModel>();
    EXPECT_FALSE(restarted->filters()[0]->selected());
    EXPECT_TRUE(restarted->filters()[1]->selected());

    // A saved dictionary from before a kind existed leaves that filter at its default.
    core::UserDefaults::standard()->setDictionary({{"AnnotationFilterAtm", true}}, "filter_settings");
    // Branches were saved as off above, but the dictionary just written has no entry for them, so
    // they return to their default, on. ATMs are on because of the entry, and insurance offices
    // stay off by default.
    auto older = std::make_shared<MapAnnotationModel>();
    EXPECT_TRUE(older->filters()[0]->selected());
    EXPECT_TRUE(older->filters()[1]->selected());
    EXPECT_FALSE(older->filters()[4]->selected());
}

TEST_F(MapAnnotationModelFilters, FilteredListByKind) {
    auto model = std::make_shared<MapAnnotationModel>();
    auto parser = MapAnnotationParser::parserForFileWithPath(testsupport::fixturePath("locations/offices.xml"));
    model->setAnnotations(parser->parseServiceLocations());
    auto delegate = std::make_shared<RecordingDelegate>();
    model->setDelegate(delegate);

    // Asks the model anew at each call, so a changed filter has to take effect at once, without
    // saveFilterSettings().
    auto kinds = [&] {
        std::vector<std::string> result;
        for (const auto& place : model->filteredAnnotations()) result.push_back(place->className());
        return result;
    };
    EXPECT_EQ(kinds(), (std::vector<std::string>{"Branch", "Branch"}));
    model->filters()[1]->setSelected(true);
    model->filters()[3]->setSelected(true);
    // Four of the five places in the file. The kinds keep the order of the list, not the order in
    // which the filters were turned on.
    EXPECT_EQ(kinds(), (std::vector<std::string>{"Branch", "Branch", "AutomatedTellerMachine", "SolvraProperty"}));
    for (const auto& filter : model->filters()) filter->setSelected(false);
    EXPECT_TRUE(kinds().empty());

    // A new set of filters replaces the ones just turned off. With no settings saved in this test,
    // branches are on again, which gives the two places expected at the end.
    model->setFilters(MapAnnotationModel::annotationFilters());
    // The report is queued on the main loop and not made inside the call. The count then reaches
    // one, not more, so the single setSelected() calls above reported nothing.
    EXPECT_EQ(delegate->updates, 0);
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(delegate->updates, 1);
    EXPECT_EQ(kinds().size(), 2u);
}

}  // namespace
