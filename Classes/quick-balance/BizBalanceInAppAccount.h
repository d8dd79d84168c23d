#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Date.h"
#include "core/Value.h"

// One quick-balance account: what the account list says of it, its balances and 30-day
// sums as the bank writes amounts ("1 234 567,89"), the states of the card's two sides
// and its last transactions.
class BizBalanceInAppAccount {
public:
    enum CardStatus : int { Ready = 0, Loading = 1, Failed = 2 };

    // A reply amount ("1234567.891", "-", "12") as an amount text ("1 234 567,89").
    static std::string getSanityCheckedBalance(const std::string& text);
    // Blanks between groups of three digits; "????" for a missing text.
    static std::string getTripletFormattedNumber(const std::optional<std::string>& text);
    // A reply value (number or text) as text; `fallback` when missing or null.
    static std::string textOfValue(const core::Value* value, const std::string& fallback);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& balance() const { return balance_; }
    void setBalance(const std::string& text) { balance_ = getSanityCheckedBalance(text); }
    const std::string& balanceNOK() const { return balanceNOK_; }
    void setBalanceNOK(const std::string& text) { balanceNOK_ = getSanityCheckedBalance(text); }
    const std::string& credit() const { return credit_; }
    void setCredit(const std::string& text) { credit_ = shortAmount(text); }
    const std::string& debit() const { return debit_; }
    void setDebit(const std::string& text) { debit_ = shortAmount(text); }
    const std::string& currencyType() const { return currencyType_; }
    void setCurrencyType(std::string code) { currencyType_ = std::move(code); }
    const core::Value::Array& transactions() const { return transactions_; }
    void setTransactions(core::Value::Array transactions) { transactions_ = std::move(transactions); }
    const std::optional<core::Date>& frontLastUpdated() const { return frontLastUpdated_; }
    void setFrontLastUpdated(std::optional<core::Date> date) { frontLastUpdated_ = date; }
    const std::string& accountID() const { return accountID_; }
    void setAccountID(std::string id) { accountID_ = std::move(id); }
    bool isAccountOwner() const { return isAccountOwner_; }
    void setIsAccountOwner(bool owner) { isAccountOwner_ = owner; }

    int cardFrontStatus() const { return cardFrontStatus_; }
    void setCardFrontStatus(int status);
    int cardBackStatus() const { return cardBackStatus_; }
    void setCardBackStatus(int status);
    // What the attached card front and transaction view do to redraw; empty when detached.
    void setWallCellRedraw(std::function<void()> redraw) { wallCellRedraw_ = std::move(redraw); }
    void setTransactionViewRedraw(std::function<void()> redraw) { transactionViewRedraw_ = std::move(redraw); }

    std::string getAvailableBalanceKroner() const;
    std::string getAvailableBalanceOre() const;
    std::string getFrontLastUpdatedDateAsString() const;
    std::string getTransactionName(std::size_t row) const;
    std::string getTransactionDate(std::size_t row) const;
    std::string getTransactionAmount(std::size_t row) const;

private:
    static std::string shortAmount(const std::string& text);
    const core::Value* transactionField(std::size_t row, const std::string& key) const;

    std::string name_;
    std::string balance_;
    std::string balanceNOK_;
    std::string credit_;
    std::string debit_;
    std::string currencyType_;
    core::Value::Array transactions_;
    int cardFrontStatus_ = Failed;
    int cardBackStatus_ = Failed;
    std::optional<core::Date> frontLastUpdated_;
    std::string accountID_;
    bool isAccountOwner_ = false;
    std::function<void()> wallCellRedraw_;
    std::function<void()> transactionViewRedraw_;
};
