#pragma once

#include <string>
#include <vector>

#include "core/Date.h"
#include "messaging/MailAttachment.h"

namespace messaging {

// A mail as the composer holds it, and its MIME form (RFC 5322 with RFC 2045 bodies).
class MailMessage {
public:
    std::vector<std::string> toRecipients;
    std::vector<std::string> ccRecipients;
    std::vector<std::string> bccRecipients;
    std::string subject;
    std::string body;
    bool isHTML = false;
    std::vector<MailAttachment> attachments;

    // The whole message: headers, the text part (Base64) and each
    // attachment Base64-encoded in a multipart/mixed body. Header values cannot carry line
    // breaks: addresses lose them, the subject is written as an encoded word.
    std::string mimeText(core::Date date, const std::string& boundary) const;

    // "mailto:" with the recipients, the subject and the body as plain text.
    std::string mailtoURLString() const;
};

}  // namespace messaging
