#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "messaging/MessageComposeResult.h"
#include "messaging/MessageComposeViewControllerDelegate.h"
#include "ui/ViewController.h"

namespace ui {
class Button;
class Label;
}

namespace messaging {

// The text-message composer, presented modally. Send hands the message to the desktop's
// "sms:" handler through the application's URL opener; where none is registered the message
// is kept as a file in the outbox folder and the composer says so. Either way the delegate
// hears the result and the presenter dismisses the composer.
class MessageComposeViewController : public ui::ViewController {
public:
    MessageComposeViewController();

    std::string className() const override { return "MessageComposeViewController"; }

    // True unless a test switched it off.
    static bool canSendText();
    static void setCanSendTextOverride(std::optional<bool> canSend);
    // SOLVRA_OUTBOX when set, else Documents/Outbox.
    static std::string outboxFolder();

    const std::vector<std::string>& recipients() const { return recipients_; }
    void setRecipients(std::vector<std::string> recipients);
    const std::string& body() const { return body_; }
    void setBody(std::string body);
    std::weak_ptr<MessageComposeViewControllerDelegate> messageComposeDelegate() const { return delegate_; }
    void setMessageComposeDelegate(std::weak_ptr<MessageComposeViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // What the screen's buttons do.
    void send();
    void cancel();
    // Ends with a chosen result without sending anything (for tests and scripted runs).
    void finishWithResult(MessageComposeResult result);

    // The outbox file of the last message kept there, and what the screen said about it.
    const std::string& lastOutboxFile() const { return lastOutboxFile_; }
    std::string statusText() const;

    void loadView() override;

private:
    bool keepInOutbox(const std::string& link);
    void refreshLabels();

    std::vector<std::string> recipients_;
    std::string body_;
    std::weak_ptr<MessageComposeViewControllerDelegate> delegate_;
    std::string lastOutboxFile_;
    bool finished_ = false;
    std::shared_ptr<ui::Label> recipientsLabel_;
    std::shared_ptr<ui::Label> bodyLabel_;
    std::shared_ptr<ui::Label> statusLabel_;
};

}  // namespace messaging
