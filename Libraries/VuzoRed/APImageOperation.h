#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VuzoRed/APImageOperationDelegate.h"
#include "core/Operation.h"
#include "core/URL.h"
#include "gfx/Image.h"

// One image load on the loader's queue: the cache file first, else a synchronous fetch.
// Its delegates are kept on the main thread; the reports run there while the load waits.
class APImageOperation : public core::Operation {
public:
    APImageOperation() = default;

    const std::optional<core::URL>& imageURL() const { return imageURL_; }
    void setImageURL(std::optional<core::URL> url) { imageURL_ = std::move(url); }
    // Held strongly until resigned; no duplicates. Main thread only.
    const std::vector<std::shared_ptr<APImageOperationDelegate>>& delegates() const { return delegates_; }
    bool verboseLogging() const { return verboseLogging_; }
    void setVerboseLogging(bool on) { verboseLogging_ = on; }
    // Whether a report has begun: a later request for the URL needs an operation of its own.
    bool isReported() const { return reported_; }

    void addDelegate(std::shared_ptr<APImageOperationDelegate> delegate);
    void resignDelegate(const std::shared_ptr<APImageOperationDelegate>& delegate);

    void main() override;

    // The reports, on the main thread, over a snapshot of the delegates.
    void imageDidLoad(const std::shared_ptr<gfx::Image>& image, const std::string& url);
    void imageFailedToLoadWithURL(const std::string& url);

private:
    std::shared_ptr<gfx::Image> imageFromCache(const std::string& path, const std::string& url) const;
    std::optional<std::vector<uint8_t>> download(const core::URL& url) const;
    void logVerbose(const std::string& line) const;

    std::optional<core::URL> imageURL_;
    std::vector<std::shared_ptr<APImageOperationDelegate>> delegates_;
    bool verboseLogging_ = true;
    std::atomic<bool> reported_{false};
};
