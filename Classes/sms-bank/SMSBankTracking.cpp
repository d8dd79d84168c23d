/*
 * Maps card classes and form rows to tracking paths and titles, and sends the records. Callers
 * look up an entry and pass its parts to send(), which builds the full path through path(). The
 * tables are built once, on first use, and lookups return copies. A class or row without an entry
 * yields nullopt, leaving the caller to decide what to do.
 */
#include "sms-bank/SMSBankTracking.h"

#include <map>

#include "VuzoRed/RozUviDuzure.h"
#include "sms-bank/SMSBankTypes.h"

// The how-to and info pages have no entry here, nor do the Baltic forms.
std::optional<SMSBankTracking::Page> SMSBankTracking::pageForClass(const std::string& className) {
    static const std::map<std::string, Page> pages = {
        {"AISMSBankBalanceWallCell", {"/SaldoOgBevegelser", "SaldoOgBevegelser"}},
        {"AISMSBankTransactionWallCell", {"/Overfoering", "Overføring"}},
        {"AISMSBankPayWallCell", {"/FamOgVennebet", "FamOgVennebet"}},
        {"AISMSBankMax500WallCell", {"/Småpengebetaling", "Småpengebetaling"}},
    };
    auto found = pages.find(className);
    if (found == pages.end()) return std::nullopt;
    return found->second;
}

// The four page classes keep the sub-paths they have in pageForClass; the three Baltic forms are
// added. The text key names the panel's content.
std::optional<SMSBankTracking::Info> SMSBankTracking::infoForClass(const std::string& className) {
    static const std::map<std::string, Info> infos = {
        {"AISMSBankBalanceWallCell", {"/SaldoOgBevegelser", "SaldoOgBevegelser", "SMSBankInfoBalanceContentKey"}},
        {"AISMSBankPayWallCell", {"/FamOgVennebet", "FamOgVennebet", "SMSBankInfoPayContentKey"}},
        {"AISMSBankTransactionWallCell", {"/Overfoering", "Overføring", "SMSBankInfoTransactionContentKey"}},
        {"AISMSBankBalticBalance", {"/BalticBalance", "SMSBalticBalance", "SMSBankInfoBalticBalanceKey"}},
        {"AISMSBankBalticDebitList", {"/BalticDebitList", "SMSBalticDebitList", "SMSBankInfoBalticDebitListKey"}},
        {"AISMSBankBalticCreditList", {"/BalticCreditList", "SMSBalticCreditList", "SMSBankInfoBalticCreditListKey"}},
        // The transfer of at most 500 is tracked under its overview title.
        {"AISMSBankMax500WallCell", {"/Småpengebetaling", "Oversikt", "SMSBankInfoMax500ContentKey"}},
    };
    auto found = infos.find(className);
    if (found == infos.end()) return std::nullopt;
    return found->second;
}

// Position counts from 0 within the form: the transaction form at position 1 gives
// "/Overfoering/VelgTilKonto", at position 2 nothing. The title stays that of the form, so only
// the path tells the lists apart.
std::optional<SMSBankTracking::Page> SMSBankTracking::checklistForRow(int form, int position) {
    if (form == SMSBankFormBalance && position == 0) return Page{"/SaldoOgBevegelser/VelgKonto", "SaldoOgBevegelser"};
    if (form == SMSBankFormTransaction && position == 0) return Page{"/Overfoering/VelgFraKonto", "Overføring"};
    if (form == SMSBankFormTransaction && position == 1) return Page{"/Overfoering/VelgTilKonto", "Overføring"};
    // This one is joined with a comma.
    if (form == SMSBankFormPay && position == 0) return Page{"/FamOgVennebet,/VelgVenn", "FamOgVennebet"};
    return std::nullopt;
}

std::string SMSBankTracking::path(const std::string& subPath, const std::string& end) {
    return RozUviDuzure::webTrendPathMainPath(kMainPath, subPath, end);
}

// The sub-path is passed without the main path, since path() puts that in; a caller adding it
// would have it twice.
void SMSBankTracking::send(const std::string& subPath, const std::string& end, const std::string& title, int kind) {
    RozUviDuzure::sharedInstance()->sendEventWithType(kind, path(subPath, end), title, kAppletName);
}
