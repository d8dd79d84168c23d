/*
 * Loads the feed in two stages. dataReady() parses the body into apps and requests their images
 * under keys that carry the app's number; imageReady() later decodes the key to find where the
 * image belongs. This works only while an app's number equals its position in apps_, so the
 * numbering in acceptedEntries() and the filling of apps_ must keep the same order. The key
 * formats in requestImagesOf() and imageTargetOfKey() must change together.
 */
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

// "1" counts as set; "0", a missing element and a word such as "true" all read as not set.
bool flag(const xml::Node& node, const std::string& name) { return leadingInteger(childText(node, name)) == 1; }

// std::string::substr throws when the start lies past the end, so a shorter text gives an empty
// string here.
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
    // Previews keep their feed order, since their position becomes the number in the preview
    // icon's key.
    for (const auto& link : node.all("testlinks/testlink"))
        app->addApplicationPreviewWithTitle(childText(link, "title"), childText(link, "description"),
                                            childText(link, "URL"), childText(link, "iconURL"));
    return app;
}

std::vector<MoreAppsModel::FeedEntry> MoreAppsModel::acceptedEntries(std::string_view body, const std::string& ownBundleId) {
    std::vector<FeedEntry> entries;
    if (body.empty()) return entries;
    auto parsed = xml::Document::parse(body, {true, true});
    if (!parsed.document) return entries;
    for (const auto& node : parsed.document->all("apps/app")) {
        auto app = applicationFromNode(node);
        if (!app->isiPhone() || app->bundleId() == ownBundleId) continue;
        // The number is taken after the filter, so it has no gaps: if the second of three apps is
        // left out, the others get 0 and 1.
        app->setAppId(static_cast<unsigned>(entries.size()));
        FeedEntry entry{app, {}};
        for (const auto& address : node.all("images/URL")) entry.imageURLs.push_back(address.text());
        entries.push_back(std::move(entry));
    }
    return entries;
}

void MoreAppsModel::dataReady() {
    apps_.clear();
    const auto& body = data();
    auto entries = acceptedEntries(body ? std::string_view(reinterpret_cast<const char*>(body->data()), body->size())
                                        : std::string_view(),
                                   core::Bundle::main()->bundleIdentifier());
    for (const auto& entry : entries) {
        // The app goes into the list before its images are requested, so that a key coming back
        // finds it there.
        apps_.push_back(entry.app);
        requestImagesOf(entry);
    }
    if (apps_.empty()) {
        if (auto told = delegate(); told && told->respondsToMoreAppsDataDownloadFailed()) told->moreAppsDataDownloadFailed();
        return;
    }
    if (auto told = delegate()) told->moreAppsDataReady();
}

void MoreAppsModel::requestImagesOf(const FeedEntry& entry) {
    const Application& app = *entry.app;
    const int i = static_cast<int>(app.appId());
    startImageDownload(app.iconURL(), core::format("icon%d", i));
    for (std::size_t j = 0; j < entry.imageURLs.size(); ++j) {
        core::Log::write(core::format("%s [Line %d] starting dl of %@", "-[MoreAppsModel dataReady]", 66, entry.imageURLs[j]));
        startImageDownload(entry.imageURLs[j], core::format("app%dimage%d", i, static_cast<int>(j)));
    }
    const auto& previews = app.applicationPreviews();
    // Previews without an icon address are skipped but still counted, so k stays the preview's
    // position.
    for (std::size_t k = 0; k < previews.size(); ++k)
        if (!previews[k].iconURL.empty())
            startImageDownload(previews[k].iconURL, core::format("%dpreview%d", i, static_cast<int>(k)));
}

// Keys are told apart by their start: "icon3" is the icon of app 3, and "app2image1" a picture of
// app 2, as reading stops at the first non-digit. "4preview1" starts with a number, so it falls
// through to the split: 4 before the word, 1 after its seven letters.
MoreAppsModel::ImageTarget MoreAppsModel::imageTargetOfKey(const std::string& key) {
    // A negative number reads as an index past every app.
    auto index = [](const std::string& text) { return static_cast<std::size_t>(leadingInteger(text)); };
    if (key.rfind("icon", 0) == 0) return {ImageTarget::Icon, index(after(key, 4)), 0};
    if (key.rfind("app", 0) == 0) return {ImageTarget::Picture, index(after(key, 3)), 0};
    const auto split = key.find("preview");
    return {ImageTarget::PreviewIcon, index(key.substr(0, split)),
            split == std::string::npos ? 0 : index(after(key, split + 7))};
}

void MoreAppsModel::imageReady(const std::string& key) {
    auto found = images().find(key);
    auto image = found == images().end() ? nullptr : found->second;
    const ImageTarget target = imageTargetOfKey(key);
    if (target.app < apps_.size()) {
        auto& app = *apps_[target.app];
        switch (target.kind) {
        case ImageTarget::Icon: app.setIcon(image); break;
        // Pictures are appended as they arrive, so their order can differ from the feed's.
        case ImageTarget::Picture: app.addImage(image); break;
        case ImageTarget::PreviewIcon: app.setIconForApplicationPreviewAtIndex(image, target.index); break;
        }
    }
    if (auto told = delegate()) told->imageUpdated();
}

void MoreAppsModel::downloadFailed() {
    auto told = delegate();
    if (!told) return;
    // A delegate that does not answer the failure call gets the ready call instead; apps_ is left
    // as it was.
    if (told->respondsToMoreAppsDataDownloadFailed()) told->moreAppsDataDownloadFailed();
    else told->moreAppsDataReady();
}
