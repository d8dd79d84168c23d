#pragma once

#include <memory>

#include "campaigns/APCampaignElement.h"
#include "core/Value.h"

// Turns one settings entry of the card sections into a campaign element.
class BizCampaignElementFactory {
public:
    // The nine string keys of the entry, each copied to the property of the same name; other
    // keys, and values that are not strings, are ignored.
    static std::shared_ptr<APCampaignElement> createFromDictionary(const core::Value::Dictionary& dictionary);
};
