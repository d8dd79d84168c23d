#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gfx/Image.h"
#include "settings/ApplicationPreview.h"

// One of the bank's other apps from the more-apps feed: installed when the desktop can open
// its scheme, otherwise reached through its store page.
class Application {
public:
    Application(std::string title, std::string shortDescription, std::string fullDescription, std::string URLScheme,
                std::string iconURL, std::string iTunesLink, bool isiPad, bool isiPhone);

    const std::string& title() const { return title_; }
    const std::string& shortDescription() const { return shortDescription_; }
    const std::string& fullDescription() const { return fullDescription_; }
    const std::string& URLScheme() const { return URLScheme_; }
    const std::string& iconURL() const { return iconURL_; }
    const std::string& iTunesLink() const { return iTunesLink_; }
    bool isiPad() const { return isiPad_; }
    bool isiPhone() const { return isiPhone_; }
    const std::string& bundleId() const { return bundleId_; }
    void setBundleId(std::string bundleId) { bundleId_ = std::move(bundleId); }
    unsigned appId() const { return appId_; }
    void setAppId(unsigned appId) { appId_ = appId; }

    const std::shared_ptr<gfx::Image>& icon() const { return icon_; }
    void setIcon(std::shared_ptr<gfx::Image> icon) { icon_ = std::move(icon); }
    const std::vector<std::shared_ptr<gfx::Image>>& images() const { return images_; }
    void addImage(std::shared_ptr<gfx::Image> image) { images_.push_back(std::move(image)); }
    const std::vector<ApplicationPreview>& applicationPreviews() const { return applicationPreviews_; }
    void addApplicationPreviewWithTitle(std::string title, std::string description, std::string URL, std::string iconURL);
    // Ignored for an index past the previews.
    void setIconForApplicationPreviewAtIndex(std::shared_ptr<gfx::Image> icon, std::size_t index);

    // "<scheme>://" when the scheme is a well-formed URL scheme; empty otherwise.
    std::string applicationAddress() const;
    // Read anew each time: the desktop can open the app's address.
    bool isInstalledOnDevice() const;
    // Opens the app when the desktop can open it, else its store page (an https address only).
    void switchToApplication() const;

private:
    std::string title_;
    std::string shortDescription_;
    std::string fullDescription_;
    std::string URLScheme_;
    std::string iconURL_;
    std::string iTunesLink_;
    bool isiPad_;
    bool isiPhone_;
    std::string bundleId_;
    unsigned appId_ = 0;
    std::shared_ptr<gfx::Image> icon_;
    std::vector<std::shared_ptr<gfx::Image>> images_;
    std::vector<ApplicationPreview> applicationPreviews_;
};
