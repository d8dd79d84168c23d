/*
 * Builds a campaign element from a settings dictionary by walking a table that pairs each key with
 * a setter, so supporting another string property takes only one more row.
 */
#include "campaigns/BizCampaignElementFactory.h"

#include <string>
#include <utility>

namespace {

using Setter = void (APCampaignElement::*)(APCampaignElement::Text);

// Works for all rows because the setters share one signature; the key points to a string literal,
// which lives as long as the program.
struct EntryKey {
    const char* key;
    Setter set;
};

constexpr EntryKey kEntryKeys[] = {
    {"typeString", &APCampaignElement::setTypeString},
    {"targetString", &APCampaignElement::setTargetString},
    {"trackingSubPath", &APCampaignElement::setTrackingSubPath},
    {"URLKey", &APCampaignElement::setURLKey},
    {"feedURLKey", &APCampaignElement::setFeedURLKey},
    {"titleKey", &APCampaignElement::setTitleKey},
    {"shortTitleKey", &APCampaignElement::setShortTitleKey},
    {"searchPageURLKey", &APCampaignElement::setSearchPageURLKey},
    {"localImageName", &APCampaignElement::setLocalImageName},
};

}  // namespace

std::shared_ptr<APCampaignElement> BizCampaignElementFactory::createFromDictionary(
    const core::Value::Dictionary& dictionary) {
    auto element = std::make_shared<APCampaignElement>();
    for (const auto& [key, set] : kEntryKeys) {
        auto found = dictionary.find(key);
        if (found == dictionary.end()) continue;
        // asString gives null for other types, so such a property keeps the value a new element
        // starts with.
        if (const std::string* text = found->second.asString()) ((*element).*set)(*text);
    }
    return element;
}
