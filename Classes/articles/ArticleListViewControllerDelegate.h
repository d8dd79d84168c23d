#pragma once

// Set by the openers of an article list; the list itself sends it nothing.
class ArticleListViewControllerDelegate {
public:
    virtual ~ArticleListViewControllerDelegate() = default;
    virtual void popViewController() {}
};
