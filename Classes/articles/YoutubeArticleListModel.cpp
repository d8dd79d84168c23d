/*
 * Loads a feed in the background and hands the results over on the main thread. The parser reports
 * each entry as it is read, and its thumbnail load is queued right then, before the list is
 * complete. The worker functions are static and hold the model weakly, so a running load does not
 * keep it alive.
 */
#include "articles/YoutubeArticleListModel.h"

#include "VuzoRed/APURLConnection.h"
#include "articles/YoutubeFeedParser.h"
#include "core/RunLoop.h"

YoutubeArticleListModel::YoutubeArticleListModel(std::optional<core::URL> url)
    : url_(std::move(url)), thumbnailQueue_(std::make_shared<core::OperationQueue>("YoutubeThumbnails")) {
    thumbnailQueue_->setMaxConcurrentOperationCount(kMaxConcurrentThumbnailLoads);
}

// Thumbnails nobody will hear of are not fetched.
YoutubeArticleListModel::~YoutubeArticleListModel() { thumbnailQueue_->cancelAllOperations(); }

void YoutubeArticleListModel::startDownload() {
    // The address and the queue are copied here, so the worker does not read the model's members
    // from its own thread.
    core::dispatchGlobal([model = weak_from_this(), address = url_ ? url_->absoluteString() : std::string(),
                          thumbnails = thumbnailQueue_] { synchronousDownloadRssFeed(model, address, thumbnails); });
}

void YoutubeArticleListModel::synchronousDownloadRssFeed(std::weak_ptr<YoutubeArticleListModel> model,
                                                         std::string address,
                                                         std::shared_ptr<core::OperationQueue> thumbnails) {
    Items items;
    if (auto body = APURLConnection::sendSynchronousRequestWithURL(address)) {
        items = YoutubeFeedParser::parse(std::string(body->begin(), body->end()), [&](const auto& item) {
            if (model.expired() || item->videoImage()) return;
            thumbnails->addOperationWithBlock([model, item] { loadThumbnail(model, item); });
        });
    }
    // Posted after a failed fetch too, with an empty list, so the delegate gets an answer either
    // way.
    core::dispatchMain([model, items = std::move(items)]() mutable {
        if (auto self = model.lock()) self->dataIsReady(std::move(items));
    });
}

void YoutubeArticleListModel::loadThumbnail(std::weak_ptr<YoutubeArticleListModel> model,
                                            const std::shared_ptr<YoutubeItem>& item) {
    if (auto body = APURLConnection::sendSynchronousRequestWithURL(item->imageLink()))
        if (auto image = gfx::Image::decode(*body)) item->setVideoImage(*image);
    // Posted even when the fetch or the decoding failed; the item then simply has no image.
    core::dispatchMain([model, item] {
        if (auto self = model.lock()) self->imageIsReady(item);
    });
}

void YoutubeArticleListModel::dataIsReady(Items items) {
    items_ = std::move(items);
    auto delegate = delegate_.lock();
    if (delegate && delegate->implementsDataIsReady()) delegate->dataIsReady();
}

// A thumbnail can finish while the feed is still being read, so this may run before dataIsReady.
void YoutubeArticleListModel::imageIsReady(const std::shared_ptr<YoutubeItem>& item) {
    if (auto delegate = delegate_.lock()) delegate->imageIsReadyForItem(item);
}
