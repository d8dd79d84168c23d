#pragma once

// The four kinds of signed quick-balance requests.
enum eBalanceInAppDownloadType : int {
    eBalanceInAppDownloadTypeAccounts = 1,
    eBalanceInAppDownloadTypeSumBalance = 2,
    eBalanceInAppDownloadTypeTransactions = 3,
    eBalanceInAppDownloadTypeEInvoice = 4,
};
