/*
 * Checks the HTML report of a settlement, first as a whole against a stored copy and then by the
 * rules that matter most: escaping, line breaks, the signature and row shading. The tests share
 * one sample settlement whose names, titles and note contain markup characters, missing values and
 * mixed case. The ledger is computed from the settlement and passed in with it whenever the full
 * document is made.
 */
#include <gtest/gtest.h>

#include "ExpenseStoreTest.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/FileManager.h"
#include "core/Format.h"
#include "core/Substrings.h"
#include "expenses/SettlementReport.h"
#include "support/TemporaryHome.h"

namespace {

using expensestest::ExpenseStoreTest;

// Copies the bytes unchanged, so the comparison with the stored report is exact down to line ends
// and encoding.
std::string text(const core::Data& bytes) { return std::string(bytes.begin(), bytes.end()); }

class SettlementReportTest : public ExpenseStoreTest {
protected:
    // Three participants (the owner, one with markup in the name, one without a name) and
    // three outlays, one untitled; a note with Windows line ends.
    std::shared_ptr<APSettlement> trip() {
        // Stored in lower case on purpose: the signature is expected to read "Kari Nordmann".
        owner = storedPerson("kari", "nordmann");
        owner->setIsOwner(true);
        marked = storedPerson("A&B", "<x>");
        nameless = storedPerson(std::nullopt);
        auto settlement = settlementOf({owner, marked, nameless}, "Trip & <fun>");
        // Noon leaves room for time zones: from twelve hours behind UTC to just under twelve ahead
        // it is still 5 March, the date expected in the report.
        settlement->setCreationDate(core::Date(1362484800.0));  // 2013-03-05 12:00 UTC
        settlement->setNote("Line one\r\nLine <two> & \"more\"");
        outlay(settlement, "300", owner, {owner, marked, nameless}, "dinner");
        auto untitled = outlay(settlement, "1234.5", marked, {owner, marked}, "");
        // Clears the title altogether, so the report meets an absent title and not just an empty
        // one.
        untitled->setTitle(std::nullopt);
        outlay(settlement, "100.004", nameless, {owner}, "<b>Taxi</b>");
        outlay(settlement, "20", owner, {nameless}, "Dinner");
        return settlement;
    }

    std::shared_ptr<APPerson> owner, marked, nameless;
};

TEST_F(SettlementReportTest, TheReportMatchesItsGoldenCopy) {
    auto settlement = trip();
    const auto html =
        BizSettlement::htmlDocumentForSettlement(settlement, BizSettlement::ledgerDictionaryForSettlement(settlement));
    const auto golden = core::FileManager::read(testsupport::fixturePath("expenses/settlement-report.html"));
    // The report is written out before the assertion below can end the test, so it is there to
    // inspect even when the stored copy cannot be read. The result of the write is ignored, as it
    // has no bearing on the verdict.
    if (!golden || html != text(*golden))
        (void)core::FileManager::write(testsupport::artifactPath("settlement-report.html"), html, true);
    ASSERT_TRUE(golden);
    EXPECT_EQ(html, text(*golden)) << "the report made is in " << testsupport::artifactPath("settlement-report.html");
}

TEST_F(SettlementReportTest, RecordTextIsEscapedAndTheNoteBreaksTwicePerWindowsLineEnd) {
    auto settlement = trip();
    const auto html =
        BizSettlement::htmlDocumentForSettlement(settlement, BizSettlement::ledgerDictionaryForSettlement(settlement));
    EXPECT_FALSE(core::contains(html, "<x>"));
    EXPECT_FALSE(core::contains(html, "<b>Taxi"));
    EXPECT_TRUE(core::contains(html, "A&amp;b &lt;x&gt;"));
    EXPECT_TRUE(core::contains(html, "Trip &amp; &lt;fun&gt;"));
    // The carriage return and the line feed each become a break, hence two in a row. The breaks
    // themselves stay markup while the text around them is escaped.
    EXPECT_TRUE(core::contains(html, "Line one<br/><br/>Line &lt;two&gt; &amp; &quot;more&quot;"));
    EXPECT_TRUE(core::contains(html, "<TH nowrap=\"nowrap\" style=\"border: 1px solid #ccc;\"> &nbsp </TH>"))
        << "a nameless participant";
    EXPECT_TRUE(core::contains(html, "(05.03.2013)"));
}

TEST_F(SettlementReportTest, OnlyAnOwnerSignsTheReport) {
    const auto signedText = rmLocalizedString("SettlementLedgerTransactionSignedKey");
    // Keeps only the fixed wording before the name placeholder, so the case without an owner rules
    // out a signature with any name, not just with Kari's.
    const auto signature = "<span>" + signedText.substr(0, signedText.find("%@"));
    for (bool withOwner : {true, false}) {
        SCOPED_TRACE(withOwner ? "with an owner" : "without an owner");
        freshStores();
        auto settlement = trip();
        // trip() marks the person as owner each time, so the flag is changed after that call and
        // before the report is made.
        owner->setIsOwner(withOwner);
        const auto html =
            BizSettlement::htmlDocumentForSettlement(settlement, BizSettlement::ledgerDictionaryForSettlement(settlement));
        EXPECT_EQ(core::contains(html, signature), withOwner);
        EXPECT_EQ(core::contains(html, "<span>" + core::format(signedText, "Kari Nordmann") + "</span><br/>"), withOwner);
    }
}

TEST_F(SettlementReportTest, OutlayRowsAreShadedFromTheFirstAndAlternate) {
    auto settlement = trip();
    const auto table = BizSettlement::htmlRecieptsTableForSettlement(settlement);
    const auto rows = core::split(table, "<tr>");
    // Splitting at each row tag gives one piece more than there are rows: 1 + 2 + 4 = 7. Outlays
    // therefore start at index 3, and the odd indices 3 and 5 are the shaded ones.
    ASSERT_EQ(rows.size(), 7u);  // before the first, two header rows, four outlays
    for (size_t i = 3; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]);
        const bool shaded = core::contains(rows[i], "background-color: #eee");
        EXPECT_EQ(shaded, i % 2 == 1);
    }
    const auto persons = SettlementReport::participants(settlement);
    // The owner is named "kari" yet comes before "A&B", so the participants are not in
    // alphabetical order; the person without a name comes last.
    EXPECT_EQ(persons, (std::vector<std::shared_ptr<APPerson>>{owner, marked, nameless}));
}

}  // namespace
