#pragma once

#include <cstddef>

#include "gfx/Color.h"

// The colours the settlement screens share: owing red, getting-back green, even grey, the
// table separators and the alternating row backgrounds.
class SettlementColors {
public:
    static gfx::Color owes() { return gfx::Color(0.608, 0.106, 0.231, 1); }
    static gfx::Color getsBack() { return gfx::Color(0, 0.416, 0.412, 1); }
    static gfx::Color even() { return gfx::Color::fromWhite(0.102, 1); }
    static gfx::Color name() { return gfx::Color(0x2a / 255.0, 0x30 / 255.0, 0x2d / 255.0, 1); }
    static gfx::Color separator() { return gfx::Color::fromWhite(0.863, 1); }
    // Odd rows 0.961, even rows 0.996 (rows counted from 0).
    static gfx::Color rowBackground(std::size_t row) { return gfx::Color::fromWhite(row % 2 == 1 ? 0.961 : 0.996, 1); }
};
