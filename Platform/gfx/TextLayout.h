#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/Color.h"
#include "gfx/Font.h"
#include "gfx/Rect.h"
#include "gfx/Size.h"

namespace gfx {

class Context;

enum class TextAlignment { Left, Center, Right };

// How text that does not fit is broken and cut. Every mode but CharacterWrap breaks lines
// at words (a word longer than a line is split); the mode decides what happens to the last
// line that fits: WordWrap and CharacterWrap drop the rest, Clip cuts it at the edge, and the
// Truncate modes put an ellipsis at the start, middle or end.
enum class LineBreakMode { WordWrap, CharacterWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

// A string in one font, laid out within a box: measured, or drawn into a rectangle from its
// top. A width or height of zero or less (or infinity) is unbounded. Safe to use on any
// thread (each thread lays out with its own Pango contexts).
class TextLayout {
public:
    // A stretch of the text (UTF-8 byte offsets) in its own font and, when given, colour.
    struct Run {
        std::size_t start = 0;
        std::size_t length = 0;
        Font font;
        std::optional<Color> color;
    };

    TextLayout(std::string text, Font font);

    // Stretches drawn apart from the layout's font; later ones lie over earlier ones.
    void setRuns(std::vector<Run> runs);

    void setAlignment(TextAlignment alignment);
    void setLineBreakMode(LineBreakMode mode);
    // At most this many lines; 0 for no limit.
    void setLineLimit(int lines);

    // The size the text takes in the box, rounded up to whole points; zero for no text.
    Size measure(Size box) const;
    int lineCount(Size box) const;
    // Returns the size used, as measure() gives it. The lines laid out for drawing are kept
    // and drawn again while the box and the thread stay the same.
    Size draw(Context& context, const Rect& rect, const Color& color) const;

private:
    struct Laid;
    Laid layOut(PangoContext* pango, Size box) const;
    int maxLines(double height) const;

    std::string text_;
    Font font_;
    TextAlignment alignment_ = TextAlignment::Left;
    LineBreakMode mode_ = LineBreakMode::WordWrap;
    int lineLimit_ = 0;
    std::vector<Run> runs_;
    mutable std::shared_ptr<const Laid> drawn_;
};

}  // namespace gfx
