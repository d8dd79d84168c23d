#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Value.h"
#include "expenses/APReceipt.h"
#include "persons/APPerson.h"

// The mail that shares one receipt: its name as subject, an HTML body with the total in the
// local currency (and what was paid in a foreign one), the owner's greeting and the footer, and
// the full photo attached as a PNG named after the receipt.
struct ReceiptMail {
    std::string subject;
    std::string htmlBody;
    std::optional<core::Data> attachment;
    std::string attachmentFileName;

    static constexpr const char* kAttachmentMimeType = "image/png";

    static ReceiptMail forReceipt(const APReceipt& receipt, const std::shared_ptr<APPerson>& owner);
    // The receipt's title, or the text of "ReceiptNoTitleKey" for none.
    static std::string name(const APReceipt& receipt);
    // "<name>.png" with the name made one harmless file name: no path separators or control
    // characters, no leading dots, at most 100 bytes.
    static std::string attachmentFileNameFor(const std::string& name);
};
