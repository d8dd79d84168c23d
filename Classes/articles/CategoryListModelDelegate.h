#pragma once

// Hears the category model's result on the main thread.
class CategoryListModelDelegate {
public:
    virtual ~CategoryListModelDelegate() = default;
    virtual void categoryListReady() = 0;
    virtual void categoriesDownloadFailed() = 0;
    // The fetch gave no document or no category.
    virtual void downloadFailed() {}
};
