/*
 * Turns each of the three calls into a settings key, a prompt flag and the end of a tracking path,
 * which the shared private method uses to dial and then record the event.
 */
#include "insurance-and-pension/InsuranceCallHelper.h"

#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingEventKind.h"
#include "VuzoRed/TrackingPathConstants.h"
#include "shell/BizSettings.h"
#include "shell/BizTelephony.h"

void InsuranceCallHelper::callOrderInsurance() { call(kOrderInsuranceNumberSetting, true, "/CallOrderInsurance"); }

// Passes false for the international-call prompt, where the other two lines pass true.
void InsuranceCallHelper::callSOSInternational() {
    call(kSOSInternationalNumberSetting, false, "/CallSOSInternational");
}

void InsuranceCallHelper::callDamageInsurance() { call(kDamageInsuranceNumberSetting, true, "/CallDamageInsurance"); }

void InsuranceCallHelper::call(const char* numberSetting, bool promptForInternationalCalls, const char* eventEnd) {
    // The argument is a settings key, not a phone number; the number is looked up on each call and
    // not kept here.
    BizTelephony::callNumberPromptForInternationalCalls(BizSettings::stringForKey(numberSetting),
                                                       promptForInternationalCalls);
    RozUviDuzure::sharedInstance()->sendEventWithType(
        TrackingEventKindAction, RozUviDuzure::webTrendPathMainPath(TrackingPathReiseforsikring, "", eventEnd),
        TrackingTitleNumberCalled, TrackingAppletReiseforsikring);
}
