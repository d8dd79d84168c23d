#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "expenses/APReceipt.h"
#include "expenses/APSettlement.h"
#include "expenses/BizSettlement.h"
#include "persons/APPerson.h"

// The settlement report mailed to the participants: one HTML document with the outlays,
// each participant's shares and the who-pays-whom lines. Record text (names, titles, the
// note) is escaped; the localized texts go in as they are, since they may carry markup.
// Amounts are written with "." as grouping separator.
class SettlementReport {
public:
    static std::string outlayRow(const std::shared_ptr<APReceipt>& receipt, bool rowIsOdd,
                                 const std::vector<std::shared_ptr<APPerson>>& personOrder);
    static std::string outlaysTable(const std::shared_ptr<APSettlement>& settlement);
    static std::string sharesTable(const std::shared_ptr<APSettlement>& settlement);
    static std::string whoPaysWhomTable(const std::shared_ptr<APSettlement>& settlement,
                                        const BizSettlement::LedgerDictionary& ledger);
    static std::string document(const std::shared_ptr<APSettlement>& settlement,
                                const BizSettlement::LedgerDictionary& ledger);

    // The participants in the one order of every table of a report: as they were added.
    static std::vector<std::shared_ptr<APPerson>> participants(const std::shared_ptr<APSettlement>& settlement);
    static std::string escaped(std::string_view text);
};
