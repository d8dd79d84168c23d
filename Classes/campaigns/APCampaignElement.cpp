/*
 * Stores, compares and archives the record behind a card. A table pairs each text property's
 * archive key with its member, and encode and decode both walk archiveKeys and look up the member
 * there, so the two stay in step. The published date is the one property outside the table,
 * recognised by its failed lookup. Links pass through webURL, which hands out only http and https
 * addresses.
 */
#include "campaigns/APCampaignElement.h"

#include <mutex>

#include "core/ArchivableRegistry.h"
#include "core/KeyedArchiver.h"
#include "core/KeyedUnarchiver.h"
#include "core/URL.h"

// The text properties by archive key. Befriended by the element, for the member pointers.
struct APCampaignElementFields {
    using Text = APCampaignElement::Text APCampaignElement::*;
    static Text textForKey(const std::string& key);
};

namespace {

constexpr const char* kPublishedDateKey = "publishedDateCampaign";

std::string shown(const APCampaignElement::Text& text) { return text ? *text : "(null)"; }

}  // namespace

// Gives nullptr for a key not in the table, which encode and decode take to mean the date. A new
// text property therefore needs an entry here as well as in archiveKeys and fields; listed only in
// archiveKeys, it would be coded as the date.
APCampaignElementFields::Text APCampaignElementFields::textForKey(const std::string& key) {
    static const std::vector<std::pair<std::string, Text>> table = {
        {"typeString", &APCampaignElement::typeString_},
        {"targetString", &APCampaignElement::targetString_},
        {"feedURLKey", &APCampaignElement::feedURLKey_},
        {"searchPageURLKey", &APCampaignElement::searchPageURLKey_},
        {"URLKey", &APCampaignElement::URLKey_},
        {"URLCampaign", &APCampaignElement::URL_},
        {"titleCampaign", &APCampaignElement::title_},
        {"titleKey", &APCampaignElement::titleKey_},
        {"shortTitleKey", &APCampaignElement::shortTitleKey_},
        {"subTitleCampaign", &APCampaignElement::subTitle_},
        {"imageURLCampaign", &APCampaignElement::imageURL_},
        {"localImageName", &APCampaignElement::localImageName_},
        {"contentCampaign", &APCampaignElement::content_},
        {"trackingSubPath", &APCampaignElement::trackingSubPath_},
    };
    for (const auto& [name, member] : table)
        if (name == key) return member;
    return nullptr;
}

const std::vector<std::string>& APCampaignElement::archiveKeys() {
    static const std::vector<std::string> keys = {
        "typeString",     "targetString",  "feedURLKey",       "searchPageURLKey", "URLKey",
        "URLCampaign",    "titleCampaign", "titleKey",         "shortTitleKey",    "subTitleCampaign",
        "imageURLCampaign", "localImageName", "contentCampaign", "trackingSubPath", kPublishedDateKey,
    };
    return keys;
}

void APCampaignElement::registerClass() {
    // Registration runs once per process, however many callers or threads ask for it.
    static std::once_flag once;
    std::call_once(once, [] { core::ArchivableRegistry::shared().registerClass<APCampaignElement>(kClassName); });
}

bool APCampaignElement::operator==(const APCampaignElement& other) const { return fields() == other.fields(); }

bool APCampaignElement::isWebAddress(const std::string& text) {
    auto url = core::URL::parse(text);
    if (!url) return false;
    const std::string scheme = url->scheme();
    return (scheme == "http" || scheme == "https") && !url->host().empty();
}

APCampaignElement::Text APCampaignElement::webURL() const {
    // Returns the stored text unchanged; a refused link can still be read through URL().
    if (URL_ && isWebAddress(*URL_)) return URL_;
    return std::nullopt;
}

std::string APCampaignElement::description() const {
    std::string date = publishedDate_ ? std::to_string(publishedDate_->timeIntervalSince1970()) : "(null)";
    return "APCampaignElement: <URL = '" + shown(URL_) + "', title = '" + shown(title_) + "', subTitle = '" +
           shown(subTitle_) + "', imageURL = '" + shown(imageURL_) + "', content = '" + shown(content_) +
           "', publishedDate = '" + date + "'>";
}

void APCampaignElement::encode(core::KeyedArchiver& coder) const {
    for (const auto& key : archiveKeys()) {
        if (auto member = APCampaignElementFields::textForKey(key)) {
            // A property that is none writes no key, so an element with only a card kind archives
            // typeString alone.
            if (this->*member) coder.encode(key, *(this->*member));
        } else if (publishedDate_) {
            coder.encode(key, *publishedDate_);
        }
    }
}

// Assigns every property, replacing whatever the element held before, and reports success
// whichever keys had values.
bool APCampaignElement::decode(core::KeyedUnarchiver& coder) {
    for (const auto& key : archiveKeys()) {
        if (auto member = APCampaignElementFields::textForKey(key))
            this->*member = coder.decodeString(key);
        else
            publishedDate_ = coder.decodeDate(key);
    }
    return true;
}
