#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "messaging/MessageComposeViewController.h"
#include "messaging/MessageComposeViewControllerDelegate.h"
#include "ui/AlertViewDelegate.h"
#include "ui/ViewController.h"

// The one way the app sends a text message. A device that can text gets the message composer;
// one that can call but not text is offered to copy the text and open the messages program;
// any other device is told that texting is not set up. The result is shown in an alert, and a
// sent message is recorded when the caller set all three tracking values first. The shared
// instance is the delegate of every composer and alert it shows. Main thread only.
class BizMessageSMS : public messaging::MessageComposeViewControllerDelegate, public ui::AlertViewDelegate {
public:
    static std::shared_ptr<BizMessageSMS> sharedInstance();

    // Recipients hold at least one number. A message that holds a secret (a password) is never
    // put on the pasteboard.
    static void sendSMSWithMessage(const std::string& message, const std::vector<std::string>& recipients,
                                   const std::shared_ptr<ui::ViewController>& presenter, bool holdsSecret = false);

    // YES when the device can text; otherwise shows the not-set-up alert.
    bool canSendSMS();
    // A new composer whose delegate is this sender; none (after the alert) when the device cannot text.
    std::shared_ptr<messaging::MessageComposeViewController> messageComposeViewController();

    // "sms:" with the recipient's "+" and digits only, escaped; none when no digit is left.
    static std::optional<std::string> smsURLForRecipient(const std::string& recipient);

    void messageComposeViewControllerDidFinishWithResult(messaging::MessageComposeViewController& controller,
                                                         messaging::MessageComposeResult result) override;
    // The go-to-messages button copies the kept text (unless it holds a secret) and opens "sms:".
    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;
    void alertViewWillDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex) override;

    // Tracking of the next sent message, set by the caller.
    const std::optional<std::string>& pathForSendtSMS() const { return pathForSendtSMS_; }
    void setPathForSendtSMS(std::optional<std::string> path) { pathForSendtSMS_ = std::move(path); }
    const std::optional<std::string>& pageForSendtSMS() const { return pageForSendtSMS_; }
    void setPageForSendtSMS(std::optional<std::string> page) { pageForSendtSMS_ = std::move(page); }
    const std::optional<std::string>& appletTitleForSendtSMS() const { return appletTitleForSendtSMS_; }
    void setAppletTitleForSendtSMS(std::optional<std::string> title) { appletTitleForSendtSMS_ = std::move(title); }
    // What the copy-and-open alert keeps while it is up.
    const std::optional<std::string>& smsMessage() const { return smsMessage_; }
    void setSmsMessage(std::optional<std::string> message) { smsMessage_ = std::move(message); }
    const std::optional<std::string>& recepient() const { return recepient_; }
    void setRecepient(std::optional<std::string> recipient) { recepient_ = std::move(recipient); }

private:
    void offerToCopyAndOpen(const std::string& message, const std::string& recipient, bool holdsSecret);

    std::optional<std::string> pathForSendtSMS_;
    std::optional<std::string> pageForSendtSMS_;
    std::optional<std::string> appletTitleForSendtSMS_;
    std::optional<std::string> smsMessage_;
    std::optional<std::string> recepient_;
    bool smsMessageHoldsSecret_ = false;
};
