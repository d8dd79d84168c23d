#pragma once

#include <memory>
#include <optional>
#include <string>

#include "expenses/APReceipt.h"
#include "expenses/APTag.h"

// What a gallery level is about or a gallery tile shows: nothing, a text (the all-receipts
// entry or the add-group entry), a tag or a receipt.
struct ReceiptGalleryObject {
    std::optional<std::string> text;
    std::shared_ptr<APTag> tag;
    std::shared_ptr<APReceipt> receipt;

    static ReceiptGalleryObject ofText(std::string value) { return {std::move(value), nullptr, nullptr}; }
    static ReceiptGalleryObject ofTag(std::shared_ptr<APTag> value) { return {std::nullopt, std::move(value), nullptr}; }
    static ReceiptGalleryObject ofReceipt(std::shared_ptr<APReceipt> value) {
        return {std::nullopt, nullptr, std::move(value)};
    }

    bool isNothing() const { return !text && !tag && !receipt; }
    bool operator==(const ReceiptGalleryObject&) const = default;
};
