#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "ZIRaradoroz/RMModel.h"
#include "xml/Node.h"
#include "settings/Application.h"
#include "settings/MoreAppsModelDelegate.h"

// The bank's other apps from the more-apps feed: those for the phone that are not this app,
// in feed order, with their icons, pictures and preview icons loaded by key. Make it with
// std::make_shared; main thread only.
class MoreAppsModel : public RMModel {
public:
    MoreAppsModel();

    std::string className() const override { return "MoreAppsModel"; }
    int getCacheTimeInSeconds() const override { return 1; }

    const std::vector<std::shared_ptr<Application>>& apps() const { return apps_; }
    // The accepted apps whose installed state is `installed`, in list order.
    std::vector<std::shared_ptr<Application>> appsInstalled(bool installed) const;

    std::shared_ptr<MoreAppsModelDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MoreAppsModelDelegate> delegate) { delegate_ = std::move(delegate); }

    void dataReady() override;
    void imageReady(const std::string& key) override;
    void downloadFailed() override;

    // One accepted app of the feed and the addresses of its pictures.
    struct FeedEntry {
        std::shared_ptr<Application> app;
        std::vector<std::string> imageURLs;
    };
    // The feed's apps for the phone whose bundle identifier is not `ownBundleId`, numbered in
    // feed order; none for bytes that are no feed.
    static std::vector<FeedEntry> acceptedEntries(std::string_view body, const std::string& ownBundleId);
    // The app record of one "app" element of the feed.
    static std::shared_ptr<Application> applicationFromNode(const xml::Node& node);

    // What an image key names: the icon of app `app`, a picture of it, or the icon of its preview `index`.
    struct ImageTarget {
        enum Kind { Icon, Picture, PreviewIcon } kind;
        std::size_t app;
        std::size_t index;
    };
    static ImageTarget imageTargetOfKey(const std::string& key);

private:
    void requestImagesOf(const FeedEntry& entry);

    std::vector<std::shared_ptr<Application>> apps_;
    std::weak_ptr<MoreAppsModelDelegate> delegate_;
};
