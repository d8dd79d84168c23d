#pragma once

#include <memory>
#include <optional>
#include <string>

#include "VuzoRed/APURLConnection.h"
#include "VuzoRed/APURLConnectionDelegate.h"
#include "articles/ArticleListModelDelegate.h"
#include "articles/RssChannel.h"
#include "core/URL.h"

// The articles of one RSS feed address: downloads and parses the feed (the parse on the
// download layer's parse thread) and tells its delegate on the main thread. A new start
// stops the running download; only the newest channel is kept. Make it with std::make_shared.
class ArticleListModel : public APURLConnectionDelegate, public std::enable_shared_from_this<ArticleListModel> {
public:
    static constexpr const char* kErrorDomain = "ArticleListModel";
    static constexpr int kNoFeedError = 1;

    explicit ArticleListModel(std::optional<core::URL> url) : rssURL_(std::move(url)) {}
    ~ArticleListModel() override;
    ArticleListModel(const ArticleListModel&) = delete;
    ArticleListModel& operator=(const ArticleListModel&) = delete;

    void startDownload();

    std::size_t numberOfArticles() const { return rssChannel_ ? rssChannel_->numberOfItems() : 0; }
    // Callers stay below numberOfArticles().
    const std::shared_ptr<RssItem>& articleAtIndex(std::size_t index) const { return rssChannel_->items().at(index); }
    std::string listTitle() const { return rssChannel_ ? rssChannel_->title() : std::string(); }
    // Empty when the description only repeats the channel's link.
    std::string listDescription() const;

    std::shared_ptr<ArticleListModelDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ArticleListModelDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<RssChannel>& rssChannel() const { return rssChannel_; }
    void setRssChannel(std::shared_ptr<RssChannel> channel) { rssChannel_ = std::move(channel); }
    const std::optional<core::URL>& rssURL() const { return rssURL_; }
    void setRssURL(std::optional<core::URL> url) { rssURL_ = std::move(url); }

    void didFinishParsing(const core::Value& result) override;
    void didFailDownloadingWithError(const std::optional<core::Error>& error) override;

private:
    void stopConnection();

    std::optional<core::URL> rssURL_;
    std::shared_ptr<RssChannel> rssChannel_;
    std::weak_ptr<ArticleListModelDelegate> delegate_;
    std::shared_ptr<APURLConnection> connection_;
};
