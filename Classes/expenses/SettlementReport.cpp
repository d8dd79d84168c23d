/*
 * Writes a settlement as HTML by filling string templates from the inside out: cells into rows,
 * rows into tables, and three tables into one document. document() is the outermost step and takes
 * the ledger ready-made from its caller. The outlays and shares tables both take their columns
 * from participants(), which keeps a person in the same position in each. Record text is escaped
 * before it enters a template, because afterwards it can't be told from markup.
 */
#include "expenses/SettlementReport.h"

#include <algorithm>

#include "VuzoRed/EntityEncoder.h"
#include "VuzoRed/NSStringExtension.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/CaseMapping.h"
#include "core/Format.h"
#include "core/Substrings.h"
#include "currency-and-locations/BizCurrency.h"
#include "persons/BizPerson.h"
#include "persons/StoredRecords.h"
#include "store/SortDescriptor.h"

namespace {

// Opens both the table and its body, so each use has to end with kTableEnd.
constexpr const char* kTableStart =
    "<table style=\"text-align: left; font-family: Arial,Arial,sans-serif; border: 1px solid #ccc; "
    "border-collapse:collapse;\" border=\"0\" cellpadding=\"3\" cellspacing=\"0\"> <tbody> ";
constexpr const char* kTableEnd = "</tbody> </table>";
constexpr const char* kRow = "<tr> %@ </tr>";
constexpr const char* kHeaderCell = "<TH nowrap=\"nowrap\" style=\"border: 1px solid #ccc;\"> %@ </TH>";
// Takes the span as an int first and the content second; the column variant below has the same
// argument order.
constexpr const char* kHeaderCellOverRows = "<TH nowrap=\"nowrap\" style=\"border: 1px solid #ccc;\" rowspan=\"%i\"> %@ </TH>";
constexpr const char* kHeaderCellOverColumns =
    "<TH nowrap=\"nowrap\" style=\"border: 1px solid #ccc;\" colspan=\"%i\"> %@ </TH>";
constexpr const char* kTextCell = "<TD nowrap=\"nowrap\" style=\"border: 1px solid #ccc;\"> %@ </TD>";
constexpr const char* kTextCellShaded =
    "<TD nowrap=\"nowrap\" style=\"background-color: #eee; border: 1px solid #ccc;\"> %@ </TD>";
constexpr const char* kAmountCell =
    "<TD nowrap=\"nowrap\" align=\"right\" style=\"border: 1px solid #ccc; text-align:right;\" > %@ </TD>";
constexpr const char* kAmountCellShaded =
    "<TD nowrap=\"nowrap\" align=\"right\" style=\"background-color: #eee; border: 1px solid #ccc; text-align:right; "
    "padding-left:10px;\" > %@ </TD>";
// The green is the one SettlementColors::getsBack() gives: 0x6A / 255 is 0.416 and 0x69 / 255 is
// 0.412.
constexpr const char* kBalanceCellZeroOrAbove =
    "<TD nowrap=\"nowrap\" align=\"right\" style=\"background-color: #006A69; border: 1px solid #ccc; color:#fff; "
    "text-align:right;\"> %@ </TD>";
constexpr const char* kBalanceCellBelowZero =
    "<TD nowrap=\"nowrap\" align=\"right\" style=\"background-color: #9C1D3C; border: 1px solid #ccc; color:#fff; "
    "text-align:right;\"> %@ </TD>";
// Has ten slots filled purely by position: heading and date, note label and note, then a title and
// a table three times. Moving a slot means moving the matching argument in document().
constexpr const char* kDocument =
    "\t<html><head><meta content=\"text/html; charset=ISO-8859-1\" http-equiv=\"content-type\"></head><body>"
    "<h2 style=\"font-family: Arial,Arial,sans-serif; color: #006A69;\">%@ (%@)</h2>"
    "<span style=\"font-family: Arial,Arial,sans-serif; color: rgb(102, 102, 102);\">%@: %@</span><br/>"
    "<h3 style=\"font-family: Arial,Arial,sans-serif;\">%@</h3>%@<br />"
    "<h3 style=\"font-family: Arial,Arial,sans-serif;\">%@</h3>%@ <br />"
    "<h3 style=\"font-family: Arial,Arial,sans-serif;\">%@</h3> %@ <br />"
    "<span style=\"font-family: Arial,Arial,sans-serif;\">";
constexpr const char* kSignature = "<span>%@</span><br/>";
constexpr const char* kDocumentEnd = "%@ </span></body></html>";
constexpr const char* kCreatedWith = "<span style=\"font-family: Arial,Arial,sans-serif;\"><br> %@";

std::string text(const char* key) { return rmLocalizedString(key); }

std::string amount(const core::Decimal& value) { return BizCurrency::stringFromNumber(value, "."); }

// A missing or NaN amount counts as zero, so an outlay without a usable amount still gets a full
// row and NaN never enters the share division.
core::Decimal amountOf(const std::shared_ptr<APReceipt>& receipt) {
    auto value = receipt->amount();
    return value && !value->isNaN() ? *value : core::Decimal::zero();
}

std::string cell(const char* templateText, const std::string& content) { return core::format(templateText, content); }

std::string row(const std::string& cells) { return core::format(kRow, cells); }

// Already escaped, so callers must not escape it again. A null person gives an empty text.
std::string name(const std::shared_ptr<APPerson>& person) {
    const auto full = person ? person->fullName() : std::string();
    return SettlementReport::escaped(full);
}

std::string participantName(const std::shared_ptr<APPerson>& person) {
    const auto written = name(person);
    // The entity is put in after escaping so that it stays markup; it keeps the cell of a nameless
    // person from being empty.
    return written.empty() ? "&nbsp" : written;
}

std::string headerCells(const std::vector<std::shared_ptr<APPerson>>& persons) {
    std::string cells;
    for (const auto& person : persons) cells += cell(kHeaderCell, participantName(person));
    return cells;
}

// Title ignoring case, then title, then the larger amount first.
std::vector<std::shared_ptr<APReceipt>> sortedOutlays(const std::shared_ptr<APSettlement>& settlement) {
    // The sort works on the base type, so the outlays are copied into a list of managed objects
    // and turned back afterwards. The settlement's own order is untouched.
    auto outlays = settlement->receipts();
    std::vector<std::shared_ptr<store::ManagedObject>> objects(outlays.begin(), outlays.end());
    // The second rule settles titles that differ only in case, such as "Taxi" and "taxi". The
    // third places 200 before 100 when the titles are identical.
    store::SortDescriptor::sort(objects, {{"title", true, true}, {"title", true, false}, {"amount", false, false}});
    return storedrecords::typed<APReceipt>(objects);
}

}  // namespace

std::string SettlementReport::escaped(std::string_view original) { return EntityEncoder::encode(original); }

std::vector<std::shared_ptr<APPerson>> SettlementReport::participants(const std::shared_ptr<APSettlement>& settlement) {
    auto persons = settlement->persons();
    // Sorts a copy by primary key, so the column order doesn't depend on how the settlement
    // happens to list its persons. Every entry must be non-null, as the comparison reads its
    // object ID.
    std::stable_sort(persons.begin(), persons.end(), [](const auto& a, const auto& b) {
        return a->objectID().primaryKey() < b->objectID().primaryKey();
    });
    return persons;
}

// Gives three fixed cells and then one share cell for each entry of personOrder. The caller must
// pass the same order it used for the header names, or shares end up under the wrong person.
std::string SettlementReport::outlayRow(const std::shared_ptr<APReceipt>& receipt, bool rowIsOdd,
                                        const std::vector<std::shared_ptr<APPerson>>& personOrder) {
    const char* textCell = rowIsOdd ? kTextCellShaded : kTextCell;
    const char* amountCell = rowIsOdd ? kAmountCellShaded : kAmountCell;
    const auto title = receipt->title().value_or("");
    // The substitute for an empty title is a localized text and goes in unescaped, unlike a
    // recorded title.
    std::string cells = cell(textCell, title.empty() ? text("ReceiptUntitledTagKey") : escaped(title));
    cells += cell(textCell, name(receipt->creditor()));
    const auto total = amountOf(receipt);
    cells += cell(amountCell, amount(total));
    const auto debtors = receipt->debtors();
    for (const auto& person : personOrder) {
        // Debtors are matched by pointer, so personOrder has to hold the same person objects as
        // the receipt.
        const bool shares = std::find(debtors.begin(), debtors.end(), person) != debtors.end();
        // Everyone sharing the outlay bears an equal part: 300 with three debtors gives 100 each,
        // and 0 for the other participants. The division runs just for a person found among the
        // debtors, so the divisor is at least 1.
        const auto share = shares ? total.divide(core::Decimal(static_cast<std::int64_t>(debtors.size())))
                                  : core::Decimal::zero();
        cells += cell(amountCell, amount(share));
    }
    return row(cells);
}

std::string SettlementReport::outlaysTable(const std::shared_ptr<APSettlement>& settlement) {
    const auto persons = participants(settlement);
    std::string table = kTableStart;
    // The header takes two rows. The first three cells reach down through both, and the
    // participants cell spans one column per person, so the second row holds nothing but names.
    table += row(core::format("%@%@%@%@", core::format(kHeaderCellOverRows, 2, text("CommonDescriptionKey")),
                              core::format(kHeaderCellOverRows, 2, text("SettlementMailPaidByKey")),
                              core::format(kHeaderCellOverRows, 2, core::capitalized(text("ReceiptEditAmountKey"))),
                              core::format(kHeaderCellOverColumns, static_cast<int>(persons.size()),
                                           text("SettlementMailParticipantsKey"))));
    table += row(headerCells(persons));
    // The flag counts rows from one: the first outlay is odd and shaded, the second plain.
    bool shaded = true;
    for (const auto& outlay : sortedOutlays(settlement)) {
        table += outlayRow(outlay, shaded, persons);
        shaded = !shaded;
    }
    return table + kTableEnd;
}

std::string SettlementReport::sharesTable(const std::shared_ptr<APSettlement>& settlement) {
    const auto persons = participants(settlement);
    // The three rows grow side by side in a single pass over the persons, so the cells added in
    // one step belong to one column. Each starts with its label cell.
    std::string expenditures = cell(kTextCell, text("SettlementMailExpenditureForKey"));
    std::string costs = cell(kTextCell, text("SettlementMailCostForKey"));
    std::string balances = cell(kTextCell, text("SettlementMailBalanceKey"));
    for (const auto& person : persons) {
        expenditures += cell(kAmountCell, amount(BizSettlement::expendituresForPerson(person, settlement)));
        costs += cell(kAmountCell, amount(BizSettlement::debtForPerson(person, settlement)));
        const auto balance = BizSettlement::balanceForPerson(person, settlement);
        // Zero counts as settled and gets the green cell; just a balance strictly below zero gets
        // the red one.
        balances += cell(balance < core::Decimal::zero() ? kBalanceCellBelowZero : kBalanceCellZeroOrAbove, amount(balance));
    }
    std::string table = kTableStart;
    // The blank corner cell stands above the row labels and moves the names over the amount
    // columns.
    table += row(cell(kTextCell, "&nbsp") + headerCells(persons));
    table += row(expenditures) + row(costs) + row(balances);
    return table + kTableEnd;
}

// The settlement stays unnamed because the lines come from the ledger alone.
std::string SettlementReport::whoPaysWhomTable(const std::shared_ptr<APSettlement>&,
                                               const BizSettlement::LedgerDictionary& ledger) {
    std::string table = kTableStart;
    table += row(cell(kHeaderCell, text("SettlementMailWhoOwsKey")) +
                 cell(kHeaderCell, text("SettlementLedgerTransactionAmountKey")));
    bool shaded = true;
    // Writes one row for each pair of debtor and creditor. The shading flag lives outside both
    // loops, so the stripes carry on from one debtor to the next: two creditors and then one give
    // shaded, plain, shaded.
    for (const auto& debt : ledger) {
        for (const auto& creditor : debt.creditors) {
            const auto line = core::format(text("SettlementMailAOwsBKey"), name(debt.debtor->person()), name(creditor->person()));
            table += row(cell(shaded ? kTextCellShaded : kTextCell, line) +
                         cell(shaded ? kAmountCellShaded : kAmountCell, amount(creditor->amount())));
            shaded = !shaded;
        }
    }
    return table + kTableEnd;
}

std::string SettlementReport::document(const std::shared_ptr<APSettlement>& settlement,
                                       const BizSettlement::LedgerDictionary& ledger) {
    const auto outlays = outlaysTable(settlement);
    const auto shares = sharesTable(settlement);
    const auto whoPaysWhom = whoPaysWhomTable(settlement, ledger);
    // Formats twice: the inner call joins the two localized texts and leaves the title slot of the
    // second in place, and the outer call fills that slot. A slot in the first text would take the
    // title instead.
    const auto heading = core::format(
        core::format("%@ %@", text("SettlementLedgerTitleKey"), text("SettlementLedgerTransactionHasTitleKey")),
        escaped(settlement->title().value_or("")));
    // Digits only: the pattern gives the same text in every locale the app runs in.
    const auto date = NSStringExtension::stringFromDate(settlement->creationDate(), "dd.MM.yyyy", std::nullopt).value_or("");
    // Escaping comes before the line breaks are replaced; the other way round, the inserted tags
    // would be escaped and shown as text.
    auto note = escaped(settlement->note().value_or(""));
    note = core::replaceAll(core::replaceAll(note, "\n", "<br/>"), "\r", "<br/>");
    // Becomes the heading above the outlays table, so the sum stands directly over the rows it
    // covers.
    const auto totalLine = core::format("%@: %@", text("SettlementReceiptListSumExpenditures"), amount(settlement->totalAmount()));
    std::string html = core::format(kDocument, heading, date, text("CommonDescriptionKey"), note, totalLine, outlays,
                                    text("SettlementMailShareTitleKey"), shares, text("SettlementLedgerTitleKey"), whoPaysWhom);
    // Without an owner the signature line is left out and the closing part follows at once.
    if (auto owner = BizPerson::owner())
        html += core::format(kSignature, core::format(text("SettlementLedgerTransactionSignedKey"), name(owner)));
    // Has to be appended last, since it closes the body and the document.
    html += core::format(kDocumentEnd, core::format(kCreatedWith, text("SettlementCreatedWithAppKey")));
    return html;
}
