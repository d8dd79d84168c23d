#pragma once

#include <memory>
#include <optional>
#include <string>

#include "VuzoRed/APImageOperationDelegate.h"
#include "core/OperationQueue.h"

// Loads remote images one at a time in the background, keeps every downloaded image as
// Documents/image-<MD5 of the URL>, and hands each image to every delegate that asked for
// its URL. Ask and resign on the main thread; a delegate is held until it resigns.
class APImageConnection {
public:
    static std::shared_ptr<APImageConnection> sharedInstance();

    APImageConnection();

    // Documents/"image-" and the upper-case MD5 of the URL text; nullopt for no URL.
    static std::optional<std::string> imagePathForURL(const std::string& url);
    static void clearCacheForURL(const std::string& url);
    // Deletes the image cache files last changed more than `seconds` ago.
    static void clearItemsInCacheOlderThan(double seconds);

    void getImageForURL(const std::string& url, std::shared_ptr<APImageOperationDelegate> delegate);
    // Withdraws the delegate from every queued load; a load left without delegates is cancelled.
    void resignDelegate(const std::shared_ptr<APImageOperationDelegate>& delegate);

    const std::shared_ptr<core::OperationQueue>& loadImagesOperationQueue() const { return queue_; }
    void setLoadImagesOperationQueue(std::shared_ptr<core::OperationQueue> queue) { queue_ = std::move(queue); }
    bool verboseLogging() const { return verboseLogging_; }
    void setVerboseLogging(bool on) { verboseLogging_ = on; }

private:
    std::shared_ptr<core::OperationQueue> queue_;
    bool verboseLogging_ = true;
};
