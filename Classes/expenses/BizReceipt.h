#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "expenses/APReceipt.h"
#include "expenses/APSettlement.h"
#include "expenses/APTag.h"
#include "persons/APPerson.h"

// Receipts, outlays and groups in the main context, the first-use flags of the receipts
// and settlement applets, and the split of an outlay into signed shares. Class operations,
// for the main thread. A fetch answers nullopt when it failed.
class BizReceipt {
public:
    static constexpr const char* kReceiptGalleryShownKey = "isFirstTimeShowingReceiptGallery";
    static constexpr const char* kSettlementShownKey = "isFirstTimeShowingSettlement";

    using Receipts = std::vector<std::shared_ptr<APReceipt>>;
    using Tags = std::vector<std::shared_ptr<APTag>>;

    // True the first time ever (the flag is then written), false afterwards.
    static bool isFirstTimeOpeningReceiptGallery();
    static bool isFirstTimeOpeningSettlement();

    // New records, unsaved.
    static std::shared_ptr<APReceipt> receipt();
    static std::shared_ptr<APReceipt> receiptWithTag(const std::shared_ptr<APTag>& tag);
    // Deletes the receipt only; no save.
    static void removeReceipt(const std::shared_ptr<APReceipt>& receipt);

    static std::optional<Receipts> receipts();
    static std::optional<Receipts> receiptsWithoutTag();
    // By title.
    static std::optional<Receipts> receiptsWithSource(int source);
    static std::optional<Receipts> receiptsWithoutPersons();
    static std::optional<Receipts> receiptsWithNoCreditorAndWithoutSettlementOrWithSettlement(
        const std::shared_ptr<APSettlement>& settlement);
    // The outlays of the settlement the person paid (the owner for none), by title.
    static std::optional<Receipts> receiptsFromSettlementForCreditor(const std::shared_ptr<APSettlement>& settlement,
                                                                     const std::shared_ptr<APPerson>& creditor);
    static std::optional<Receipts> receiptsFromSettlementWherePersonIsDebtor(const std::shared_ptr<APSettlement>& settlement,
                                                                             const std::shared_ptr<APPerson>& person);

    // Deletes the receipt's shares, then the receipt, and saves.
    static void deleteReceipt(const std::shared_ptr<APReceipt>& receipt);

    static std::shared_ptr<APTag> tag();
    static std::optional<Tags> tags();
    // Deletes the tag only; no save.
    static void removeTag(const std::shared_ptr<APTag>& tag);
    // Takes the tag off its receipts, deletes it and saves; the receipts stay.
    static void deleteTag(const std::shared_ptr<APTag>& tag);

    // The split. For an outlay of a settlement: its shares and debtors are replaced, the
    // creditor set, and (with debtors and a creditor) every debtor but the creditor owes
    // -(amount / number of debtors) at the decimal type's full precision while the creditor
    // is owed the sum of those shares, added one by one. The old shares are deleted either
    // way (a receipt without settlement keeps creditor and debtors), then the context is
    // saved. A missing amount counts as zero; without a creditor no shares are made.
    static void recalculateTransactionsForReceipt(const std::shared_ptr<APReceipt>& receipt,
                                                  const std::shared_ptr<APPerson>& creditorSelected,
                                                  const std::vector<std::shared_ptr<APPerson>>& debotrsSelected);
};
