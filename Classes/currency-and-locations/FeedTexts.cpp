#include "FeedTexts.h"

#include <algorithm>
#include <cstring>

const char* FeedTexts::store(std::string_view bytes) {
    if (bytes.size() > left_) {
        // Chunks grow to a bound; a text larger than that has a chunk of its own.
        const std::size_t size = std::max(bytes.size(), nextChunkBytes_);
        chunks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        nextChunkBytes_ = std::min(nextChunkBytes_ * 2, kLargestChunkBytes);
        free_ = chunks_.back().get();
        left_ = size;
    }
    char* copy = free_;
    if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
    free_ += bytes.size();
    left_ -= bytes.size();
    return copy;
}
