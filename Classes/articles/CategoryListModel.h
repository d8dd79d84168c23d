#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ZIRaradoroz/RMModel.h"
#include "articles/ArticleCategory.h"
#include "articles/CategoryListModelDelegate.h"

// The categories of the article site: fetched and parsed off the main thread, published and
// reported on it. Make it with std::make_shared; a fetch that ends after the model is gone,
// or after its delegate left, reaches nobody.
class CategoryListModel : public RMModel {
public:
    std::string className() const override { return "CategoryListModel"; }

    // Starts the fetch in the background and returns at once.
    void downloadFromURL(const std::string& address);

    const std::vector<std::shared_ptr<ArticleCategory>>& getCategories() const { return categories_; }
    // Callers stay below the count.
    const std::shared_ptr<ArticleCategory>& getCategoryAtIndex(std::size_t index) const { return categories_.at(index); }

    std::shared_ptr<CategoryListModelDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CategoryListModelDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    void publish(std::vector<std::shared_ptr<ArticleCategory>> categories);

    std::vector<std::shared_ptr<ArticleCategory>> categories_;
    std::weak_ptr<CategoryListModelDelegate> delegate_;
};
