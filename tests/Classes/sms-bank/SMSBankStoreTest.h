#pragma once

#include <memory>
#include <string>

#include "Classes/persons/PersonStoreTest.h"
#include "sms-bank/APAccount.h"
#include "sms-bank/APBankTableCell.h"
#include "sms-bank/BizSMSBank.h"
#include "sms-bank/SMSBankTypes.h"

namespace smsbanktest {

// A fresh main store with the SMS bank's records known, English texts.
class SMSBankStoreTest : public personstest::PersonStoreTest {
protected:
    void SetUp() override {
        BizSMSBank::registerEntityClasses();
        personstest::PersonStoreTest::SetUp();
    }
    // What the app does at every launch, on the store as it is.
    static void launch() {
        resetStores();
        BizSMSBank::repairAtLaunch();
    }
    static std::shared_ptr<APAccount> ownAccount(const std::string& name) {
        auto account = BizSMSBank::account();
        account->setAccountName(name);
        return account;
    }
    static std::shared_ptr<APPerson> smsFriend(const std::string& nickName, const std::string& first = "Kari") {
        auto person = storedPerson(first, "Nordmann");
        person->setNickName(nickName);
        return person;
    }
    static std::shared_ptr<APBankTableCell> row(int form, int position) {
        for (const auto& candidate : BizSMSBank::allBankTableCells())
            if (candidate->wallView() == form && candidate->tablePosition() == position) return candidate;
        return nullptr;
    }
};

}  // namespace smsbanktest
