/*
 * Carries one feed entry from the parser that fills it to the screens that show it. Getters and
 * setters go through one private pair of templates, which hold the mutex for a single copy or
 * assignment. A caller therefore gets its own value, not a reference into the item. Two calls are
 * two separate locks, so properties read one after the other may come from different moments.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "gfx/Image.h"

// One video of the video feed. Every property is read and written under the item's lock,
// since thumbnails arrive on queue threads.
class YoutubeItem {
public:
    std::string youtubeId() const { return get(youtubeId_); }
    void setYoutubeId(std::string id) { set(youtubeId_, std::move(id)); }
    std::string videoLink() const { return get(videoLink_); }
    void setVideoLink(std::string link) { set(videoLink_, std::move(link)); }
    std::string imageLink() const { return get(imageLink_); }
    void setImageLink(std::string link) { set(imageLink_, std::move(link)); }
    std::string videoTitle() const { return get(videoTitle_); }
    void setVideoTitle(std::string title) { set(videoTitle_, std::move(title)); }
    std::string description() const { return get(description_); }
    void setDescription(std::string description) { set(description_, std::move(description)); }
    // Already written for display ("dd.MM.yyyy").
    std::string publishedDate() const { return get(publishedDate_); }
    void setPublishedDate(std::string date) { set(publishedDate_, std::move(date)); }
    std::shared_ptr<gfx::Image> videoImage() const { return get(videoImage_); }
    void setVideoImage(std::shared_ptr<gfx::Image> image) { set(videoImage_, std::move(image)); }
    std::size_t itemIndex() const { return get(itemIndex_); }
    void setItemIndex(std::size_t index) { set(itemIndex_, index); }

private:
    // Returning by value matters: the copy is made while the guard lives, whereas a reference
    // would be read after the lock is released.
    template <class T>
    T get(const T& field) const {
        std::lock_guard lock(mutex_);
        return field;
    }
    template <class T>
    void set(T& field, T value) {
        std::lock_guard lock(mutex_);
        field = std::move(value);
    }

    // Mutable so that the const getters can lock it. A mutex member also makes the item
    // non-copyable, so it is passed around by shared pointer.
    mutable std::mutex mutex_;
    std::string youtubeId_;
    std::string videoLink_;
    std::string imageLink_;
    std::string videoTitle_;
    std::string description_;
    std::string publishedDate_;
    std::shared_ptr<gfx::Image> videoImage_;
    std::size_t itemIndex_ = 0;
};
