/*
 * These tests paint small bitmaps in memory, pass them to the static image functions of
 * UIImageExtension and read single pixels back from the result. painted() builds most of the
 * inputs: a plain colour, or two colours with a sharp border, so that a sampled pixel tells which
 * part of the source it came from. The tests share no state but the constant colours. Missing
 * input and an empty crop are expected to give a null image.
 */
#include <gtest/gtest.h>

#include "VuzoRed/OvalCornerRectPath.h"
#include "VuzoRed/UIImageExtension.h"
#include "gfx/BitmapContext.h"
#include "support/TemporaryHome.h"

namespace {

// A bitmap of the size filled with one colour, with an optional second colour in a rectangle.
std::shared_ptr<gfx::Image> painted(int width, int height, const gfx::Color& color,
                                    std::optional<std::pair<gfx::Rect, gfx::Color>> patch = std::nullopt) {
    gfx::BitmapContext bitmap(gfx::Size(width, height));
    bitmap.context().setFillColor(color);
    bitmap.context().fillRect({0, 0, double(width), double(height)});
    if (patch) {
        // Copy writes the patch colour over what is there instead of blending, so a patch with
        // alpha below 1 would land as it is and not mix with the first fill.
        bitmap.context().setBlendMode(gfx::BlendMode::Copy);
        bitmap.context().setFillColor(patch->second);
        bitmap.context().fillRect(patch->first);
    }
    return bitmap.makeImage();
}

constexpr gfx::PixelRGBA kRed{255, 0, 0, 255};
constexpr gfx::PixelRGBA kGreen{0, 255, 0, 255};
constexpr gfx::PixelRGBA kClear{0, 0, 0, 0};

TEST(UIImageExtensionTest, RoundedCornersAreTransparentAndTheMiddleKeepsThePicture) {
    auto rounded = UIImageExtension::imageByRoundingCornersOfImage(painted(40, 30, gfx::Color::red()), 10, 8);
    ASSERT_TRUE(rounded);
    rounded->writePNG(testsupport::artifactPath("rounded-corners.png"));
    EXPECT_EQ(rounded->pixelWidth(), 40);
    EXPECT_EQ(rounded->pixelHeight(), 30);
    // The oval sizes act as radii here. For the centre of pixel (1, 1), (8.5/10)² + (6.5/8)² is
    // about 1.38, outside the corner ellipse, so the pixel must be clear. Read as diameters (radii
    // 5 and 4) the sum would be about 0.88 and the pixel would be red.
    for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 29}, {39, 29}, {1, 1}}) EXPECT_EQ(rounded->pixel(x, y), kClear) << x << "," << y;
    for (auto [x, y] : {std::pair{20, 15}, {20, 0}, {0, 15}, {39, 15}, {20, 29}, {8, 6}}) EXPECT_EQ(rounded->pixel(x, y), kRed) << x << "," << y;
}

TEST(UIImageExtensionTest, ZeroOvalAddsThePlainRectangle) {
    // One zero side is enough to switch the rounding off, even though the other is 5.
    auto square = UIImageExtension::imageByRoundingCornersOfImage(painted(10, 10, gfx::Color::red()), 0, 5);
    EXPECT_EQ(square->pixel(0, 0), kRed);
    EXPECT_EQ(square->pixel(9, 9), kRed);
}

TEST(UIImageExtensionTest, TintFillsTheShapeAndKeepsItsAlpha) {
    // A transparent image with an opaque square and a half-transparent strip.
    gfx::BitmapContext bitmap(gfx::Size(30, 30));
    bitmap.context().setFillColor(gfx::Color::black());
    bitmap.context().fillRect({10, 10, 10, 10});
    bitmap.context().setFillColor(gfx::Color(1, 1, 1, 0.5));
    bitmap.context().fillRect({0, 25, 30, 5});
    auto tinted = UIImageExtension::imageByOverlayingImage(bitmap.makeImage(), gfx::Color::blue());
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->pixel(15, 15), (gfx::PixelRGBA{0, 0, 255, 255}));
    EXPECT_EQ(tinted->pixel(2, 2), kClear);
    // The strip was drawn white at alpha 0.5. The tint replaces its colour but not its coverage,
    // so blue reads a full 255 while alpha stays near 127.5, hence the tolerance of 2.
    auto strip = tinted->pixel(15, 27);
    EXPECT_EQ(strip.b, 255);
    EXPECT_EQ(strip.r, 0);
    EXPECT_NEAR(strip.a, 128, 2);
    EXPECT_FALSE(UIImageExtension::imageByOverlayingImage(nullptr, gfx::Color::blue()));
    EXPECT_FALSE(UIImageExtension::imageByOverlayingImage(tinted, std::nullopt));
}

TEST(UIImageExtensionTest, CropTakesThePixelsInsideTheRectangle) {
    auto image = painted(40, 20, gfx::Color::red(), std::pair{gfx::Rect(20, 0, 20, 20), gfx::Color::green()});
    auto right = UIImageExtension::imageByCroppingImage(image, {20, 0, 20, 20});
    ASSERT_TRUE(right);
    EXPECT_EQ(right->pixelWidth(), 20);
    EXPECT_EQ(right->pixel(0, 0), kGreen);
    EXPECT_EQ(right->pixel(19, 19), kGreen);
    auto overhanging = UIImageExtension::imageByCroppingImage(image, {30, 10, 20, 20});  // clipped to the image
    ASSERT_TRUE(overhanging);
    EXPECT_EQ(overhanging->pixelWidth(), 10);
    EXPECT_EQ(overhanging->pixelHeight(), 10);
    // The rectangle starts at 50, beyond the 40 by 20 image, so clipping leaves nothing.
    EXPECT_FALSE(UIImageExtension::imageByCroppingImage(image, {50, 50, 5, 5}));
}

TEST(UIImageExtensionTest, ResizeDrawsIntoTheNewSize) {
    auto image = painted(10, 10, gfx::Color::red(), std::pair{gfx::Rect(5, 0, 5, 10), gfx::Color::green()});
    auto resized = UIImageExtension::imageByResizingImage(image, 40, 20);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->pixelWidth(), 40);
    EXPECT_EQ(resized->pixelHeight(), 20);
    // The colour border at x = 5 moves to x = 20 when the width goes from 10 to 40. Samples at 5
    // and 35 keep clear of it, where scaling may mix the two colours.
    EXPECT_EQ(resized->pixel(5, 10), kRed);
    EXPECT_EQ(resized->pixel(35, 10), kGreen);
    EXPECT_FALSE(UIImageExtension::imageByResizingImage(nullptr, 4, 4));
}

}  // namespace
