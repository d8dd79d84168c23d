#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Archivable.h"
#include "core/Date.h"

// The record behind one card of the menu's card area: made from a settings entry (or bare,
// with a card kind only) and filled from the first entry of its feed. Every property is
// none until set; nothing checks its value.
class APCampaignElement : public core::Archivable {
public:
    static constexpr const char* kClassName = "APCampaignElement";
    // The keyed-archive keys, in the order they are coded.
    static const std::vector<std::string>& archiveKeys();
    static void registerClass();

    using Text = std::optional<std::string>;

    const Text& typeString() const { return typeString_; }
    void setTypeString(Text value) { typeString_ = std::move(value); }
    const Text& targetString() const { return targetString_; }
    void setTargetString(Text value) { targetString_ = std::move(value); }
    const Text& feedURLKey() const { return feedURLKey_; }
    void setFeedURLKey(Text value) { feedURLKey_ = std::move(value); }
    const Text& searchPageURLKey() const { return searchPageURLKey_; }
    void setSearchPageURLKey(Text value) { searchPageURLKey_ = std::move(value); }
    const Text& URLKey() const { return URLKey_; }
    void setURLKey(Text value) { URLKey_ = std::move(value); }
    const Text& URL() const { return URL_; }
    void setURL(Text value) { URL_ = std::move(value); }
    const Text& imageURL() const { return imageURL_; }
    void setImageURL(Text value) { imageURL_ = std::move(value); }
    const Text& localImageName() const { return localImageName_; }
    void setLocalImageName(Text value) { localImageName_ = std::move(value); }
    const Text& titleKey() const { return titleKey_; }
    void setTitleKey(Text value) { titleKey_ = std::move(value); }
    const Text& shortTitleKey() const { return shortTitleKey_; }
    void setShortTitleKey(Text value) { shortTitleKey_ = std::move(value); }
    const Text& title() const { return title_; }
    void setTitle(Text value) { title_ = std::move(value); }
    const Text& subTitle() const { return subTitle_; }
    void setSubTitle(Text value) { subTitle_ = std::move(value); }
    const Text& content() const { return content_; }
    void setContent(Text value) { content_ = std::move(value); }
    const Text& trackingSubPath() const { return trackingSubPath_; }
    void setTrackingSubPath(Text value) { trackingSubPath_ = std::move(value); }
    const std::optional<core::Date>& publishedDate() const { return publishedDate_; }
    void setPublishedDate(std::optional<core::Date> value) { publishedDate_ = std::move(value); }

    // The feed's link when it is an http or https address with a host; none otherwise, so a
    // feed cannot make a tap open another scheme.
    Text webURL() const;
    // Whether the text is an http or https address with a host.
    static bool isWebAddress(const std::string& text);

    std::string className() const override { return kClassName; }
    std::string description() const override;
    void encode(core::KeyedArchiver& coder) const override;
    bool decode(core::KeyedUnarchiver& coder) override;

    // Equal when all fifteen properties are.
    bool operator==(const APCampaignElement& other) const;

private:
    auto fields() const {
        return std::tie(typeString_, targetString_, feedURLKey_, searchPageURLKey_, URLKey_, URL_, imageURL_,
                        localImageName_, titleKey_, shortTitleKey_, title_, subTitle_, content_, trackingSubPath_,
                        publishedDate_);
    }

    friend struct APCampaignElementFields;

    Text typeString_;
    Text targetString_;
    Text feedURLKey_;
    Text searchPageURLKey_;
    Text URLKey_;
    Text URL_;
    Text imageURL_;
    Text localImageName_;
    Text titleKey_;
    Text shortTitleKey_;
    Text title_;
    Text subTitle_;
    Text content_;
    Text trackingSubPath_;
    std::optional<core::Date> publishedDate_;
};
