#pragma once

// Closes an article page.
class ArticleViewControllerDelegate {
public:
    virtual ~ArticleViewControllerDelegate() = default;
    virtual void popViewController() = 0;
};
