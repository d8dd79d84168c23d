/*
 * Fetches a category document on a background queue, parses it there and hands the finished list
 * to the main queue. There the model stores the list and tells its delegate, or reports failure
 * when there is nothing to store. Since the stored list changes in the main-queue step alone,
 * readers on the main thread need no lock.
 */
#include "articles/CategoryListModel.h"

#include "VuzoRed/APURLConnection.h"
#include "core/RunLoop.h"

void CategoryListModel::downloadFromURL(const std::string& address) {
    // Needs the model to be owned by a shared_ptr already. The weak pointer lets a slow fetch run
    // on without keeping a discarded model alive.
    std::weak_ptr<CategoryListModel> weak = std::dynamic_pointer_cast<CategoryListModel>(shared_from_this());
    core::dispatchGlobal([weak, address] {
        auto body = APURLConnection::sendSynchronousRequestWithURL(address);
        // A list of the worker's own, handed over whole.
        auto categories = body ? ArticleCategory::categoriesFromData(std::string_view(
                                     reinterpret_cast<const char*>(body->data()), body->size()))
                               : std::vector<std::shared_ptr<ArticleCategory>>{};
        // The lambda is mutable because moving out of its captured list changes it; a const
        // capture would be copied instead.
        core::dispatchMain([weak, categories = std::move(categories)]() mutable {
            if (auto model = weak.lock()) model->publish(std::move(categories));
        });
    });
}

void CategoryListModel::publish(std::vector<std::shared_ptr<ArticleCategory>> categories) {
    auto delegate = delegate_.lock();
    // A failed request and a document without categories both arrive here as an empty list.
    // Returning early leaves the categories of an earlier success in place.
    if (categories.empty()) {
        if (delegate) delegate->downloadFailed();
        return;
    }
    // Stored before the delegate hears of it, because its answer is to reload a table that reads
    // this list.
    categories_ = std::move(categories);
    if (delegate) delegate->categoryListReady();
}
