/*
 * Follows images from encoded bytes to drawn pixels: decoding, cropping, resizing, stretching,
 * pattern fills and lookup by name. Two builders paint sources with a different colour in each
 * corner, so one probed pixel also tells which part of the source it came from. Sizes and drawing
 * rects are in points, but pixel probes and crop rects are in pixels, so at scale 2 the numbers
 * differ by a factor of two. Cases that need files write them below the folder named by
 * SOLVRA_HOME.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Probe.h"
#include "core/Log.h"
#include "gfx/BitmapContext.h"
#include "gfx/Context.h"
#include "gfx/Image.h"
#include "gfx/NamedImageCache.h"
#include "support/ResultTesting.h"

using gfx::BitmapContext;
using gfx::Color;
using gfx::EdgeInsets;
using gfx::Image;
using gfx::PixelRGBA;
using gfx::Rect;
using gfx::Size;
using gfxtest::describe;
using gfxtest::near;

namespace {

const PixelRGBA kRed{255, 0, 0, 255};
const PixelRGBA kGreen{0, 255, 0, 255};
const PixelRGBA kBlue{0, 0, 255, 255};
const PixelRGBA kYellow{255, 255, 0, 255};
const PixelRGBA kWhite{255, 255, 255, 255};
const PixelRGBA kClear{0, 0, 0, 0};

// Four coloured quadrants of w × h pixels.
std::shared_ptr<Image> quadrants(int w, int h, double scale = 1) {
    // The arguments are pixels but the context takes points. For quadrants(20, 10, 2) the context
    // is 10 × 5 points and a quadrant 5 × 2.5 points, which is 10 × 5 pixels.
    BitmapContext bitmap(Size(w / scale, h / scale), scale);
    auto& ctx = bitmap.context();
    double hw = w / scale / 2, hh = h / scale / 2;
    ctx.setFillColor(Color::red());
    ctx.fillRect(Rect(0, 0, hw, hh));
    ctx.setFillColor(Color::green());
    ctx.fillRect(Rect(hw, 0, hw, hh));
    ctx.setFillColor(Color::blue());
    ctx.fillRect(Rect(0, hh, hw, hh));
    ctx.setFillColor(Color::yellow());
    ctx.fillRect(Rect(hw, hh, hw, hh));
    return bitmap.makeImage();
}

// A 9 × 9 image: 4-pixel corners in red, green, blue and yellow, split by a white cross
// through row and column 4.
std::shared_ptr<Image> ninePatch() {
    BitmapContext bitmap(Size(9, 9));
    auto& ctx = bitmap.context();
    // The corners cover 0 to 3 and 5 to 8 on both axes and the bars cover 4, so the parts overlap
    // only where the two white bars cross, and their order does not matter.
    const std::pair<Rect, Color> parts[] = {
        {Rect(0, 0, 4, 4), Color::red()},   {Rect(5, 0, 4, 4), Color::green()},
        {Rect(0, 5, 4, 4), Color::blue()},  {Rect(5, 5, 4, 4), Color::yellow()},
        {Rect(4, 0, 1, 9), Color::white()}, {Rect(0, 4, 9, 1), Color::white()},
    };
    for (const auto& [rect, color] : parts) {
        ctx.setFillColor(color);
        ctx.fillRect(rect);
    }
    return bitmap.makeImage();
}

// Binary mode keeps bytes that look like line ends from being translated on some platforms. The
// stream closes on return, so the file can be read straight afterwards.
void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// SOLVRA_HOME must be set before this is called, since a path cannot be built from a null pointer.
std::filesystem::path home() { return std::getenv("SOLVRA_HOME"); }

}  // namespace

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
    auto original = quadrants(8, 6);
    auto png = original->pngData();
    ASSERT_TRUE(png);
    gfx::ImageResult decoded = Image::decode(*png);
    ASSERT_TRUE(decoded) << testsupport::errorText(decoded);
    EXPECT_EQ((*decoded)->pixelWidth(), 8);
    EXPECT_EQ((*decoded)->pixelHeight(), 6);
    // PNG is lossless, so pixels are compared without a tolerance.
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) EXPECT_EQ((*decoded)->pixel(x, y), original->pixel(x, y)) << x << "," << y;
    }
}

TEST(ImageCodec, JpegRoundTripKeepsSizeAndColoursClose) {
    auto original = quadrants(32, 16);
    auto jpeg = original->jpegData(0.95);
    ASSERT_TRUE(jpeg);
    // A JPEG stream begins with the marker bytes FF D8.
    EXPECT_EQ((*jpeg)[0], 0xff);
    EXPECT_EQ((*jpeg)[1], 0xd8);
    // The second argument is the scale of the decoded image: 32 × 16 pixels at scale 2 measure 16
    // × 8 points.
    gfx::ImageResult decoded = Image::decode(*jpeg, 2);
    ASSERT_TRUE(decoded) << testsupport::errorText(decoded);
    EXPECT_EQ((*decoded)->pixelWidth(), 32);
    EXPECT_EQ((*decoded)->size(), Size(16, 8));
    // One probe for each quadrant, away from the seams at x = 16 and y = 8, where lossy
    // compression mixes neighbouring colours. The tolerance of 12 takes up the loss that remains
    // in flat areas.
    const std::pair<int, int> probes[] = {{4, 4}, {28, 4}, {4, 12}, {28, 12}};
    for (auto [x, y] : probes) {
        EXPECT_TRUE(near((*decoded)->pixel(x, y), original->pixel(x, y), 12))
            << x << "," << y << " " << describe((*decoded)->pixel(x, y));
    }
    EXPECT_LT(original->jpegData(0.1)->size(), jpeg->size()) << "quality changes the output";
}

TEST(ImageCodec, BytesThatAreNotAWholeImageFail) {
    auto png = *quadrants(16, 16)->pngData();
    auto jpeg = *quadrants(64, 64)->jpegData(0.9);
    // The first 33 bytes of a PNG are the 8-byte signature and the complete IHDR chunk: 4 bytes of
    // length, 4 of type, 13 of data and 4 of checksum. The width is the big-endian number in bytes
    // 16 to 19.
    std::vector<uint8_t> hugePng(png.begin(), png.begin() + 33);
    hugePng[16] = 0x00, hugePng[17] = 0x01, hugePng[18] = 0x00, hugePng[19] = 0x00;  // width 65536
    std::vector<uint8_t> pngSignatureOnly(png.begin(), png.begin() + 8);
    std::vector<uint8_t> jpegGarbage = {0xff, 0xd8, 0xff, 0x00, 0x12, 0x34, 0x56};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"html error page", {'<', 'h', 't', 'm', 'l', '>', '4', '0', '4'}},
        {"PNG signature only", pngSignatureOnly},
        {"truncated PNG", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"PNG claiming 65536 pixels wide", hugePng},
        {"JPEG marker then garbage", jpegGarbage},
        {"truncated JPEG", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
    };
    for (const auto& c : cases) {
        gfx::ImageResult result = Image::decode(c.bytes);
        EXPECT_FALSE(result) << c.name;
        EXPECT_FALSE(result.error().localizedDescription().empty()) << c.name;
    }
}

TEST(ImageCodec, FilesTakeTheirScaleFromTheName) {
    auto png = *quadrants(8, 4)->pngData();
    // Both files get the same bytes, so a difference in scale can come only from the "@2x" in the
    // name. The 8 × 4 pixels then measure 4 × 2 points instead of 8 × 4.
    writeFile(home() / "icon.png", png);
    writeFile(home() / "icon@2x.png", png);
    auto plain = Image::fromFile(home() / "icon.png");
    auto doubled = Image::fromFile(home() / "icon@2x.png");
    ASSERT_TRUE(plain && doubled);
    EXPECT_EQ((*plain)->size(), Size(8, 4));
    EXPECT_EQ((*doubled)->scale(), 2);
    EXPECT_EQ((*doubled)->size(), Size(4, 2));

    auto missing = Image::fromFile(home() / "none.png");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().localizedDescription().find("none.png"), std::string::npos);
}

TEST(Image, CropClipsToTheImageInPixels) {
    // The image is 20 × 10 pixels, so the colours meet at x = 10 and y = 5.
    auto image = quadrants(20, 10, 2);
    struct Case {
        Rect crop;
        int width, height;
        PixelRGBA topLeft;
    };
    // The third crop reaches to (35, 25) and is cut at (20, 10), leaving 5 × 5. The fourth starts
    // outside and keeps 0 to 4 on both axes. The last covers 9.5 to 10.5 and widens to 9 to 11, so
    // its first pixel is column 9, still red.
    const Case cases[] = {
        {Rect(5, 2, 10, 4), 10, 4, kRed},
        {Rect(10, 5, 10, 5), 10, 5, kYellow},
        {Rect(15, 5, 20, 20), 5, 5, kYellow},
        {Rect(-4, -4, 8, 8), 4, 4, kRed},
        {Rect(9.5, 0, 1, 1), 2, 1, kRed},  // rounded out to whole pixels
    };
    for (const auto& c : cases) {
        auto part = image->cropped(c.crop);
        ASSERT_TRUE(part) << c.crop.x();
        EXPECT_EQ(part->pixelWidth(), c.width);
        EXPECT_EQ(part->pixelHeight(), c.height);
        EXPECT_EQ(part->scale(), 2);
        EXPECT_EQ(part->pixel(0, 0), c.topLeft);
    }
    // The crop starts at (8, 3), so its pixel (1, 1) is source pixel (9, 4), the last red one. One
    // step right is green and one step down is blue, which would expose a shift by a single pixel.
    auto fromMiddle = image->cropped(Rect(8, 3, 4, 4));
    EXPECT_EQ(fromMiddle->pixel(1, 1), kRed);
    EXPECT_EQ(fromMiddle->pixel(2, 1), kGreen);
    EXPECT_EQ(fromMiddle->pixel(1, 2), kBlue);
    // A crop that leaves no pixels gives a null pointer, not an empty image, so callers must check
    // the result.
    EXPECT_EQ(image->cropped(Rect(30, 0, 5, 5)), nullptr);
    EXPECT_EQ(image->cropped(Rect(0, 0, 0, 5)), nullptr);
}

TEST(Image, ResizeSetsThePointSizeAtTheSameScale) {
    auto image = quadrants(20, 10, 2);
    // The size is in points and the scale stays 2, so the result has 80 × 20 pixels.
    auto larger = image->resized(Size(40, 10));
    ASSERT_TRUE(larger);
    EXPECT_EQ(larger->size(), Size(40, 10));
    EXPECT_EQ(larger->pixelWidth(), 80);
    EXPECT_EQ(larger->pixel(2, 2), kRed);
    EXPECT_EQ(larger->pixel(77, 17), kYellow);
    // The outermost column must stay fully opaque. Resampling that blended in transparent pixels
    // from beyond the border would fail here.
    EXPECT_EQ(larger->pixel(79, 0), kGreen) << "edges do not fade";
    auto smaller = image->resized(Size(2.5, 1));
    EXPECT_EQ(smaller->pixelWidth(), 5);
    EXPECT_EQ(smaller->pixelHeight(), 2);
    EXPECT_EQ(image->resized(Size(0, 10)), nullptr);
}

TEST(Image, StretchableCapsLeaveOnePointToStretch) {
    auto image = ninePatch();
    // The far cap is what remains after the near cap and one point to stretch: 9 - 4 - 1 = 4.
    EXPECT_EQ(image->stretchable(4, 4)->capInsets(), EdgeInsets(4, 4, 4, 4));
    // The first argument is the left cap and the second the top cap. The bottom is 9 - 3 - 1 = 5,
    // while a left cap of 0 leaves both horizontal insets at 0, so the right one does not become
    // 8.
    EXPECT_EQ(image->stretchable(0, 3)->capInsets(), EdgeInsets(3, 0, 5, 0));
    EXPECT_FALSE(image->stretchable(0, 0)->hasCapInsets());
    EXPECT_EQ(image->stretchable(4, 4)->surface(), image->surface()) << "shares the pixels";
}

TEST(Image, StretchableImageKeepsItsCornersAndStretchesTheMiddle) {
    auto stretchable = ninePatch()->stretchable(4, 4);
    BitmapContext bitmap(Size(40, 30));
    bitmap.context().drawImage(*stretchable, Rect(0, 0, 40, 30));
    auto drawn = bitmap.makeImage();
    gfxtest::saveArtifact(*drawn, "stretchable");
    struct Probe {
        int x, y;
        PixelRGBA expected;
    };
    // In the 40 × 30 target the right caps start at x = 40 - 4 = 36 and the bottom caps at y = 30
    // - 4 = 26. Probes on both sides of these limits show that the corners were neither scaled nor
    // moved.
    const Probe probes[] = {
        {0, 0, kRed},     {3, 3, kRed},     {39, 0, kGreen},  {36, 3, kGreen},   // top corners, 4 px each
        {0, 29, kBlue},   {3, 26, kBlue},   {39, 29, kYellow}, {36, 26, kYellow},  // bottom corners
        {4, 0, kWhite},   {35, 3, kWhite},  {0, 4, kWhite},    {3, 25, kWhite},    // caps end after 4 px
        {20, 15, kWhite}, {20, 1, kWhite},  {1, 15, kWhite},   {38, 15, kWhite},   // the stretched cross
    };
    for (const auto& p : probes) {
        EXPECT_EQ(drawn->pixel(p.x, p.y), p.expected) << p.x << "," << p.y << " " << describe(drawn->pixel(p.x, p.y));
    }
}

TEST(Image, CapsShrinkWhenTheRectIsSmallerThanThem) {
    auto stretchable = ninePatch()->stretchable(4, 4);
    BitmapContext bitmap(Size(6, 6));
    // The caps need 4 + 4 = 8 points on each axis but get 6, so they would overlap at full size.
    // The four outermost pixels must still show their own corner.
    bitmap.context().drawImage(*stretchable, Rect(0, 0, 6, 6));
    auto drawn = bitmap.makeImage();
    EXPECT_EQ(drawn->pixel(0, 0), kRed);
    EXPECT_EQ(drawn->pixel(5, 0), kGreen);
    EXPECT_EQ(drawn->pixel(0, 5), kBlue);
    EXPECT_EQ(drawn->pixel(5, 5), kYellow);
}

TEST(Image, PatternColourTilesTheImageAtItsScale) {
    auto tile = quadrants(4, 4, 2);  // 2 × 2 points
    BitmapContext bitmap(Size(8, 8), 2);
    bitmap.context().setFillColor(Color::pattern(tile));
    bitmap.context().fillRect(Rect(0, 0, 8, 8));
    auto drawn = bitmap.makeImage();
    EXPECT_EQ(drawn->pixel(0, 0), kRed);
    EXPECT_EQ(drawn->pixel(2, 0), kGreen);
    EXPECT_EQ(drawn->pixel(4, 0), kRed) << "repeats every 4 pixels";
    // The tile is 4 pixels wide and high, with quadrants of 2 pixels. 14 mod 4 is 2 on both axes,
    // which falls in the yellow quadrant.
    EXPECT_EQ(drawn->pixel(14, 14), kYellow);
}

TEST(NamedImageCache, PrefersTheDoubleScaleFileAndCaches) {
    std::filesystem::path folder = home() / "Images";
    std::filesystem::create_directories(folder);
    // The images differ in pixel size, so the width of a result tells which file it was loaded
    // from.
    writeFile(folder / "btn.png", *quadrants(4, 4)->pngData());
    writeFile(folder / "btn@2x.png", *quadrants(8, 8)->pngData());
    writeFile(folder / "only.png", *quadrants(6, 6)->pngData());
    writeFile(folder / "broken.png", {'n', 'o', 'p', 'e'});

    // The second argument is the scale the cache prefers: 2 looks for the "@2x" file first.
    gfx::NamedImageCache retina(gfx::NamedImageCache::folderLookup(folder.string()), 2);
    auto button = retina.image("btn");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->scale(), 2);
    EXPECT_EQ(button->pixelWidth(), 8);
    EXPECT_EQ(button->size(), Size(4, 4));
    // Compares pointers, so the second lookup must return the same object and not an equal image
    // decoded again.
    EXPECT_EQ(retina.image("btn"), button) << "cached";
    EXPECT_EQ(retina.image("btn.png")->pixelWidth(), 8) << "the extension is optional";
    EXPECT_EQ(retina.image("only")->scale(), 1) << "falls back to the plain file";
    EXPECT_EQ(retina.image("missing"), nullptr);
    // This path leads back to a file that exists, so the null result shows that the name itself
    // was refused.
    EXPECT_EQ(retina.image("../Images/btn"), nullptr) << "names stay inside the folder";
    {
        // The inner block limits the capture to this one lookup. A file that exists but cannot be
        // decoded gives a null pointer and a log line.
        core::LogCapture log;
        EXPECT_EQ(retina.image("broken"), nullptr);
        EXPECT_TRUE(log.contains("gfx: image \"broken\" did not load"));
    }

    // With a preferred scale of 1 the plain file is chosen although the "@2x" file lies beside it.
    gfx::NamedImageCache plain(gfx::NamedImageCache::folderLookup(folder.string()), 1);
    EXPECT_EQ(plain.image("btn")->pixelWidth(), 4);
    EXPECT_EQ(plain.image("btn")->scale(), 1);
}
