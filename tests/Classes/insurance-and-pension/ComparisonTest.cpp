// The Basis/Best comparison: its table, the whole-year page's teaser and the full page.
#include <gtest/gtest.h>

#include "InsuranceScreenTest.h"
#include "LocalizationSystem/LanguageBundles.h"
#include "insurance-and-pension/CompareBasisBestViewController.h"
#include "insurance-and-pension/ComparisonCell.h"
#include "insurance-and-pension/ComparisonTableSectionHeaderView.h"
#include "insurance-and-pension/ComparisonTableView.h"
#include "insurance-and-pension/WholeYearInsuranceViewController.h"

namespace {

using insurancetest::text;

// Reaches the pages by tapping their rows, as a user would, so each test also covers the way
// there.
class ComparisonTest : public insurancetest::InsuranceScreenTest {
protected:
    // Null when the tap led to some other screen, which the tests assert on before they use the
    // page.
    std::shared_ptr<WholeYearInsuranceViewController> openWholeYear() {
        openRoot();
        return std::dynamic_pointer_cast<WholeYearInsuranceViewController>(tapTopic("WholeYearTravelInsuranceKey"));
    }
    // The comparison is reached from the whole-year page, so the second tap is tried only when the
    // first one arrived there.
    std::shared_ptr<CompareBasisBestViewController> openComparison() {
        auto wholeYear = openWholeYear();
        if (!wholeYear) return nullptr;
        return std::dynamic_pointer_cast<CompareBasisBestViewController>(tapTopic("CompareBasisBestKey"));
    }
};

// Reads one line as title, Basis text and Best text. The table is its own data source, which is
// why it is passed to its own method. A cell of another type gives an empty list, which cannot
// equal the three expected texts.
std::vector<std::string> lineTexts(ComparisonTableView& table, std::size_t section, std::size_t row) {
    auto cell = std::dynamic_pointer_cast<ComparisonCell>(table.tableViewCellForRowAtIndexPath(table, {section, row}));
    if (!cell) return {};
    return {cell->leftLabel()->text(), cell->leftComparisonLabel()->text(), cell->rightComparisonLabel()->text()};
}

TEST_F(ComparisonTest, TheFullComparisonHasTwentyTwoLinesInTwoSections) {
    auto page = openComparison();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), text("TravelInsuranceKey"));
    auto& table = *page->comparisonTable();
    // Asserted because the row counts and headers below are asked for by section number. The
    // sections hold 18 and 4 rows, which make the 22 lines.
    ASSERT_EQ(table.numberOfSectionsInTableView(table), 2u);
    EXPECT_EQ(table.tableViewNumberOfRowsInSection(table, 0), 18u);
    EXPECT_EQ(table.tableViewNumberOfRowsInSection(table, 1), 4u);
    // The unnamed first section gets no header, with height 0 and a null view, while the named one
    // gets a header 25 high.
    EXPECT_EQ(table.sectionNames(), (std::vector<std::string>{"", text("ExcessKey")}));
    EXPECT_EQ(table.tableViewHeightForHeaderInSection(table, 0), 0);
    EXPECT_EQ(table.tableViewHeightForHeaderInSection(table, 1), 25);
    EXPECT_EQ(table.tableViewViewForHeaderInSection(table, 0), nullptr);
    auto header = std::dynamic_pointer_cast<ComparisonTableSectionHeaderView>(table.tableViewViewForHeaderInSection(table, 1));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title(), text("ExcessKey"));
    for (std::size_t section = 0; section < 2; ++section)
        for (std::size_t row = 0; row < table.tableViewNumberOfRowsInSection(table, section); ++row)
            EXPECT_EQ(table.tableViewHeightForRowAtIndexPath(table, {section, row}), 30);
    // Row 10 covers a row number of two digits, and row 3 is the last of the four rows in the
    // second section.
    EXPECT_EQ(lineTexts(table, 0, 10),
              (std::vector<std::string>{text("BasisBestTitle_0_10"), text("Basis_0_10"), text("Best_0_10")}));
    EXPECT_EQ(lineTexts(table, 1, 3),
              (std::vector<std::string>{text("BasisBestTitle_1_3"), text("Basis_1_3"), text("Best_1_3")}));
    // The page scrolls over all of its content.
    EXPECT_EQ(page->contentScrollView()->contentSize().height, page->scrollViewContent()->frame().height());
    // The content must reach at least to the table's lower edge, or its last lines could not be
    // scrolled into view.
    EXPECT_GE(page->scrollViewContent()->frame().height(), table.frame().maxY());
}

TEST_F(ComparisonTest, EveryLineOfTheFullComparisonHasItsTextsInEveryLanguage) {
    // Each line needs one key per format, so 22 lines make 66 keys in each language.
    const char* formats[] = {"BasisBestTitle_%d_%d", "Basis_%d_%d", "Best_%d_%d"};
    const int rows[] = {CompareBasisBestViewController::kFirstSectionRows, CompareBasisBestViewController::kExcessSectionRows};
    for (const char* language : {"en", "nb"}) {
        // Takes the bundle of a named language directly, so both languages are checked without
        // switching the one in use.
        auto table = languagebundles::bundleForLanguage(language);
        ASSERT_NE(table, nullptr) << language;
        for (int section = 0; section < 2; ++section)
            for (int row = 0; row < rows[section]; ++row)
                for (const char* format : formats) {
                    const auto key = InsuranceComparisonItem::keyFor(format, section, row);
                    const auto shown = table->localizedStringForKey(key, "");
                    // A missing text can show itself as an empty string, as the key itself or as
                    // the not-available text, so all three are ruled out. The expectation does not
                    // stop the loop, and one run reports every missing key.
                    EXPECT_TRUE(!shown.empty() && shown != key && shown != languagebundles::kNotAvailable)
                        << language << ": no text for " << key;
                }
    }
}

TEST_F(ComparisonTest, KeysNameTheSectionBeforeTheRowWithoutLeadingZeros) {
    EXPECT_EQ(InsuranceComparisonItem::keyFor("BasisBestTitle_%d_%d", 0, 10), "BasisBestTitle_0_10");
    EXPECT_EQ(InsuranceComparisonItem::keyFor("Basis_%d_%d", 1, 3), "Basis_1_3");
    EXPECT_EQ(InsuranceComparisonItem::keyFor("Best_%d_%d", 0, 5), "Best_0_5");
}

// The whole-year page stays referenced while the full page lies on top of it, so the teaser is
// still valid when the two tables are compared line by line.
TEST_F(ComparisonTest, TheTeaserIsTheFirstTwoLinesOfTheFullComparison) {
    auto wholeYear = openWholeYear();
    ASSERT_NE(wholeYear, nullptr);
    auto& teaser = *wholeYear->comparisonTable();
    ASSERT_EQ(teaser.numberOfSectionsInTableView(teaser), 1u);
    EXPECT_EQ(teaser.tableViewNumberOfRowsInSection(teaser, 0), 2u);
    EXPECT_EQ(teaser.tableViewHeightForHeaderInSection(teaser, 0), 0);
    auto full = std::dynamic_pointer_cast<CompareBasisBestViewController>(tapTopic("CompareBasisBestKey"));
    ASSERT_NE(full, nullptr);
    for (std::size_t row = 0; row < 2; ++row)
        EXPECT_EQ(lineTexts(teaser, 0, row), lineTexts(*full->comparisonTable(), 0, row)) << row;
}

TEST_F(ComparisonTest, ItemsGoOnlyToSectionsThatExist) {
    auto table = std::make_shared<ComparisonTableView>();
    // The table is made here without a page, so the test runs its setup itself before adding
    // sections.
    table->commonInit();
    table->addSection("");
    table->addSection("Named");
    const InsuranceComparisonItem item("a", "b", "c");
    // Sections 0 and 1 exist. 2 is the first number past the end, -1 would turn into a huge index
    // if taken as unsigned, and 7 lies further out. Each of these items is dropped without a
    // trace, and the count goes to 1 only after the add to section 1.
    for (int section : {2, -1, 7}) table->addComparisonItem(item, section);
    EXPECT_EQ(table->tableViewNumberOfRowsInSection(*table, 0), 0u);
    EXPECT_EQ(table->tableViewNumberOfRowsInSection(*table, 1), 0u);
    table->addComparisonItem(item, 1);
    EXPECT_EQ(table->tableViewNumberOfRowsInSection(*table, 1), 1u);
    // The cast compares pointers of the same base type, since a base part may lie at another
    // address than the table object itself.
    EXPECT_EQ(table->dataSource().get(), static_cast<ui::TableViewDataSource*>(table.get()));
}

TEST_F(ComparisonTest, TheWholeYearPageLinksToTheComparisonAndDeselectsTheLinkOnReturn) {
    auto wholeYear = openWholeYear();
    ASSERT_NE(wholeYear, nullptr);
    EXPECT_NE(wholeYear->webView()->displayedText().find("Basis"), std::string::npos);
    auto link = wholeYear->goToFullComparisonTable();
    // The link is a small table of its own, and the page supplies its cell, so the page is asked
    // and the link is passed along.
    auto cell = wholeYear->tableViewCellForRowAtIndexPath(*link, {0, 0});
    EXPECT_EQ(cell->textLabel()->text(), text("CompareBasisBestKey"));
    EXPECT_EQ(cell->textLabel()->font(), gfx::Font::boldSystemFont(16));
    tapTopic("CompareBasisBestKey");
    navigation->popViewControllerAnimated(false);
    // The selection is read only after the return has run to its end.
    settle();
    EXPECT_EQ(link->indexPathForSelectedRow(), std::nullopt);
}

}  // namespace
