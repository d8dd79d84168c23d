#pragma once

#include <atomic>
#include <string>

namespace demo {

// The rate list's rates as a person moves them ("/demo/rates/bump"): each bump raises every
// buying, selling and middle rate of the list by 1 % of its fixture value, so that the app's next
// rate update brings rates that differ from those it shows.
class RateBumps {
public:
    static constexpr const char* kPath = "/demo/rates/bump";
    static constexpr const char* kPeer = "rates";

    // Answers how many bumps there have been, this one included. Safe on any thread.
    int bump() { return ++count_; }
    int count() const { return count_; }
    // The list with its rates moved by the bumps so far (unchanged before the first).
    std::string apply(const std::string& list) const;

private:
    std::atomic<int> count_{0};
};

}  // namespace demo
