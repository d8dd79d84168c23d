/*
 * Checks that a fetched results controller keeps its objects, index paths and sections in step
 * with its context, and tells its delegate the right story. The recorder turns each callback into
 * a line of text, and tests compare the complete list, so the order of callbacks counts. Unsaved
 * changes are reported when the main run loop turns, which is why tests run it before reading the
 * log. A merged save is reported within the merge call itself, so no turn is needed there.
 */
#include <thread>

#include "support/ResultTesting.h"
#include "store/FetchedResultsController.h"
#include "StoreTestSupport.h"

namespace storetest {
namespace {

using store::FetchedResultsController;
using store::FetchedResultsControllerDelegate;
using store::IndexPath;
using Type = FetchedResultsControllerDelegate::ChangeType;

// Gives "section/row", or "-" when there is no path: an insert has no origin and a delete has no
// destination, as in "insert Dan - > 0/1".
std::string path(const std::optional<IndexPath>& indexPath) {
    return indexPath ? std::to_string(indexPath->section) + "/" + std::to_string(indexPath->row) : "-";
}

// Writes each callback as a line, with the object's label and the count the controller
// holds at that moment.
class Recorder : public FetchedResultsControllerDelegate {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void controllerWillChangeContent(FetchedResultsController&) override { events.push_back("will"); }
    void controllerDidChangeSection(FetchedResultsController&, const store::FetchedResultsSection& section, size_t index,
                                    ChangeType type) override {
        // Any type other than Insert is written as "delete", so this line cannot tell further
        // section change types apart.
        events.push_back(std::string(type == Type::Insert ? "insert" : "delete") + " section " + std::to_string(index) + " '" +
                         section.name + "'");
    }
    void controllerDidChangeObject(FetchedResultsController& controller, const ObjectPtr& object,
                                   std::optional<IndexPath> from, ChangeType type, std::optional<IndexPath> to) override {
        // Indexed by the numeric value of the change type, so insert, delete, move and update must
        // keep the values 1 to 4 in this order; slot 0 is a filler.
        static const char* names[] = {"", "insert", "delete", "move", "update"};
        events.push_back(std::string(names[static_cast<int>(type)]) + " " + texts({object}, label_)[0] + " " + path(from) +
                         " > " + path(to) + " of " + std::to_string(controller.fetchedObjects().size()));
    }
    void controllerDidChangeContent(FetchedResultsController&) override { events.push_back("did"); }

    // Hands over the lines and leaves the list empty, so each expectation sees only what happened
    // since the last call.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    // Open to tests so that they can look at the log without emptying it.
    std::vector<std::string> events;

private:
    std::string label_;
};

class FetchedResultsControllerTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Only Ada is an owner, so the predicate below leaves her out. By age the controller
        // starts with Bob (17) in row 0 and Carl (50) in row 1, the base for the rows expected in
        // the tests.
        for (auto [name, age] : std::vector<std::pair<const char*, int>>{{"Bob", 17}, {"Carl", 50}, {"Ada", 36}})
            people[name] = insert(*context, "Person", {{"firstName", name}, {"age", age}, {"isOwner", std::string(name) == "Ada"}});
        ASSERT_TRUE(context->save());
        store::FetchRequest request("Person");
        request.predicate = predicate("isOwner == NO");
        request.sortDescriptors = {{"age"}};
        // The empty section key path puts all results into one section; "People" is the cache
        // name.
        controller = std::make_unique<FetchedResultsController>(request, context, "", "People");
        // Although the delegate is set before the first fetch, that fetch is not reported: the log
        // is still empty when the tests begin.
        controller->setDelegate(recorder);
        core::Error error;
        ASSERT_TRUE(testsupport::succeeded(controller->performFetch(), error)) << error.description();
    }

    // Lets the main run loop finish its pending work, which delivers the callbacks for unsaved
    // changes, then empties the log.
    std::vector<std::string> afterTurn() {
        core::RunLoop::main().runUntilIdle();
        return recorder->take();
    }

    // Initialised while the fixture is being constructed, so openStore runs before SetUp.
    std::shared_ptr<ManagedObjectContext> context = ManagedObjectContext::create(openStore());
    std::map<std::string, ObjectPtr> people;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>("firstName");
    // Declared last and so destroyed first, while the context and the recorder it was given still
    // exist.
    std::unique_ptr<FetchedResultsController> controller;
};

TEST_F(FetchedResultsControllerTest, FetchesSortedResultsWithIndexPaths) {
    EXPECT_EQ(texts(controller->fetchedObjects(), "firstName"), (std::vector<std::string>{"Bob", "Carl"}));
    ASSERT_EQ(controller->sections().size(), 1u);
    EXPECT_EQ(controller->sections()[0].numberOfObjects, 2u);
    EXPECT_EQ(controller->objectAtIndexPath({0, 1}), people["Carl"]);
    EXPECT_EQ(path(controller->indexPathForObject(people["Bob"])), "0/0");
    // Ada is registered in the same context but does not match, so she has no index path.
    EXPECT_FALSE(controller->indexPathForObject(people["Ada"]));
    // Row 2 is one past the end and yields an empty result.
    EXPECT_FALSE(controller->objectAtIndexPath({0, 2}));
}

TEST_F(FetchedResultsControllerTest, UnsavedChangesAreReportedWhenTheRunLoopTurnEnds) {
    // Dan's age of 30 lies between 17 and 50, hence row 1. No isOwner is given, and he still
    // matches isOwner == NO.
    auto dan = insert(*context, "Person", {{"firstName", "Dan"}, {"age", 30}});
    EXPECT_TRUE(recorder->events.empty());  // not yet: the turn has not ended
    EXPECT_EQ(afterTurn(), (std::vector<std::string>{"will", "insert Dan - > 0/1 of 3", "did"}));

    // This attribute is in neither the predicate nor the sort order, so Carl keeps his row and the
    // change is a plain update.
    people["Carl"]->setValueForKey("nickName", "C");
    EXPECT_EQ(afterTurn(), (std::vector<std::string>{"will", "update Carl 0/2 > 0/2 of 3", "did"}));

    // The order was Bob 17, Dan 30, Carl 50; at 60 Bob passes both and lands in row 2.
    people["Bob"]->setValueForKey("age", 60);  // the sort key changes
    EXPECT_EQ(afterTurn(), (std::vector<std::string>{"will", "move Bob 0/0 > 0/2 of 3", "did"}));

    dan->setValueForKey("isOwner", true);  // no longer matches
    context->deleteObject(people["Carl"]);
    // Rows of deletes refer to the list before the batch: Dan 0/0, Carl 0/1. Both lines say "of 1"
    // because the controller has already dropped both objects by the first callback.
    EXPECT_EQ(afterTurn(), (std::vector<std::string>{"will", "delete Dan 0/0 > - of 1", "delete Carl 0/1 > - of 1", "did"}));
    EXPECT_EQ(texts(controller->fetchedObjects(), "firstName"), std::vector<std::string>{"Bob"});
    // A turn without changes produces no lines at all, not even an empty will/did pair.
    EXPECT_TRUE(afterTurn().empty());
}

TEST_F(FetchedResultsControllerTest, AChangedRelationshipThatDecidesMembershipIsAnInsert) {
    auto trip = insert(*context, "Settlement", {{"title", "Trip"}});
    ASSERT_TRUE(context->save());
    store::FetchRequest request("Person");
    request.predicate = predicate("SELF.settlements CONTAINS %@", {asValue(trip)});
    request.sortDescriptors = {{"firstName"}};
    FetchedResultsController members(request, context);
    // A separate log, because the fixture's controller watches the same context and writes to its
    // own recorder.
    auto log = std::make_shared<Recorder>("firstName");
    members.setDelegate(log);
    ASSERT_TRUE(members.performFetch());
    EXPECT_TRUE(members.fetchedObjects().empty());

    // Ada herself is an old, saved object. She counts as an insert because she enters this
    // controller's results.
    people["Ada"]->addObjectForKey("settlements", trip);  // nothing saved
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(log->take(), (std::vector<std::string>{"will", "insert Ada - > 0/0 of 1", "did"}));
}

TEST_F(FetchedResultsControllerTest, MergedSavesAreReportedToo) {
    auto coordinator = context->persistentStoreCoordinator();
    // The URIs are read on the thread that owns these objects; the background work receives only
    // the strings.
    auto bobURI = people["Bob"]->objectID().uriRepresentation();
    auto carlURI = people["Carl"]->objectID().uriRepresentation();
    // Saves on another thread, catches the did-save notification, and merges it on the calling
    // thread once the worker has ended.
    auto merge = [&](const std::function<void(ManagedObjectContext&)>& work) {
        core::Notification saved;
        std::thread([&] {
            auto background = ManagedObjectContext::create(coordinator);
            work(*background);
            // Registered before the save and limited to this sender, so it catches this context's
            // notification only. The token stays in scope until the save is done.
            auto token = core::NotificationCenter::defaultCenter().addObserver(
                ManagedObjectContext::kDidSaveNotification, background.get(),
                [&](const core::Notification& notification) { saved = notification; });
            EXPECT_TRUE(background->save());
        }).join();
        // Safe to read the notification here because join has already returned. The log is taken
        // straight after the merge, with no run loop turn between.
        context->mergeChangesFromContextDidSaveNotification(saved);
        return recorder->take();
    };
    EXPECT_EQ(merge([](ManagedObjectContext& c) { insert(c, "Person", {{"firstName", "Eve"}, {"age", 20}}); }),
              (std::vector<std::string>{"will", "insert Eve - > 0/1 of 3", "did"}));
    // Ages are now Bob 17, Eve 20, Carl 50, so 99 takes Bob from the first row to the last.
    EXPECT_EQ(merge([&](ManagedObjectContext& c) { c.objectWithURI(bobURI)->setValueForKey("age", 99); }),
              (std::vector<std::string>{"will", "move Bob 0/0 > 0/2 of 3", "did"}));
    // After Bob's move the order is Eve, Carl, Bob, which puts Carl in row 1; a last name affects
    // neither matching nor order.
    EXPECT_EQ(merge([&](ManagedObjectContext& c) { c.objectWithURI(carlURI)->setValueForKey("lastName", "C"); }),
              (std::vector<std::string>{"will", "update Carl 0/1 > 0/1 of 3", "did"}));
    EXPECT_EQ(merge([&](ManagedObjectContext& c) { c.deleteObject(c.objectWithURI(carlURI)); }),
              (std::vector<std::string>{"will", "delete Carl 0/1 > - of 2", "did"}));
    EXPECT_EQ(texts(controller->fetchedObjects(), "firstName"), (std::vector<std::string>{"Eve", "Bob"}));
}

TEST_F(FetchedResultsControllerTest, SectionsFollowTheSectionKeyPath) {
    for (auto [title, position] : std::vector<std::pair<const char*, int>>{{"b", 1}, {"a", 1}, {"c", 2}})
        insert(*context, "Cell", {{"cellTitle", title}, {"tablePosition", position}});
    ASSERT_TRUE(context->save());
    store::FetchRequest request("Cell");
    // The section key comes first in the sort, so cells of one section lie next to each other;
    // cellTitle then orders them within it.
    request.sortDescriptors = {{"tablePosition"}, {"cellTitle"}};
    FetchedResultsController cells(request, context, "tablePosition");
    auto log = std::make_shared<Recorder>("cellTitle");
    cells.setDelegate(log);
    ASSERT_TRUE(cells.performFetch());
    ASSERT_EQ(cells.sections().size(), 2u);
    EXPECT_EQ(cells.sections()[0].name, "1");
    EXPECT_EQ(cells.sections()[0].numberOfObjects, 2u);
    // The path is section 1, row 0: the section named "2", whose only cell is c.
    EXPECT_EQ(texts({cells.objectAtIndexPath({1, 0})}, "cellTitle")[0], "c");

    // Position 0 sorts ahead of both sections, so a new section appears at index 0, and it is
    // announced before the object that goes into it.
    insert(*context, "Cell", {{"cellTitle", "d"}, {"tablePosition", 0}});
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(log->take(), (std::vector<std::string>{"will", "insert section 0 '0'", "insert d - > 0/0 of 4", "did"}));
    // This is the cache name given in SetUp; the cells controller was created without one.
    FetchedResultsController::deleteCacheWithName("People");
}

}  // namespace
}  // namespace storetest
