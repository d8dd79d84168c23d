/*
 * Turns image requests into operations on a serial queue and manages the cache files those
 * operations write. A request for a URL that is already waiting or loading joins that operation
 * instead of starting another. Requests and withdrawals belong on the main thread, where the
 * operations also report, so the delegate lists need no lock.
 */
#include "VuzoRed/APImageConnection.h"

#include "core/MainThread.h"
#include "VuzoRed/APImageOperation.h"
#include "core/Date.h"
#include "core/Digest.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/URL.h"

namespace {

void logClearError(const core::Error& error) {
    core::Log::write("ImageConnection: An error occured while clearing cache: " + error.description());
}

}  // namespace

std::shared_ptr<APImageConnection> APImageConnection::sharedInstance() {
    static const std::shared_ptr<APImageConnection> instance = std::make_shared<APImageConnection>();
    return instance;
}

APImageConnection::APImageConnection() : queue_(std::make_shared<core::OperationQueue>("APImageConnection")) {
    // With one load at a time, the other requests stay in the queue, where getImageForURL() can
    // find and join them.
    queue_->setMaxConcurrentOperationCount(1);
}

std::optional<std::string> APImageConnection::imagePathForURL(const std::string& url) {
    if (url.empty()) return std::nullopt;
    // The digest gives a name of fixed length without slashes or other characters of the URL that
    // a file name could not hold. The reading and writing in APImageOperation use this same path,
    // so changing the scheme orphans files already cached.
    return core::FileManager::documentsDirectory() + "/image-" + core::md5Hex(url, core::HexCase::Upper);
}

void APImageConnection::clearCacheForURL(const std::string& url) {
    auto path = imagePathForURL(url);
    if (!path || !core::FileManager::fileExists(*path)) return;
    if (auto removed = core::FileManager::remove(*path); !removed) logClearError(removed.error());
}

void APImageConnection::clearItemsInCacheOlderThan(double seconds) {
    const std::string documents = core::FileManager::documentsDirectory();
    auto names = core::FileManager::contentsOfDirectory(documents);
    if (!names) {
        logClearError(names.error());
        return;
    }
    // With 86400 seconds the limit is this time yesterday. A file changed exactly at the limit is
    // kept, as the test below skips anything not older.
    const core::Date limit = core::Date::now().addingTimeInterval(-seconds);
    for (const std::string& name : *names) {
        if (name.find("image-") == std::string::npos) continue;
        const std::string path = documents + "/" + name;
        auto attributes = core::FileManager::attributes(path);
        // The first file that fails ends the whole sweep, so the files listed after it stay until
        // a later call.
        if (!attributes) {
            logClearError(attributes.error());
            return;
        }
        if (attributes->modificationDate >= limit) continue;
        if (auto removed = core::FileManager::remove(path); !removed) {
            logClearError(removed.error());
            return;
        }
    }
}

void APImageConnection::getImageForURL(const std::string& url, std::shared_ptr<APImageOperationDelegate> delegate) {
    SOLVRA_ASSERT_MAIN_THREAD();
    if (url.empty()) return;
    for (const auto& queued : queue_->operations()) {
        auto operation = std::dynamic_pointer_cast<APImageOperation>(queued);
        // URLs are compared as exact text, so two spellings of one address load separately, just
        // as they have separate cache files.
        if (!operation || !operation->imageURL() || operation->imageURL()->absoluteString() != url) continue;
        // A load that has begun its report, or ended, would never tell a newcomer.
        if (operation->isCancelled() || operation->isReported() || operation->isFinished()) continue;
        operation->addDelegate(std::move(delegate));
        return;
    }
    auto operation = std::make_shared<APImageOperation>();
    // Everything is set before addOperation(), since the queue may start the load on another
    // thread straight away.
    operation->setImageURL(core::URL::parse(url));
    operation->setVerboseLogging(verboseLogging_);
    operation->addDelegate(std::move(delegate));
    queue_->addOperation(operation);
}

void APImageConnection::resignDelegate(const std::shared_ptr<APImageOperationDelegate>& delegate) {
    SOLVRA_ASSERT_MAIN_THREAD();
    if (!delegate) return;
    // Both passes use this one list. The delegate is first withdrawn everywhere, then the loads
    // nobody waits for are cancelled.
    auto operations = queue_->operations();
    for (const auto& queued : operations)
        if (auto operation = std::dynamic_pointer_cast<APImageOperation>(queued)) operation->resignDelegate(delegate);
    for (const auto& queued : operations) {
        auto operation = std::dynamic_pointer_cast<APImageOperation>(queued);
        // This looks at every operation, not just those the delegate was in, so a load that was
        // queued with a null delegate is cancelled here too.
        if (operation && operation->delegates().empty() && !operation->isCancelled()) operation->cancel();
    }
}
