/*
 * Checks font lookup and text layout, first by comparing measurements with font metrics and then
 * by drawing into bitmaps and examining the pixels. Layouts are measured or drawn in a box, where
 * a width or height of 0 means no limit in that direction. Expected heights are the line count
 * times the line height, rounded up to a whole point. The expected families and widths depend on
 * the installed fonts, so another set of fonts can change the results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <vector>

#include "Probe.h"
#include "gfx/BitmapContext.h"
#include "gfx/Font.h"
#include "gfx/FontNameTable.h"
#include "gfx/TextLayout.h"

using gfx::BitmapContext;
using gfx::Color;
using gfx::Font;
using gfx::LineBreakMode;
using gfx::Rect;
using gfx::Size;
using gfx::TextAlignment;
using gfx::TextLayout;

namespace {

const char* kSentence = "The quick brown fox jumps over the lazy dog and keeps on running far away";

// The name must resolve, since the result is dereferenced at once.
Font arial(double size) { return *Font::named("Arial", size); }

// A line limit of 0 means no limit, so the defaults wrap at words for as many lines as the text
// needs.
TextLayout layout(const std::string& text, const Font& font, LineBreakMode mode = LineBreakMode::WordWrap,
                  int lineLimit = 0) {
    TextLayout l(text, font);
    l.setLineBreakMode(mode);
    l.setLineLimit(lineLimit);
    return l;
}

}  // namespace

TEST(Font, NamesMapToInstalledMetricCompatibleFaces) {
    struct Case {
        const char* name;
        const char* family;
        bool bold, italic;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans", false, false},         {"ArialMT", "Liberation Sans", false, false},
        {"Arial-BoldMT", "Liberation Sans", true, false},   {"Helvetica", "Liberation Sans", false, false},
        {"Helvetica-Bold", "Liberation Sans", true, false}, {"HelveticaNeue", "Liberation Sans", false, false},
        {"Georgia", "Liberation Serif", false, false},      {"Arial-ItalicMT", "Liberation Sans", false, true},
    };
    for (const auto& c : cases) {
        auto font = Font::named(c.name, 14);
        ASSERT_TRUE(font) << c.name;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix, and a family name with something after it passes too.
        EXPECT_EQ(font->family().rfind(c.family, 0), 0u) << c.name;
        EXPECT_EQ(font->isBold(), c.bold) << c.name;
        EXPECT_EQ(font->isItalic(), c.italic) << c.name;
        // The font reports the name it was asked for, not the name of the face that stands in for
        // it.
        EXPECT_EQ(font->name(), c.name);
        EXPECT_EQ(font->pointSize(), 14);
    }
    EXPECT_FALSE(Font::named("NoSuchFont-Regular", 12));
    EXPECT_FALSE(Font::named("arial", 12)) << "names are case-sensitive";
    EXPECT_TRUE(Font::boldSystemFont(12).isBold());
    EXPECT_FALSE(Font::systemFont(12).isBold());
    EXPECT_EQ(Font::systemFont(12).withSize(20).pointSize(), 20);
}

TEST(Font, WidthsAndMetricsMatchTheFacesTheNamesStandFor) {
    // Advance widths of "Hello" in the regular and bold faces, at 20 points: 45.6 and 48.9.
    EXPECT_EQ(layout("Hello", arial(20)).measure({}).width, 46);
    // Widths are rounded up to whole points, so 48.9 is reported as 49.
    EXPECT_EQ(layout("Hello", *Font::named("Arial-BoldMT", 20)).measure({}).width, 49);
    Font font = arial(20);
    EXPECT_NEAR(font.ascender(), 18.1, 0.2);
    EXPECT_NEAR(font.descender(), -4.24, 0.2);
    // The descender is negative, so subtracting it adds its depth: about 18.1 + 4.24 = 22.3
    // points, with no extra gap between lines.
    EXPECT_DOUBLE_EQ(font.lineHeight(), font.ascender() - font.descender());
    EXPECT_NEAR(arial(10).lineHeight() * 2, font.lineHeight(), 0.05) << "metrics scale with the size";
}

TEST(TextLayout, WrapsAtWordsWithinTheWidth) {
    Font font = arial(14);
    TextLayout l = layout(kSentence, font);
    Size single = l.measure({});
    EXPECT_EQ(l.lineCount({}), 1);
    // Taking off 1e-6 before rounding up absorbs floating-point noise. Without it, a height
    // computed as 32.0000000001 would become 33.
    EXPECT_EQ(single.height, std::ceil(font.lineHeight() - 1e-6));

    Size wrapped = l.measure({120, 0});
    int lines = l.lineCount({120, 0});
    EXPECT_GT(lines, 3);
    EXPECT_LE(wrapped.width, 120);
    // A lower bound, so that breaking after each short word would not pass as wrapping.
    EXPECT_GT(wrapped.width, 60);
    // The sum is rounded once, not line by line. With a line height of 15.6, three lines take 46.8
    // and measure 47, where rounding each line would give 48.
    EXPECT_EQ(wrapped.height, std::ceil(lines * font.lineHeight() - 1e-6));

    EXPECT_EQ(layout("first\nsecond", font).lineCount({}), 2) << "newlines break lines";
    EXPECT_EQ(layout("", font).measure({100, 100}), Size()) << "no text takes no room";
}

TEST(TextLayout, HonoursTheLineLimitAndTheHeightOfTheBox) {
    Font font = arial(14);
    const double line = font.lineHeight();
    struct Case {
        const char* name;
        LineBreakMode mode;
        int limit;
        Size box;
        int lines;
    };
    // The smaller of the line limit and the whole lines that fit the box wins: 2.5 lines of height
    // hold 2, and a limit of 5 in a box for 3 gives 3. A box too low for a single line still gets
    // one. A count of -1 stands for the unlimited count measured below.
    const Case cases[] = {
        {"limit 2", LineBreakMode::WordWrap, 2, {120, 0}, 2},
        {"limit 2, tail truncation", LineBreakMode::TruncateTail, 2, {120, 0}, 2},
        {"limit 3, character wrap", LineBreakMode::CharacterWrap, 3, {120, 0}, 3},
        {"box of two and a half lines", LineBreakMode::WordWrap, 0, {120, line * 2.5}, 2},
        {"box shorter than a line still shows one", LineBreakMode::TruncateTail, 0, {120, line / 2}, 1},
        {"limit above what the box holds", LineBreakMode::WordWrap, 5, {120, line * 3}, 3},
        {"limit above what the text needs", LineBreakMode::WordWrap, 50, {120, 0}, -1},
    };
    const int unlimited = layout(kSentence, font).lineCount({120, 0});
    for (const auto& c : cases) {
        TextLayout l = layout(kSentence, font, c.mode, c.limit);
        int expected = c.lines < 0 ? unlimited : c.lines;
        EXPECT_EQ(l.lineCount(c.box), expected) << c.name;
        Size size = l.measure(c.box);
        // The height follows the lines shown, not the box, so the box of 2.5 lines still measures
        // as two.
        EXPECT_EQ(size.height, std::ceil(expected * line - 1e-6)) << c.name;
        EXPECT_LE(size.width, 120) << c.name;
    }
}

TEST(TextLayout, SingleLineModesFitTheWidthDifferently) {
    Font font = arial(14);
    const double full = layout(kSentence, font).measure({}).width;
    // The cases below use a width of 100, so the text must be far wider than that for each mode to
    // have something to cut.
    ASSERT_GT(full, 300);
    struct Case {
        LineBreakMode mode;
        bool exactlyTheWidth;
    };
    // Clip cuts the text wherever the edge falls and so fills the width exactly. The other modes
    // may stop short of it, but have to use more than half.
    const Case cases[] = {{LineBreakMode::TruncateTail, false},   {LineBreakMode::TruncateHead, false},
                          {LineBreakMode::TruncateMiddle, false}, {LineBreakMode::WordWrap, false},
                          {LineBreakMode::CharacterWrap, false},  {LineBreakMode::Clip, true}};
    for (const auto& c : cases) {
        Size size = layout(kSentence, font, c.mode, 1).measure({100, 0});
        if (c.exactlyTheWidth) {
            EXPECT_EQ(size.width, 100) << int(c.mode);
        } else {
            EXPECT_LE(size.width, 100) << int(c.mode);
            EXPECT_GT(size.width, 50) << int(c.mode);
        }
        EXPECT_EQ(size.height, std::ceil(font.lineHeight() - 1e-6)) << int(c.mode);
    }
    // A word longer than the line is split in both wrapping modes.
    for (LineBreakMode mode : {LineBreakMode::WordWrap, LineBreakMode::CharacterWrap}) {
        EXPECT_GT(layout("Supercalifragilisticexpialidocious", font, mode).lineCount({60, 0}), 2) << int(mode);
    }
}

TEST(TextLayout, DrawnTextStaysInsideItsMeasuredBox) {
    Font font = arial(16);
    const Rect rect(10, 8, 180, 30);
    for (TextAlignment alignment : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
        TextLayout l("Hello, World", font);
        l.setAlignment(alignment);
        Size measured = l.measure(rect.size);
        // Two pixels per point, which is why the ink bounds are halved before they are compared
        // with points.
        BitmapContext bitmap(Size(200, 46), 2);
        Size drawn = l.draw(bitmap.context(), rect, Color::black());
        EXPECT_EQ(drawn, measured);
        auto image = bitmap.makeImage();
        if (alignment == TextAlignment::Center) gfxtest::saveArtifact(*image, "text-line");

        // The share of the spare width that goes to the left of the text. A line measuring 90 in
        // the 180 point rect starts at 10 when left aligned, 10 + 45 = 55 when centred and 100
        // when right aligned.
        double factor = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Center ? 0.5 : 1;
        double left = rect.x() + (rect.width() - measured.width) * factor;
        gfxtest::InkBox ink = gfxtest::inkBox(*image);
        ASSERT_FALSE(ink.empty()) << "some pixels are dark";
        EXPECT_GE(ink.minX / 2.0, left - 1) << int(alignment);
        // maxX is the last inked column, so adding 1 gives the right edge of the ink. The extra
        // point of slack allows for rounding and soft glyph edges.
        EXPECT_LE((ink.maxX + 1) / 2.0, left + measured.width + 1) << int(alignment);
        EXPECT_GE(ink.minY / 2.0, rect.y());
        EXPECT_LE((ink.maxY + 1) / 2.0, rect.y() + measured.height);
        // The ink is counted in pixels at two per point and the width in points, so this holds
        // once the ink spans more than half of the measured width.
        EXPECT_GT(ink.maxX - ink.minX, measured.width) << "the ink spans most of the measured width (in pixels)";
        int darkInside = 0;
        for (int y = ink.minY; y <= ink.maxY; ++y) {
            for (int x = ink.minX; x <= ink.maxX; ++x) {
                auto p = image->pixel(x, y);
                // Counts solid strokes only, so a faint smear with the right bounds would not be
                // enough.
                if (p.a > 200 && p.r < 60) ++darkInside;
            }
        }
        EXPECT_GT(darkInside, 50);
    }
}

TEST(TextLayout, DrawsWrappedLinesUpToTheLimit) {
    Font font = arial(14);
    TextLayout l = layout(kSentence, font, LineBreakMode::TruncateTail, 3);
    const Rect rect(0, 0, 120, 200);
    BitmapContext bitmap(Size(120, 200));
    Size drawn = l.draw(bitmap.context(), rect, Color::black());
    gfxtest::saveArtifact(*bitmap.makeImage(), "text-three-lines");
    EXPECT_EQ(drawn.height, std::ceil(3 * font.lineHeight() - 1e-6));
    gfxtest::InkBox ink = gfxtest::inkBox(*bitmap.makeImage());
    ASSERT_FALSE(ink.empty());
    // The bitmap has scale 1, so rows compare directly with points. The third line starts two line
    // heights down, and ink below that shows it was drawn.
    EXPECT_GT(ink.maxY, 2 * font.lineHeight()) << "the third line is drawn";
    EXPECT_LT(ink.maxY, drawn.height) << "nothing below it";
    EXPECT_LT(ink.maxX, 120);
}

TEST(TextLayout, TruncatedAndClippedTextDrawsNothingPastTheRect) {
    Font font = arial(14);
    for (LineBreakMode mode : {LineBreakMode::TruncateTail, LineBreakMode::TruncateHead, LineBreakMode::Clip,
                               LineBreakMode::WordWrap}) {
        TextLayout l = layout(kSentence, font, mode, 1);
        BitmapContext bitmap(Size(200, 30));
        l.draw(bitmap.context(), Rect(0, 5, 80, 20), Color::fromWhite(0.2));
        // A threshold of 0 counts even the faintest pixel, so a slight spill past the rect shows
        // up.
        gfxtest::InkBox ink = gfxtest::inkBox(*bitmap.makeImage(), 0);
        ASSERT_FALSE(ink.empty()) << int(mode);
        // The rect covers columns 0 to 79, and column 80 is let through for a soft edge.
        EXPECT_LT(ink.maxX, 81) << int(mode);
        EXPECT_GE(ink.minY, 5) << int(mode);
    }
}

TEST(TextLayout, DrawsInTheGivenColour) {
    BitmapContext bitmap(Size(60, 24));
    TextLayout("MMM", arial(18)).draw(bitmap.context(), Rect(0, 0, 60, 24), Color::red());
    auto image = bitmap.makeImage();
    int red = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 60; ++x) {
            auto p = image->pixel(x, y);
            // Glyph edges are only partly covered, so the exact colour is checked on fully opaque
            // pixels alone.
            if (p.a == 255) {
                EXPECT_EQ(p, (gfx::PixelRGBA{255, 0, 0, 255}));
                ++red;
            }
        }
    }
    // Without this count the test would pass on a blank bitmap, as the check in the loop would
    // never run.
    EXPECT_GT(red, 20);
}

TEST(TextLayout, MeasuresTheSameOnEveryThread) {
    Font font = *Font::named("Arial-BoldMT", 13);
    Size expected = layout(kSentence, font).measure({150, 0});
    std::vector<std::future<Size>> results;
    for (int i = 0; i < 4; ++i) {
        // The async policy forces separate threads; a deferred task would run inside get() on the
        // test thread. The font is captured by value, so the tasks do not refer to the local
        // variable.
        results.push_back(std::async(std::launch::async, [font] {
            Size last;
            for (int round = 0; round < 20; ++round) last = layout(kSentence, font).measure({150, 0});
            return last;
        }));
    }
    // get() waits for the task and rethrows an exception from it here, where the test can report
    // it.
    for (auto& result : results) EXPECT_EQ(result.get(), expected);
}

TEST(TextLayout, RunsSetTheirOwnFontAndColourOverPartOfTheText) {
    const Font bold = *Font::named("Arial-BoldMT", 20);
    TextLayout plain = layout("Hello Hello", arial(20));
    TextLayout styled = layout("Hello Hello", arial(20));
    // Covers the first five characters, the first "Hello". The text outside the run keeps the font
    // of the layout and the colour given to draw().
    styled.setRuns({TextLayout::Run{0, 5, bold, Color(1, 0, 0, 1)}});
    // The bold word is as wide as the bold face makes it; the rest keeps the plain face.
    // (Sizes are rounded up to whole points, so the difference may be one point off.)
    const double wider = styled.measure({}).width - plain.measure({}).width;
    EXPECT_GT(wider, 0);
    // By the widths checked earlier, the bold word adds 49 - 46 = 3 points, so 2 to 4 pass.
    EXPECT_NEAR(wider, layout("Hello", bold).measure({}).width - layout("Hello", arial(20)).measure({}).width, 1);

    BitmapContext bitmap(Size(140, 30), 1);
    styled.draw(bitmap.context(), Rect(0, 0, 140, 30), Color::black());
    auto image = bitmap.makeImage();
    int red = 0, redRight = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 140; ++x) {
            auto p = image->pixel(x, y);
            // Takes in clear red only. Black text fails on its low red value, and faint edges fail
            // on alpha.
            if (p.a > 200 && p.r > 180 && p.g < 80) {
                ++red;
                // The red word ends near column 49 and the second is about 46 wide, so column 70
                // lies inside the second word.
                if (x > 70) ++redRight;
            }
        }
    }
    EXPECT_GT(red, 20) << "the run is drawn in its colour";
    EXPECT_EQ(redRight, 0) << "the text after the run keeps the drawing colour";
}
