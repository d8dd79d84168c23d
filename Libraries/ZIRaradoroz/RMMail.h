#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Error.h"
#include "messaging/MailComposeViewController.h"
#include "ui/ViewController.h"

// The shared mail sender: opens the mail composer with one recipient, a subject and a body,
// presented by the delegate screen, and reports the outcome in an alert.
class RMMail : public messaging::MailComposeViewControllerDelegate {
public:
    static std::shared_ptr<RMMail> sharedRMMail();

    const std::string& subject() const { return subject_; }
    void setSubject(std::string subject) { subject_ = std::move(subject); }
    const std::string& body() const { return body_; }
    void setBody(std::string body) { body_ = std::move(body); }
    bool useHTML() const { return useHTML_; }
    void setUseHTML(bool useHTML) { useHTML_ = useHTML; }
    const std::string& recipient() const { return recipient_; }
    void setRecipient(std::string recipient) { recipient_ = std::move(recipient); }
    // The screen that presents the composer; not owned.
    std::shared_ptr<ui::ViewController> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ui::ViewController> delegate) { delegate_ = std::move(delegate); }

    void openMail();
    void mailComposeControllerDidFinishWithResult(messaging::MailComposeViewController& controller,
                                                  messaging::MailComposeResult result,
                                                  const std::optional<core::Error>& error) override;

private:
    RMMail() = default;

    std::string subject_;
    std::string body_;
    bool useHTML_ = false;
    std::string recipient_;
    std::weak_ptr<ui::ViewController> delegate_;
};
