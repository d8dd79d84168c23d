/*
 * Downloads an RSS feed through an APURLConnection, keeps the resulting channel and tells a weakly
 * held delegate how it went. Results travel from the connection to ModelRelay, then to the model
 * and on to the delegate.
 */
#include "articles/ArticleListModel.h"

#include "articles/RssParser.h"
#include "core/Format.h"
#include "core/Log.h"

namespace {

// The connection holds its delegate strongly; this relay keeps the model free to go.
class ModelRelay : public APURLConnectionDelegate {
public:
    explicit ModelRelay(std::weak_ptr<ArticleListModel> model) : model_(std::move(model)) {}
    void didFinishParsing(const core::Value& result) override {
        // The lock keeps the model alive for the length of the call; once the model is gone the
        // result is dropped.
        if (auto model = model_.lock()) model->didFinishParsing(result);
    }
    void didFailDownloadingWithError(const std::optional<core::Error>& error) override {
        if (auto model = model_.lock()) model->didFailDownloadingWithError(error);
    }

private:
    std::weak_ptr<ArticleListModel> model_;
};

}  // namespace

ArticleListModel::~ArticleListModel() { stopConnection(); }

void ArticleListModel::stopConnection() {
    if (!connection_) return;
    // The delegate is detached before the stop, so nothing the old connection still reports can
    // reach the model.
    connection_->setConnectionDelegate(nullptr);
    connection_->stopDownload();
    connection_.reset();
}

void ArticleListModel::startDownload() {
    stopConnection();
    connection_ = std::make_shared<APURLConnection>();
    // weak_from_this gives a usable pointer only when a shared_ptr owns the model; otherwise the
    // relay would never reach it.
    connection_->setConnectionDelegate(std::make_shared<ModelRelay>(weak_from_this()));
    connection_->setParserDelegate(std::make_shared<RssParser>());
    connection_->startDownloadingForURL(rssURL_ ? rssURL_->absoluteString() : std::string());
}

std::string ArticleListModel::listDescription() const {
    if (!rssChannel_ || rssChannel_->description() == rssChannel_->linkURLString()) return {};
    return rssChannel_->description();
}

void ArticleListModel::didFinishParsing(const core::Value& result) {
    auto channel = std::dynamic_pointer_cast<RssChannel>(result.asObject());
    if (!channel) return;
    // Stored before the delegate is told, because the delegate reads the new counts and title back
    // from this model.
    rssChannel_ = std::move(channel);
    auto delegate = delegate_.lock();
    if (delegate && delegate->implementsDataIsReady()) delegate->dataIsReady();
}

void ArticleListModel::didFailDownloadingWithError(const std::optional<core::Error>& error) {
    core::Log::write(core::format("%@", error ? error->description() : std::string("(null)")));
    // The screen is told too, so that it can end its loading state.
    if (auto delegate = delegate_.lock())
        delegate->dataDidFail(error.value_or(core::Error(kErrorDomain, kNoFeedError)));
}
