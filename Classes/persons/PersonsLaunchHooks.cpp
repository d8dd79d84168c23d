/*
 * Registers the person screens, then installs the handler that sorts opened URLs: handleOpenURL
 * sees a URL only after isReturnURL has recognised it.
 */
#include "persons/PersonsLaunchHooks.h"

#include "persons/BizMessageFacebook.h"
#include "persons/PersonScreenClasses.h"
#include "shell/SolvraAppDelegate.h"

void PersonsLaunchHooks::install() {
    PersonScreenClasses::registerAll();
    SolvraAppDelegate::setSignInReturnHandler([](const core::URL& url) {
        SolvraAppDelegate::SignInReturn answer;
        answer.isReturn = BizMessageFacebook::isReturnURL(url);
        if (answer.isReturn) answer.taken = BizMessageFacebook::sharedInstance()->handleOpenURL(url);
        return answer;
    });
}
