#pragma once

#include <memory>
#include <optional>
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

    // The app record of one "app" element of the feed.
    static std::shared_ptr<Application> applicationFromNode(const xml::Node& node);

private:
    void requestImagesOf(const Application& app, const xml::Node& node);
    void tellFailure();

    std::vector<std::shared_ptr<Application>> apps_;
    std::weak_ptr<MoreAppsModelDelegate> delegate_;
};
