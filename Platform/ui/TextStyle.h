#pragma once

#include "gfx/Color.h"
#include "gfx/Font.h"
#include "gfx/TextLayout.h"

namespace ui {

// How a label's or a text control's text is drawn: one font, colour and alignment.
struct TextStyle {
    gfx::Font font = gfx::Font::systemFont(17);
    gfx::Color color = gfx::Color::black();
    gfx::TextAlignment alignment = gfx::TextAlignment::Left;
};

}  // namespace ui
