#pragma once

#include "core/Error.h"

// Hears the article model's results on the main thread.
class ArticleListModelDelegate {
public:
    virtual ~ArticleListModelDelegate() = default;
    virtual void dataIsReady() {}
    virtual bool implementsDataIsReady() const { return false; }
    // The download failed, the body was empty or no document could be read from it.
    virtual void dataDidFail(const core::Error& /*error*/) {}
};
