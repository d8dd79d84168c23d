#pragma once

#include <string>
#include <string_view>

// Decodes the character references of a text, one "&" at a time.
class EntityDecoder {
public:
    static std::string decode(std::string_view text);

private:
    explicit EntityDecoder(std::string_view text);
    void run();
    // Each answers whether it took the reference at position_ (and moved past it).
    bool takeFrequentEntity();
    bool takeNumericReference();
    bool takeNamedEntity();

    std::string_view text_;
    std::size_t position_ = 0;
    std::string output_;
};
