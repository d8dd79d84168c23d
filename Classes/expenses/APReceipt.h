#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Decimal.h"
#include "persons/APPerson.h"
#include "store/ManagedObject.h"

class APImage;
class APSettlement;
class APTag;
class APTransaction;

// An outlay of a settlement (a creditor who paid, debtors who share it, and the shares of
// its split), or a receipt of the receipts applet (no settlement, a photo and groups).
// `amount` is in the local currency; what was typed in a foreign currency is kept beside it.
class APReceipt : public store::ManagedObject {
public:
    static constexpr const char* kEntityName = "APReceipt";
    static void registerClass();

    std::optional<std::string> title() const;
    void setTitle(const std::optional<std::string>& value);
    std::optional<std::string> note() const;
    void setNote(const std::optional<std::string>& value);
    std::optional<core::Decimal> amount() const;
    void setAmount(const std::optional<core::Decimal>& value);
    std::optional<core::Decimal> foreignAmount() const;
    void setForeignAmount(const std::optional<core::Decimal>& value);
    // The ISO 4217 code of the foreign amount; none for the local currency.
    std::optional<std::string> foreignCurrency() const;
    void setForeignCurrency(const std::optional<std::string>& value);
    // 1 for a receipt of the receipts applet; unset for outlays.
    std::optional<std::int64_t> sourceEnum() const;
    void setSourceEnum(const std::optional<std::int64_t>& value);
    std::optional<double> latitude() const;
    void setLatitude(const std::optional<double>& value);
    std::optional<double> logitude() const;
    void setLogitude(const std::optional<double>& value);
    std::optional<std::string> backendId() const;
    void setBackendId(const std::optional<std::string>& value);
    std::optional<bool> needsBackup() const;
    void setNeedsBackup(const std::optional<bool>& value);

    std::vector<std::shared_ptr<APTag>> tags() const;
    void addTagsObject(const std::shared_ptr<APTag>& tag);
    void removeTagsObject(const std::shared_ptr<APTag>& tag);
    std::shared_ptr<APImage> image() const;
    void setImage(const std::shared_ptr<APImage>& image);
    std::shared_ptr<APPerson> creditor() const;
    void setCreditor(const std::shared_ptr<APPerson>& person);
    std::vector<std::shared_ptr<APPerson>> debtors() const;
    void addDebtors(const std::vector<std::shared_ptr<APPerson>>& persons);
    void removeDebtors(const std::vector<std::shared_ptr<APPerson>>& persons);
    void removeDebtorsObject(const std::shared_ptr<APPerson>& person);
    std::shared_ptr<APSettlement> settlement() const;
    void setSettlement(const std::shared_ptr<APSettlement>& settlement);
    std::vector<std::shared_ptr<APTransaction>> transactions() const;
    void addTransactionsObject(const std::shared_ptr<APTransaction>& transaction);
    void removeTransactions(const std::vector<std::shared_ptr<APTransaction>>& transactions);

    // The display name of the foreign currency: the value itself when it is shorter than two
    // characters, else the currency name looked up by its first two letters.
    std::string localizedForeignCurrencyName() const;
    // The text of "<CODE>-currencyName" for the upper-cased code.
    std::string localizedCurrencyNameForISO(const std::string& code) const;
};
