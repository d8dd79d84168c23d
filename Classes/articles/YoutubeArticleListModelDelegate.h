#pragma once

#include <memory>

class YoutubeItem;

// Hears the video feed's results on the main thread.
class YoutubeArticleListModelDelegate {
public:
    virtual ~YoutubeArticleListModelDelegate() = default;
    // The feed was read, or could not be; the model's entries tell which.
    virtual void dataIsReady() {}
    virtual bool implementsDataIsReady() const { return false; }
    // The item's thumbnail load ended; the item holds the image when there is one.
    virtual void imageIsReadyForItem(const std::shared_ptr<YoutubeItem>& /*item*/) {}
};
