#pragma once

// The opener of a video list: told when the list's home button is pressed.
class YoutubeArticleListViewControllerDelegate {
public:
    virtual ~YoutubeArticleListViewControllerDelegate() = default;
    virtual void popViewController() = 0;
};
