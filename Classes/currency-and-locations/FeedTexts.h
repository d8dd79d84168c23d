#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The bytes that the places read from one feed keep their texts in: copied in once, never
// moved or changed after, freed with the last place that holds them. Places are built one at
// a time, each in the shared scratch text first.
class FeedTexts {
public:
    FeedTexts() = default;
    FeedTexts(const FeedTexts&) = delete;
    FeedTexts& operator=(const FeedTexts&) = delete;

    // A copy of the bytes that stays where it is for as long as this object.
    const char* store(std::string_view bytes);
    // Where the place being built makes its texts before they are stored.
    std::string& scratch() { return scratch_; }

private:
    static constexpr std::size_t kFirstChunkBytes = 256;
    static constexpr std::size_t kLargestChunkBytes = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> chunks_;
    char* free_ = nullptr;
    std::size_t left_ = 0;
    std::size_t nextChunkBytes_ = kFirstChunkBytes;
    std::string scratch_;
};
