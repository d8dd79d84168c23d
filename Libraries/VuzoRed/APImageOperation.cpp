/*
 * Runs one image load on a queue thread: it tries the cache file, falls back to a download, stores
 * what it fetched and reports to its delegates. Just the reports and the delegate list belong to
 * the main thread; the load blocks until its report is done. For that reason the main thread must
 * not wait for this operation to finish.
 */
#include "VuzoRed/APImageOperation.h"

#include <algorithm>
#include <cstdio>

#include "VuzoRed/APImageConnection.h"
#include "core/CompletionHandler.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/LoggableText.h"
#include "core/RunLoop.h"
#include "net/URLConnection.h"
#include "net/URLRequest.h"
#include "ui/Application.h"

namespace {

std::string describe(const APImageOperationDelegate* delegate) {
    char text[32];
    // 32 characters hold a 64-bit address with its prefix (2 + 16 and the end mark), and snprintf
    // cuts off anything longer.
    std::snprintf(text, sizeof text, "%p", static_cast<const void*>(delegate));
    return "<APImageOperationDelegate: " + std::string(text) + ">";
}

}  // namespace

void APImageOperation::addDelegate(std::shared_ptr<APImageOperationDelegate> delegate) {
    if (!delegate) return;
    // Delegates are compared by pointer, so an object that asks twice for one URL is told once and
    // has to resign once.
    if (std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end())
        delegates_.push_back(std::move(delegate));
}

void APImageOperation::resignDelegate(const std::shared_ptr<APImageOperationDelegate>& delegate) {
    auto found = std::find(delegates_.begin(), delegates_.end(), delegate);
    if (found == delegates_.end()) return;
    logVerbose("Removing delegate!");
    delegates_.erase(found);
}

void APImageOperation::main() {
    // Cancellation is checked here and again in the report, not during the download. A load
    // cancelled halfway still finishes and fills the cache, but tells nobody.
    if (!imageURL_ || isCancelled()) return;
    const std::string url = imageURL_->absoluteString();
    auto path = APImageConnection::imagePathForURL(url);
    // Exactly one report per load, the image or the failure; none once cancelled.
    auto self = std::static_pointer_cast<APImageOperation>(shared_from_this());
    using Report = core::CompletionHandler<void(std::shared_ptr<gfx::Image>)>;
    Report report = [self, url](std::shared_ptr<gfx::Image> image) {
        if (self->isCancelled()) return;
        // Waiting keeps the operation unfinished, and the serial queue on it, until the delegates
        // have been told. The captured self keeps the operation alive meanwhile.
        core::RunLoop::main().postAndWait([self, image, url] {
            if (image) {
                self->imageDidLoad(image, url);
            } else {
                self->imageFailedToLoadWithURL(url);
            }
        });
    };

    // A cache file that cannot be read or decoded gives null like a missing one, so the download
    // below runs and replaces it.
    std::shared_ptr<gfx::Image> image = path ? imageFromCache(*path, url) : nullptr;
    if (!image) {
        auto bytes = download(*imageURL_);
        // Decoded before anything is stored, so bytes that are no image do not reach the cache.
        if (bytes) image = gfx::Image::decode(*bytes).valueOr(nullptr);
        if (!image) {
            report(nullptr);
            logVerbose("Error during loading of image: " + core::loggableURL(url));
            return;
        }
        logVerbose("Saving image to cache...");
        // Into a temporary file renamed over the target: a crash never leaves half an image.
        if (path) (void)core::FileManager::write(*path, *bytes, true);
    }
    report(std::move(image));
}

std::shared_ptr<gfx::Image> APImageOperation::imageFromCache(const std::string& path, const std::string& url) const {
    if (!core::FileManager::fileExists(path)) return nullptr;
    logVerbose("ImageConnection: Using cache for image: " + core::loggableURL(url));
    auto bytes = core::FileManager::read(path);
    auto image = bytes ? gfx::Image::decode(*bytes).valueOr(nullptr) : nullptr;
    if (!image) logVerbose("ImageConnection: Failed to use cache for image: " + core::loggableURL(url));
    return image;
}

std::optional<std::vector<uint8_t>> APImageOperation::download(const core::URL& url) const {
    logVerbose("Downloading image: " + core::loggableURL(url.absoluteString()));
    // The indicator is switched by queued blocks, since this code runs off the main thread. Both
    // posts are made before the result is examined, so a failed download also turns it off.
    core::RunLoop::main().post([] { ui::Application::shared().setNetworkActivityIndicatorVisible(true); });
    net::URLLoadResult result = net::URLConnection::sendSynchronousRequest(net::URLRequest(url));
    core::RunLoop::main().post([] { ui::Application::shared().setNetworkActivityIndicatorVisible(false); });
    // An error page is no image to keep, whatever its bytes.
    int status = result.statusCode();
    // Statuses 200 to 299 pass; a 404 gives nullopt even when its body would decode as an image.
    if (!result.succeeded() || status < 200 || status >= 300) return std::nullopt;
    // The explicit move is needed because a member of a local is not moved automatically on
    // return; without it the whole buffer would be copied.
    return std::move(result.data);
}

void APImageOperation::imageDidLoad(const std::shared_ptr<gfx::Image>& image, const std::string& url) {
    // Set before any delegate is called, so one that asks for the same URL from inside its
    // callback gets a new operation instead of joining this one.
    reported_ = true;
    // A delegate may resign inside its callback, which erases from delegates_ and would invalidate
    // a loop over it. The copy also keeps each delegate alive until the round ends, and one
    // resigned during the round is still told.
    auto snapshot = delegates_;
    for (const auto& delegate : snapshot) delegate->imageDidLoad(image, url);
}

void APImageOperation::imageFailedToLoadWithURL(const std::string& url) {
    reported_ = true;
    auto snapshot = delegates_;
    for (const auto& delegate : snapshot) {
        // The failure callback is optional for delegates; one that does not implement it just
        // leaves a log line, and the rest are still told.
        if (delegate->implementsImageDidFailLoadForURL())
            delegate->imageDidFailLoadForURL(url);
        else
            logVerbose("The delegate did not respond: " + describe(delegate.get()));
    }
}

void APImageOperation::logVerbose(const std::string& line) const {
    if (verboseLogging_) core::Log::write(line);
}
