/*
 * Maps a form row to its pick list.
 */
#include "sms-bank/SMSBankChecklistSource.h"

#include "sms-bank/BizSMSBank.h"
#include "sms-bank/SMSBankTypes.h"

SMSBankChecklistSource SMSBankChecklistSource::forRow(int form, int position, int kind) {
    // The form is tested before the kind, so a transfer row gets accounts whatever its kind;
    // position 1 gets "sortPosition == 2".
    if (form == SMSBankFormTransaction)
        return {false, std::string(position == 0 ? "sortPosition > 1" : BizSMSBank::kOwnAccountPredicate)};
    if (kind == SMSBankRowKindFriend) return {true, std::string(BizSMSBank::kSMSFriendPredicate)};
    return {false, std::nullopt};
}
