#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/Result.h"
#include "messaging/MailComposeViewControllerDelegate.h"
#include "messaging/MailMessage.h"
#include "ui/ViewController.h"

namespace messaging {

// The mail composer. On the desktop, Send writes the message as an .eml file into the outbox
// folder and hands its recipients, subject and text to the desktop's mail handler (a mailto:
// URL through the application's URL opener); Save writes it into the drafts folder.
class MailComposeViewController : public ui::ViewController {
public:
    static constexpr const char* kErrorDomain = "messaging.MailCompose";
    enum ErrorCode : long { WriteFailed = 1, HandlerUnavailable = 2 };

    MailComposeViewController();
    std::string className() const override { return "MailComposeViewController"; }

    // Whether a mail handler is there to take messages.
    static bool canSendMail();
    // <data home>/Outbox and <data home>/Drafts beside Documents.
    static std::string outboxDirectory();
    static std::string draftsDirectory();

    void setMailComposeDelegate(std::weak_ptr<MailComposeViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void setToRecipients(std::vector<std::string> recipients) { message_.toRecipients = std::move(recipients); }
    void setCcRecipients(std::vector<std::string> recipients) { message_.ccRecipients = std::move(recipients); }
    void setBccRecipients(std::vector<std::string> recipients) { message_.bccRecipients = std::move(recipients); }
    void setSubject(std::string subject) { message_.subject = std::move(subject); }
    void setMessageBody(std::string body, bool isHTML);
    void addAttachmentData(core::Data data, std::string mimeType, std::string fileName);
    const MailMessage& message() const { return message_; }

    // The user's three ways out; each tells the delegate once.
    void cancel();
    void save();
    void send();

    // The file the last save or send wrote.
    const std::optional<std::string>& writtenFile() const { return writtenFile_; }

    void loadView() override;

private:
    std::string displayedBody() const;
    core::Result<std::string> writeMessage(const std::string& folder);
    void finish(MailComposeResult result, const std::optional<core::Error>& error);

    MailMessage message_;
    std::weak_ptr<MailComposeViewControllerDelegate> delegate_;
    std::optional<std::string> writtenFile_;
    bool finished_ = false;
};

}  // namespace messaging
