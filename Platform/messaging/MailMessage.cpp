/*
 * Turns a mail into two text forms: a MIME message to be stored and a mailto URL for a handler.
 * Small helpers clean or encode single values, and the two methods join the results without
 * changing the mail. With no attachments the body is the message's only content; otherwise it
 * becomes the first part of a multipart message.
 */
#include "messaging/MailMessage.h"

#include <algorithm>

#include "core/Base64.h"
#include "core/DateFormatter.h"
#include "core/PercentEscaping.h"
#include "core/RegularExpression.h"

namespace messaging {
namespace {

// Breaks are dropped, not replaced, so "a\r\nb" becomes "ab". One left in a header value would
// begin a new header line.
std::string withoutLineBreaks(const std::string& text) {
    std::string clean;
    for (char c : text)
        if (c != '\r' && c != '\n') clean += c;
    return clean;
}

std::string addressList(const std::vector<std::string>& addresses) {
    std::string list;
    for (const auto& address : addresses) {
        const std::string clean = withoutLineBreaks(address);
        // Skipped before the comma is added, so an address that is empty after cleaning leaves no
        // gap in the list.
        if (clean.empty()) continue;
        if (!list.empty()) list += ", ";
        list += clean;
    }
    return list;
}

// Base64 wrapped at 76 characters per line.
std::string wrappedBase64(const core::Data& bytes) {
    const std::string encoded = core::base64Encode(bytes);
    std::string wrapped;
    // An encoding of 100 characters gives lines of 76 and 24, each ended by CRLF; empty data gives
    // an empty string.
    for (size_t i = 0; i < encoded.size(); i += 76) wrapped += encoded.substr(i, 76) + "\r\n";
    return wrapped;
}

// Printable ASCII passes unchanged. Any other byte, a tab or line break included, causes the whole
// text to be encoded: "é" becomes "=?UTF-8?B?w6k=?=".
std::string encodedWord(const std::string& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
    });
    if (plain) return text;
    return "=?UTF-8?B?" + core::base64Encode(std::string_view(text)) + "?=";
}

std::string quotedParameter(const std::string& value) {
    std::string quoted = "\"";
    for (char c : withoutLineBreaks(value)) {
        // The backslash keeps a quote in the value from ending the parameter early.
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Cuts each run from "<" to the next ">", so "<b>Hi</b>" becomes "Hi"; entities such as "&amp;"
// stay as written. The pattern is compiled on the first call only.
std::string plainText(const std::string& html) {
    static const auto tags = core::RegularExpression::compile("<[^>]*>");
    return tags->replaceAll(html, "");
}

}  // namespace

std::string MailMessage::mimeText(core::Date date, const std::string& boundary) const {
    // The fixed locale keeps day and month names in English whatever the user's settings are.
    core::DateFormatter formatter("EEE, dd MMM yyyy HH:mm:ss Z", "en_US_POSIX");
    formatter.setTimeZone("UTC");
    std::string text;
    text += "Date: " + formatter.stringFromDate(date) + "\r\n";
    if (!toRecipients.empty()) text += "To: " + addressList(toRecipients) + "\r\n";
    if (!ccRecipients.empty()) text += "Cc: " + addressList(ccRecipients) + "\r\n";
    if (!bccRecipients.empty()) text += "Bcc: " + addressList(bccRecipients) + "\r\n";
    text += "Subject: " + encodedWord(subject) + "\r\n";
    text += "MIME-Version: 1.0\r\n";
    // Some mail programs read this header as a request to open the file as an editable draft.
    text += "X-Unsent: 1\r\n";
    const std::string bodyType = isHTML ? "text/html" : "text/plain";
    // Holds its own headers and blank line, so it can either finish the main header block or
    // follow a boundary line.
    const std::string bodyPart = "Content-Type: " + bodyType +
                                 "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                                 wrappedBase64(core::Data(body.begin(), body.end()));
    if (attachments.empty()) return text + bodyPart;
    text += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    text += "--" + boundary + "\r\n" + bodyPart;
    for (const auto& attachment : attachments) {
        const std::string type = attachment.mimeType.empty() ? "application/octet-stream"
                                                             : withoutLineBreaks(attachment.mimeType);
        text += "--" + boundary + "\r\n";
        text += "Content-Type: " + type + "; name=" + quotedParameter(attachment.fileName) + "\r\n";
        text += "Content-Disposition: attachment; filename=" + quotedParameter(attachment.fileName) + "\r\n";
        text += "Content-Transfer-Encoding: base64\r\n\r\n";
        text += wrappedBase64(attachment.data);
    }
    // The two dashes after the boundary mark the end of the last part.
    return text + "--" + boundary + "--\r\n";
}

std::string MailMessage::mailtoURLString() const {
    std::string url = "mailto:";
    // Tracks whether an address was written, not the loop position, so a skipped first address
    // leaves no leading comma.
    bool first = true;
    for (const auto& address : toRecipients) {
        const std::string clean = withoutLineBreaks(address);
        if (clean.empty()) continue;
        if (!first) url += ",";
        url += core::addPercentEscapes(clean, core::PercentEscapeSet::IllegalAndReserved);
        first = false;
    }
    url += "?subject=" + core::addPercentEscapes(subject, core::PercentEscapeSet::IllegalAndReserved);
    url += "&body=" + core::addPercentEscapes(isHTML ? plainText(body) : body, core::PercentEscapeSet::IllegalAndReserved);
    return url;
}

}  // namespace messaging
