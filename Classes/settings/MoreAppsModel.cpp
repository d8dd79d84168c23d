#include "settings/MoreAppsModel.h"

#include <cstdlib>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/Bundle.h"
#include "core/Format.h"
#include "core/Log.h"
#include "xml/Document.h"

namespace {

// The last child of that name counts; empty when there is none.
std::string childText(const xml::Node& node, const std::string& name) {
    auto child = node.last(name);
    return child ? child->text() : std::string();
}

// The integer at the start of the text, 0 without one (as the feed's flags and the keys are read).
long leadingInteger(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

bool flag(const xml::Node& node, const std::string& name) { return leadingInteger(childText(node, name)) == 1; }

std::string after(const std::string& text, std::size_t count) { return text.size() > count ? text.substr(count) : ""; }

}  // namespace

MoreAppsModel::MoreAppsModel() {
    setURLString(RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("kFeedMoreApps", ""));
}

std::vector<std::shared_ptr<Application>> MoreAppsModel::appsInstalled(bool installed) const {
    std::vector<std::shared_ptr<Application>> chosen;
    for (const auto& app : apps_)
        if (app->isInstalledOnDevice() == installed) chosen.push_back(app);
    return chosen;
}

std::shared_ptr<Application> MoreAppsModel::applicationFromNode(const xml::Node& node) {
    auto app = std::make_shared<Application>(childText(node, "title"), childText(node, "description"),
                                             childText(node, "fullDescription"), childText(node, "URLScheme"),
                                             childText(node, "iconURL"), childText(node, "itunesLink"),
                                             flag(node, "ipad"), flag(node, "iphone"));
    app->setBundleId(childText(node, "bundleId"));
    for (const auto& link : node.all("testlinks/testlink"))
        app->addApplicationPreviewWithTitle(childText(link, "title"), childText(link, "description"),
                                            childText(link, "URL"), childText(link, "iconURL"));
    return app;
}

void MoreAppsModel::dataReady() {
    apps_.clear();
    const auto& body = data();
    std::vector<xml::Node> nodes;
    std::shared_ptr<xml::Document> document;
    if (body && !body->empty()) {
        auto result = xml::Document::parse(
            std::string_view(reinterpret_cast<const char*>(body->data()), body->size()), {true, true});
        document = result.document;
    }
    if (document) nodes = document->all("apps/app");
    const std::string ownIdentifier = core::Bundle::main()->bundleIdentifier();
    for (const auto& node : nodes) {
        auto app = applicationFromNode(node);
        if (!app->isiPhone() || app->bundleId() == ownIdentifier) continue;
        app->setAppId(static_cast<unsigned>(apps_.size()));
        apps_.push_back(app);
        requestImagesOf(*app, node);
    }
    if (apps_.empty()) {
        if (auto told = delegate(); told && told->respondsToMoreAppsDataDownloadFailed()) told->moreAppsDataDownloadFailed();
        return;
    }
    if (auto told = delegate()) told->moreAppsDataReady();
}

void MoreAppsModel::requestImagesOf(const Application& app, const xml::Node& node) {
    const int i = static_cast<int>(app.appId());
    startImageDownload(app.iconURL(), core::format("icon%d", i));
    int j = 0;
    for (const auto& address : node.all("images/URL")) {
        const std::string text = address.text();
        core::Log::write(core::format("%s [Line %d] starting dl of %@", "-[MoreAppsModel dataReady]", 66, text));
        startImageDownload(text, core::format("app%dimage%d", i, j++));
    }
    const auto& previews = app.applicationPreviews();
    for (std::size_t k = 0; k < previews.size(); ++k)
        if (!previews[k].iconURL.empty())
            startImageDownload(previews[k].iconURL, core::format("%dpreview%d", i, static_cast<int>(k)));
}

void MoreAppsModel::imageReady(const std::string& key) {
    auto found = images().find(key);
    auto image = found == images().end() ? nullptr : found->second;
    if (key.rfind("icon", 0) == 0) {
        auto i = static_cast<std::size_t>(leadingInteger(after(key, 4)));
        if (i < apps_.size()) apps_[i]->setIcon(image);
    } else if (key.rfind("app", 0) == 0) {
        auto i = static_cast<std::size_t>(leadingInteger(after(key, 3)));
        if (i < apps_.size()) apps_[i]->addImage(image);
    } else {
        const auto split = key.find("preview");
        auto i = static_cast<std::size_t>(leadingInteger(key.substr(0, split)));
        auto j = split == std::string::npos ? 0 : static_cast<std::size_t>(leadingInteger(after(key, split + 7)));
        if (i < apps_.size()) apps_[i]->setIconForApplicationPreviewAtIndex(image, j);
    }
    if (auto told = delegate()) told->imageUpdated();
}

void MoreAppsModel::downloadFailed() {
    auto told = delegate();
    if (!told) return;
    if (told->respondsToMoreAppsDataDownloadFailed()) told->moreAppsDataDownloadFailed();
    else told->moreAppsDataReady();
}
