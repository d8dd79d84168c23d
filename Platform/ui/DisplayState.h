#pragma once

#include <cstdint>

namespace ui {

// A counter that every change to what is drawn moves on, so that a host redraws only
// when something changed (or an animation runs).
class DisplayState {
public:
    static void noteChange() { ++generation_; }
    static std::uint64_t generation() { return generation_; }

private:
    static inline std::uint64_t generation_ = 0;
};

}  // namespace ui
