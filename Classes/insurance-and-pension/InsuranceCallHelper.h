#pragma once

#include <string>

// Calls the three travel-insurance lines. Each call hands the number to BizTelephony and then
// records a "NumberCalled" action under "/Reiseforsikring", whether or not the user goes on
// to place the call.
class InsuranceCallHelper {
public:
    static constexpr const char* kOrderInsuranceNumberSetting = "BankShortNumber";
    static constexpr const char* kSOSInternationalNumberSetting = "SOSInternationalPhoneNumber";
    static constexpr const char* kDamageInsuranceNumberSetting = "DamageInsurancePhoneNumber";

    static void callOrderInsurance();
    static void callSOSInternational();
    static void callDamageInsurance();

private:
    static void call(const char* numberSetting, bool promptForInternationalCalls, const char* eventEnd);
};
