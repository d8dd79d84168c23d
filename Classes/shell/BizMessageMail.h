#pragma once

#include <memory>
#include <optional>
#include <string>

#include "messaging/MailComposeViewController.h"
#include "messaging/MailComposeViewControllerDelegate.h"
#include "ui/AlertViewDelegate.h"

// The one way the app writes e-mail: hands out the mail composer with itself as its delegate
// (or shows that no mail account is set up), shows the result, dismisses the composer, and
// checks e-mail addresses. A caller that becomes the composer's delegate itself forwards the
// result here. The instance is the delegate of its result alerts. Main thread only.
class BizMessageMail : public messaging::MailComposeViewControllerDelegate, public ui::AlertViewDelegate {
public:
    static std::shared_ptr<BizMessageMail> sharedInstance();

    // YES when mail can be sent; otherwise shows the not-set-up alert and answers NO.
    static bool canSendEmail();
    // YES when there is an "@" that is neither the first nor the last character, and the part
    // after the first "@" has a "." that is not its first character, no further "@" and no "."
    // at its end. Nothing else is looked at.
    static bool isValidEmailAddress(const std::optional<std::string>& address);

    // A new composer whose delegate is this sender; none (after the alert) when mail cannot be sent.
    std::shared_ptr<messaging::MailComposeViewController> mailComposeViewController();

    // The result alert (none for cancelled), then the composer is dismissed, animated.
    void mailComposeControllerDidFinishWithResult(messaging::MailComposeViewController& controller,
                                                  messaging::MailComposeResult result,
                                                  const std::optional<core::Error>& error) override;
};
