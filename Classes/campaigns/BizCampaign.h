#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaigns/APCampaignElement.h"
#include "campaigns/BizCampaignDelegate.h"

class APURLConnection;
class BizLocalizedData;

// Downloads the feeds of the card sections one after another, from the last settings entry
// to the first, has each parsed on the parse thread and reports the filled elements in one
// array. A feed whose address gives no http or https request, whose download fails or whose
// body cannot be read is left out. Main thread only; make it with std::make_shared.
class BizCampaign : public std::enable_shared_from_this<BizCampaign> {
public:
    static constexpr const char* kCampaignsSection = "Campaigns";
    static constexpr const char* kBalanceInAppCampaignsSection = "BalanceInAppCampaigns";
    static constexpr const char* kElementArrayKey = "CampaignElementArray";
    static constexpr const char* kUpdatedKey = "CampaignElementUpdated";
    static constexpr const char* kLanguageKey = "CampaignElementLanguage";
    static constexpr const char* kUserSetLanguageKey = "UserSetLanguage";
    static constexpr double kReloadInterval = 21600;

    using Elements = std::vector<std::shared_ptr<APCampaignElement>>;

    BizCampaign();
    ~BizCampaign();
    BizCampaign(const BizCampaign&) = delete;
    BizCampaign& operator=(const BizCampaign&) = delete;

    void startLoadingAllCampaignElements();
    // One element per entry of the section in use, in settings order.
    Elements readCampaignsToLoadFromPlist() const;
    void startDownloadingNextCampaignElements();
    // Ends the download under way; no report follows and nothing restarts the run.
    void stopLoadingCampaingElements();

    // The array in the process-wide slot and in the user defaults.
    static void saveCampaignElements(const Elements& elements);
    // The slot's array, else the stored one; none when neither exists.
    static std::optional<Elements> loadCampaignElements();
    // Whether six hours have passed since the last answer yes, or the language changed.
    static bool shouldReloadCampaignElements();

    std::shared_ptr<BizCampaignDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BizCampaignDelegate> delegate) { delegate_ = std::move(delegate); }

    // The settings file the sections come from (the bundle's by default).
    void setLocalizedData(std::shared_ptr<const BizLocalizedData> data) { localizedData_ = std::move(data); }
    // The feed address behind a URLKey (the string tables by default).
    void setAddressForKey(std::function<std::string(const std::string&)> lookup) { addressForKey_ = std::move(lookup); }

    const Elements& allCampaignElements() const { return allCampaignElements_; }
    int queuePosition() const { return queuePosition_; }

private:
    class ConnectionListener;
    friend class ConnectionListener;

    void reCreateConnection();
    void didStartDownloading();
    void didFailDownloading();
    void didFinishParsing(const std::shared_ptr<APCampaignElement>& element);
    void finishRun();

    std::weak_ptr<BizCampaignDelegate> delegate_;
    std::shared_ptr<const BizLocalizedData> localizedData_;
    std::function<std::string(const std::string&)> addressForKey_;
    Elements allCampaignElements_;
    Elements downloadQueue_;
    std::shared_ptr<APURLConnection> connection_;
    // The connection of the feed before, kept until the next one starts: its own callback
    // may be what started the next one.
    std::shared_ptr<APURLConnection> previousConnection_;
    std::shared_ptr<ConnectionListener> listener_;
    int queuePosition_ = -1;
};
