#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "articles/YoutubeArticleListModelDelegate.h"
#include "articles/YoutubeItem.h"
#include "core/OperationQueue.h"
#include "core/URL.h"

// The videos of one feed address: the feed is fetched and read on a thread of its own, each
// entry's thumbnail on a queue of at most five loads at a time. The entries reach the main
// thread whole, with dataIsReady; each thumbnail with imageIsReadyForItem. Make it with
// std::make_shared; results that arrive after the model is gone reach nobody.
class YoutubeArticleListModel : public std::enable_shared_from_this<YoutubeArticleListModel> {
public:
    static constexpr int kMaxConcurrentThumbnailLoads = 5;

    explicit YoutubeArticleListModel(std::optional<core::URL> url);
    ~YoutubeArticleListModel();
    YoutubeArticleListModel(const YoutubeArticleListModel&) = delete;
    YoutubeArticleListModel& operator=(const YoutubeArticleListModel&) = delete;

    // Returns at once.
    void startDownload();

    std::size_t numberOfArticles() const { return items_.size(); }
    // Callers stay below numberOfArticles().
    const std::shared_ptr<YoutubeItem>& itemAtIndex(std::size_t index) const { return items_.at(index); }
    const std::optional<core::URL>& url() const { return url_; }

    std::shared_ptr<YoutubeArticleListModelDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<YoutubeArticleListModelDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    using Items = std::vector<std::shared_ptr<YoutubeItem>>;

    // On the feed's thread: fetch, read, queue the thumbnails, publish.
    static void synchronousDownloadRssFeed(std::weak_ptr<YoutubeArticleListModel> model, std::string address,
                                           std::shared_ptr<core::OperationQueue> thumbnails);
    static void loadThumbnail(std::weak_ptr<YoutubeArticleListModel> model, const std::shared_ptr<YoutubeItem>& item);
    void dataIsReady(Items items);
    void imageIsReady(const std::shared_ptr<YoutubeItem>& item);

    std::optional<core::URL> url_;
    Items items_;
    std::weak_ptr<YoutubeArticleListModelDelegate> delegate_;
    std::shared_ptr<core::OperationQueue> thumbnailQueue_;
};
