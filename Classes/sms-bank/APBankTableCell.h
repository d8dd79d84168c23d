/*
 * Gives a form row typed access to values kept under string keys. Number and text accessors pass
 * through the small private helpers, and relations through casts in the source file. wallView and
 * tablePosition together place a row, and BizSMSBank fetches by the first and sorts by the second.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "persons/APPerson.h"
#include "sms-bank/APAccount.h"
#include "store/ManagedObject.h"

// One row of one SMS form: its form, place and kind, its text keys, what the user typed and
// the account or friend chosen. Rows live for one run of the process.
class APBankTableCell : public store::ManagedObject {
public:
    static constexpr const char* kEntityName = "APBankTableCell";
    static void registerClass();

    // The form the row belongs to, compared with the SMSBankForm constants.
    int wallView() const { return integer("wallView"); }
    void setWallView(int form) { setInteger("wallView", form); }
    int tablePosition() const { return integer("tablePosition"); }
    void setTablePosition(int position) { setInteger("tablePosition", position); }
    int cellType() const { return integer("cellType"); }
    void setCellType(int kind) { setInteger("cellType", kind); }

    // Holds a text key, not display text; the default rows fill it and cellDescription with such
    // keys.
    std::optional<std::string> cellTitle() const { return stringForKey("cellTitle"); }
    void setCellTitle(const std::optional<std::string>& key) { setText("cellTitle", key); }
    std::optional<std::string> cellDescription() const { return stringForKey("cellDescription"); }
    void setCellDescription(const std::optional<std::string>& key) { setText("cellDescription", key); }
    std::optional<std::string> cellAmount() const { return stringForKey("cellAmount"); }
    void setCellAmount(const std::optional<std::string>& amount) { setText("cellAmount", amount); }
    std::optional<std::string> cellMessage() const { return stringForKey("cellMessage"); }
    void setCellMessage(const std::optional<std::string>& message) { setText("cellMessage", message); }
    // A number kept as text in the row itself, separate from the account relation.
    std::optional<std::string> cellAccountNo() const { return stringForKey("cellAccountNo"); }
    void setCellAccountNo(const std::optional<std::string>& number) { setText("cellAccountNo", number); }

    std::shared_ptr<APAccount> account() const;
    void setAccount(const std::shared_ptr<APAccount>& account);
    std::shared_ptr<APPerson> person() const;
    void setPerson(const std::shared_ptr<APPerson>& person);

private:
    // A missing value reads as 0, so an unset position cannot be told from the first one.
    int integer(const char* key) const { return static_cast<int>(integerForKey(key).value_or(0)); }
    void setInteger(const char* key, int value) { setValueForKey(key, core::Value(value)); }
    void setText(const char* key, const std::optional<std::string>& value);
};
