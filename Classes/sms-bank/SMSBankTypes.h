#pragma once

// The form an SMS-bank row belongs to (the row's wallView).
enum SMSBankForm : int {
    SMSBankFormMax500 = 0,
    SMSBankFormPay = 1,
    SMSBankFormTransaction = 2,
    SMSBankFormBalance = 3,
    SMSBankFormOverview = 4,
    SMSBankFormBalticBalance = 5,
    SMSBankFormBalticCreditList = 6,
    SMSBankFormBalticDebitList = 7,
};

// How a row is shown and edited (the row's cellType); pick-list entries are plain rows.
enum SMSBankRowKind : int {
    SMSBankRowKindPlain = 0,
    SMSBankRowKindMessage = 1,
    SMSBankRowKindAmount = 2,
    SMSBankRowKindFriend = 3,
    SMSBankRowKindAccount = 4,
    SMSBankRowKindAccountNumber = 5,
    SMSBankRowKindPassword = 6,
};

// The sort positions of accounts: the two predefined entries, then the user's own.
enum SMSBankAccountPosition : int {
    SMSBankAccountPositionPrimary = 0,
    SMSBankAccountPositionAll = 1,
    SMSBankAccountPositionOwn = 2,
};
