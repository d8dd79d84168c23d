// The travel-insurance root: its topic tables, the screens the topics open, the tabs and the
// page views of the screens.
#include <gtest/gtest.h>

#include "InsuranceScreenTest.h"
#include "insurance-and-pension/InsuranceOnDamageViewController.h"
#include "ui/ClassRegistry.h"
#include "ui/TableViewCell.h"

namespace {

using insurancetest::text;

class TravelInsuranceRootTest : public insurancetest::InsuranceScreenTest {};

// The topics: their tab, title key, screen class and the end of the screen's page view.
struct Topic {
    // 0 is the tab for before the travels and 1 the tab for damage, the same numbers as the root's
    // currentTab().
    int tab;
    const char* key;
    const char* className;
    const char* end;
};

// Two tests walk through this table. Its three topics on tab 0 and four on tab 1 match the row
// counts {2, 1} and {4} that the topic tables are checked for.
const Topic kTopics[] = {
    {0, "WholeYearTravelInsuranceKey", "WholeYearInsuranceViewController", "/WholeYearInsurance"},
    {0, "TravelInsuranceMasterCardKey", "MasterCardInsuranceViewController", "/MasterCardInsurance"},
    {0, "BringThisOnYourTravelsKey", "BringThisViewController", "/BringThis"},
    {1, "AccidentSicknessKey", "AccidentSicknessViewController", "/AccidentSickness"},
    {1, "DelayKey", "DelayViewController", "/Delay"},
    {1, "LostStolenPropertyKey", "LostStolenViewController", "/LostStolen"},
    {1, "CancellationKey", "CancellationViewController", "/Cancellation"},
};

// Asks the table's data source directly, so the counts are what the root answers and not what the
// table may have cached.
std::vector<std::size_t> rowsPerSection(ui::TableView& table) {
    std::vector<std::size_t> rows;
    auto source = table.dataSource();
    for (std::size_t section = 0; section < source->numberOfSectionsInTableView(table); ++section)
        rows.push_back(source->tableViewNumberOfRowsInSection(table, section));
    return rows;
}

TEST_F(TravelInsuranceRootTest, TopicTablesHoldTheirSectionsAndLocalizedTitles) {
    openRoot();
    EXPECT_EQ(rowsPerSection(*root->beforeTravelsTable()), (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(rowsPerSection(*root->onDamageTable()), (std::vector<std::size_t>{4}));
    // A table that is neither of the root's two. The root has to tell its tables apart and answer
    // zero for a stranger, not fall back to one of the lists.
    ui::TableView other;
    EXPECT_EQ(root->numberOfSectionsInTableView(other), 0u);
    EXPECT_EQ(root->tableViewNumberOfRowsInSection(other, 0), 0u);

    struct Row {
        std::shared_ptr<ui::TableView> table;
        ui::IndexPath path;
        const char* key;
    };
    // The rows are chosen at the edges: {0, 1} and {1, 0} lie on both sides of the section break,
    // where row numbers start at 0 again, and {0, 3} is the last of the four damage topics.
    for (const auto& row : {Row{root->beforeTravelsTable(), {0, 0}, "WholeYearTravelInsuranceKey"},
                            Row{root->beforeTravelsTable(), {0, 1}, "TravelInsuranceMasterCardKey"},
                            Row{root->beforeTravelsTable(), {1, 0}, "BringThisOnYourTravelsKey"},
                            Row{root->onDamageTable(), {0, 3}, "CancellationKey"}}) {
        auto cell = root->tableViewCellForRowAtIndexPath(*row.table, row.path);
        EXPECT_EQ(cell->textLabel()->text(), text(row.key));
        EXPECT_NE(cell->accessoryView(), nullptr) << row.key;
        EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::Gray);
    }
}

TEST_F(TravelInsuranceRootTest, EveryTopicPushesItsScreenUnderTheAppletsTitle) {
    for (const auto& topic : kTopics) {
        // Each round opens the applet from the start and closes it at the end, so no topic depends
        // on the screen stack left by the one before.
        auto shown = openTopic(topic.tab, topic.key);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->className(), topic.className);
        EXPECT_EQ(shown->title(), text("TravelInsuranceKey")) << topic.key;
        // The bar shows a label of its own as title view, so the title has to be right in two
        // places: the controller's title and this label's text.
        auto titleView = std::dynamic_pointer_cast<ui::Label>(shown->navigationItem()->titleView());
        ASSERT_NE(titleView, nullptr) << topic.key;
        EXPECT_EQ(titleView->text(), text("TravelInsuranceKey"));
        closeApplet();
    }
}

TEST_F(TravelInsuranceRootTest, ATopicWhoseClassCannotBeMadeOpensNothing) {
    // Replaces the real factory with one that gives null, so the row's class name is known but
    // yields no screen.
    ui::ClassRegistry::shared().registerClass("BringThisViewController", [] { return nullptr; });
    openRoot();
    auto shown = tapTopic("BringThisOnYourTravelsKey");
    // The registry is shared by the whole process, so the real factories go back before the checks
    // and later tests can open this topic again.
    InsuranceClasses::registerAll();
    // The root is still the screen on top and the stack still holds one controller, so nothing was
    // pushed for the null screen.
    EXPECT_EQ(shown, root);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(TravelInsuranceRootTest, ComingBackDeselectsTheTappedTopic) {
    openRoot();
    tapTopic("TravelInsuranceMasterCardKey");
    navigation->popViewControllerAnimated(false);
    settle();
    // An empty optional means that no row is selected, so the highlight of the tapped topic does
    // not outlast the visit.
    EXPECT_EQ(root->beforeTravelsTable()->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(TravelInsuranceRootTest, TabsSwapTheContentAndMoveTheMarker) {
    openRoot();
    auto content = root->contentView();
    EXPECT_EQ(content->subviews(), (std::vector<std::shared_ptr<ui::View>>{root->beforeTravelsContentView()}));
    EXPECT_EQ(root->tabActiveImage()->frame().x(), 0);

    // The active tab tapped again removes and adds nothing.
    auto shown = content->subviews().front();
    // The tap must reach the button even though its tab is already active. The same view then has
    // to stay in place as the single subview, with the marker unmoved.
    ASSERT_TRUE(driver.tap(root->beforeTravelsButton()));
    settle();
    ASSERT_EQ(content->subviews().size(), 1u);
    EXPECT_EQ(content->subviews().front(), shown);
    EXPECT_EQ(root->beforeTravelsContentView()->superview(), content);
    EXPECT_EQ(root->tabActiveImage()->frame().x(), 0);

    ASSERT_TRUE(driver.tap(root->onDamageButton()));
    settle();
    EXPECT_EQ(root->currentTab(), 1);
    EXPECT_EQ(content->subviews(), (std::vector<std::shared_ptr<ui::View>>{root->onDamageContentView()}));
    // The old content is taken out of the view tree and not merely covered, so just one tab's
    // content is there at a time.
    EXPECT_EQ(root->beforeTravelsContentView()->superview(), nullptr);
    // The second tab begins where the first one ends, so the marker moves by its own width: a
    // marker 160 wide would stand at x 160.
    EXPECT_EQ(root->tabActiveImage()->frame().x(), root->tabActiveImage()->frame().width());

    ASSERT_TRUE(driver.tap(root->beforeTravelsButton()));
    settle();
    EXPECT_EQ(content->subviews(), (std::vector<std::shared_ptr<ui::View>>{root->beforeTravelsContentView()}));
    EXPECT_EQ(root->tabActiveImage()->frame().x(), 0);
}

TEST_F(TravelInsuranceRootTest, EachScreenRecordsItsOwnPageView) {
    for (const auto& topic : kTopics) {
        // Made before the applet opens, so it hears the root's page view first and the topic's
        // second. Delay, for example, must give exactly {"/TravelInsuranceMain", "/Delay"}; a
        // missing, doubled or swapped record fails.
        TrackingRecorder recorder;
        openTopic(topic.tab, topic.key);
        EXPECT_EQ(trackedEnds(recorder), (std::vector<std::string>{"/TravelInsuranceMain", topic.end}));
        closeApplet();
    }
}

}  // namespace
