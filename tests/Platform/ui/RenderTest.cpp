/*
 * Draws view trees into images and checks single pixels, or counts of dark pixels, against
 * computed colours. The fixture puts a red box on a white root, and its render() draws at scale 1,
 * so pixel and point coordinates agree, and also saves each picture as a PNG. Animated and
 * time-dependent drawing is made repeatable by moving the test clock with advance(). Screen
 * renders add the status bar, whose style and visibility are set on the shared application.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "UiTest.h"
#include "gfx/BitmapContext.h"
#include "support/TemporaryHome.h"
#include "ui/Animator.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Renderer.h"
#include "ui/StatusBar.h"
#include "ui/View.h"
#include "support/ResultTesting.h"

namespace {

using gfx::Color;
using gfx::PixelRGBA;
using gfx::Rect;
using ui::View;

// Compares colour only, not alpha. The tolerance absorbs rounding in blending: an expected 128
// accepts 125 to 131.
bool near(const PixelRGBA& p, int r, int g, int b, int tolerance = 3) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

std::string describe(const PixelRGBA& p) {
    return "rgba(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
}

// The arguments are evaluated more than once, so they must have no side effects. As a macro it
// makes a failure point at the line of the test.
#define EXPECT_PIXEL(image, x, y, r, g, b) \
    EXPECT_TRUE(near((image).pixel(x, y), r, g, b)) << "at " << (x) << "," << (y) << ": " << describe((image).pixel(x, y))

class RenderTest : public uitest::UiTest {
protected:
    std::shared_ptr<View> root = std::make_shared<View>(Rect(0, 0, 120, 120));
    // Covers 10 to 110 in both directions, which leaves a white margin of 10 to check against.
    std::shared_ptr<View> box = std::make_shared<View>(Rect(10, 10, 100, 100));
    void SetUp() override {
        UiTest::SetUp();
        root->setBackgroundColor(Color::white());
        box->setBackgroundColor(Color::red());
        root->addSubview(box);
    }
    std::shared_ptr<gfx::Image> render(const std::string& name) {
        auto image = ui::Renderer::renderToImage(*root, 1);
        // A failed render skips the file and passes the null on to the caller.
        if (image) image->writePNG(testsupport::artifactPath("ui-" + name + ".png"));
        return image;
    }
};

TEST_F(RenderTest, RoundedCornersAndBorderAreDrawn) {
    box->layer().setCornerRadius(20);
    box->layer().setBorderWidth(4);
    box->layer().setBorderColor(Color::blue());
    auto image = render("rounded-rect");
    ASSERT_NE(image, nullptr);
    // The corner's arc has its centre at (30, 30) and radius 20. This pixel is about 26 away from
    // it, so it lies outside the arc and shows the white root.
    EXPECT_PIXEL(*image, 11, 11, 255, 255, 255);   // cut corner
    EXPECT_PIXEL(*image, 60, 60, 255, 0, 0);       // inside
    EXPECT_PIXEL(*image, 60, 11, 0, 0, 255);       // border along the top edge
    // The border is drawn inwards from the edge at y 10 and is 4 wide, so it ends at 14.
    EXPECT_PIXEL(*image, 60, 16, 255, 0, 0);       // just inside the border
    EXPECT_PIXEL(*image, 5, 60, 255, 255, 255);    // outside
}

TEST_F(RenderTest, AlphaHiddenTransformAndClipping) {
    // In root coordinates this covers 60 to 160, so it reaches past the box's edge at 110 and is
    // cut by the image at 120.
    auto overflow = std::make_shared<View>(Rect(50, 50, 100, 100));
    overflow->setBackgroundColor(Color::green());
    box->addSubview(overflow);
    auto image = render("overflow");
    EXPECT_PIXEL(*image, 115, 115, 0, 255, 0);  // not clipped: the child shows outside its parent

    box->setClipsToBounds(true);
    image = render("clipped");
    EXPECT_PIXEL(*image, 115, 115, 255, 255, 255);
    EXPECT_PIXEL(*image, 100, 100, 0, 255, 0);

    box->setAlpha(0.5);
    image = render("alpha");
    EXPECT_PIXEL(*image, 30, 30, 255, 128, 128);
    // The green child hides the red box before the fade, so half green over white gives (128, 255,
    // 128). Fading each view by itself would let red shine through.
    EXPECT_PIXEL(*image, 100, 100, 128, 255, 128);  // the group fades as one

    box->setAlpha(1);
    // Scaling works around the centre (60, 60), so the width of 100 shrinks to 50 on the spot. The
    // child starts at that centre, so (40, 40) still shows the box's red.
    box->setTransform(gfx::AffineTransform::scaling(0.5, 0.5));  // box now 35...85
    image = render("scaled");
    EXPECT_PIXEL(*image, 30, 30, 255, 255, 255);
    EXPECT_PIXEL(*image, 40, 40, 255, 0, 0);

    box->setHidden(true);
    image = render("hidden");
    EXPECT_PIXEL(*image, 60, 60, 255, 255, 255);
}

TEST_F(RenderTest, AStretchableBackgroundImageKeepsItsCaps) {
    // A 12 × 12 image: 3 points of red frame around white.
    gfx::BitmapContext bitmap({12, 12}, 1);
    bitmap.context().setFillColor(Color::red());
    bitmap.context().fillRect(Rect(0, 0, 12, 12));
    bitmap.context().setFillColor(Color::white());
    bitmap.context().fillRect(Rect(3, 3, 6, 6));
    auto stretchable = bitmap.makeImage()->stretchable(3, 3);
    auto button = std::make_shared<ui::Button>();
    button->setFrame(Rect(0, 0, 100, 40));
    button->setBackgroundImage(stretchable);
    root->addSubview(button);
    box->setHidden(true);
    auto image = render("stretchable");
    EXPECT_PIXEL(*image, 1, 20, 255, 0, 0);      // left cap stays 3 wide
    // Plain stretching from 12 to 100 would widen the 3 point frame to 25 and make this pixel red.
    EXPECT_PIXEL(*image, 4, 20, 255, 255, 255);
    EXPECT_PIXEL(*image, 50, 1, 255, 0, 0);      // top cap
    EXPECT_PIXEL(*image, 50, 20, 255, 255, 255); // stretched middle
    EXPECT_PIXEL(*image, 98, 38, 255, 0, 0);     // bottom-right corner
}

TEST_F(RenderTest, ALabelDrawsItsTextInsideItsBounds) {
    box->setHidden(true);
    auto label = std::make_shared<ui::Label>(Rect(10, 40, 100, 30));
    label->setText("Kurs 12,34");
    label->setFont(gfx::Font::boldSystemFont(16));
    root->addSubview(label);
    auto image = render("label");
    int dark = 0, outside = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            auto p = image->pixel(x, y);
            // Light pixels, among them the pale edges of the letters, are ignored; only clearly
            // dark ones count as text.
            if (p.r > 128) continue;
            if (x >= 10 && x < 110 && y >= 40 && y < 70) ++dark;
            else ++outside;
        }
    EXPECT_GT(dark, 40);
    // A single dark pixel outside the label's rectangle means that text has spilled over its
    // bounds.
    EXPECT_EQ(outside, 0);
    // One line of text needs the font's line height, rounded up to whole points.
    EXPECT_EQ(label->sizeThatFits({0, 0}).height, std::ceil(label->font().lineHeight()));
}

TEST_F(RenderTest, AnimationsAreDrawnAtTheirPresentationValues) {
    ui::Animator::animate(1.0, 0, ui::AnimationOptions::CurveLinear, [&] { box->setCenter({60, 160}); });
    advance(0.5);  // half way: moved down 50 of 100 points
    auto image = render("moving");
    // Half way, the box is drawn from y 60 to 160, so 50 is white again and 70 is red.
    EXPECT_PIXEL(*image, 60, 50, 255, 255, 255);
    EXPECT_PIXEL(*image, 60, 70, 255, 0, 0);
    // The frame already holds the end value, 160 - 50 = 110; only the drawing follows the
    // animation.
    EXPECT_EQ(box->frame().y(), 110);
}

TEST_F(RenderTest, AViewRendersToAPNGFile) {
    std::string path = testsupport::artifactPath("ui-box.png");
    ASSERT_TRUE(ui::Renderer::writePNG(*box, path, 2));
    auto decoded = gfx::Image::fromFile(path, 2);
    ASSERT_TRUE(decoded) << testsupport::errorText(decoded);
    // 100 points at scale 2 make 200 pixels, so pixel (100, 100) below is the middle of the box.
    EXPECT_EQ((*decoded)->pixelWidth(), 200);
    EXPECT_PIXEL(**decoded, 100, 100, 255, 0, 0);
}

TEST_F(RenderTest, TheScreenShowsTheStatusBarInItsStyleWithTheTimeOfDay) {
    auto window = std::make_shared<ui::Window>(Rect(0, 0, 320, 480));
    window->setBackgroundColor(Color::black());
    window->makeKeyAndVisible();
    // Style and visibility of the status bar belong to the application, not to the window being
    // drawn.
    auto& app = ui::Application::shared();
    auto dark = [](const PixelRGBA& p) { return p.r < 90 && p.g < 90 && p.b < 90; };
    // Counts the pixels of one tone between x0 and x1, x1 excluded, in pixel rows 2 to 17. On a
    // dark bar, wantDark is false, so that light signs are counted.
    auto inkIn = [&](const gfx::Image& image, int x0, int x1, bool wantDark) {
        int found = 0;
        for (int y = 2; y < 18; ++y)
            for (int x = x0; x < x1; ++x) found += dark(image.pixel(x, y)) == wantDark;
        return found;
    };

    // The default style: a light bar, dark signal, time and battery over the window's black.
    auto light = ui::Renderer::renderScreenToImage(*window, 1);
    ASSERT_NE(light, nullptr);
    light->writePNG(testsupport::artifactPath("ui-status-bar.png"));
    EXPECT_FALSE(dark(light->pixel(100, 3)));
    EXPECT_TRUE(dark(light->pixel(100, 40)));  // below the bar the window shows
    EXPECT_GT(inkIn(*light, 140, 180, true), 20);  // the time in the middle
    EXPECT_GT(inkIn(*light, 4, 40, true), 20);     // signal dots
    EXPECT_GT(inkIn(*light, 285, 314, true), 20);  // battery
    EXPECT_EQ(inkIn(*light, 60, 120, true), 0);    // nothing between them
    EXPECT_EQ(ui::StatusBar::timeText(core::Date::now()).size(), 5u);

    // A dark style turns it round; the time follows the clock.
    app.setStatusBarStyle(ui::StatusBarStyle::LightContent);
    auto before = ui::StatusBar::timeText(core::Date::now());
    // 61 seconds cross a minute boundary whatever second the clock stands at, so the text must
    // change.
    advance(61);
    EXPECT_NE(ui::StatusBar::timeText(core::Date::now()), before);
    auto black = ui::Renderer::renderScreenToImage(*window, 2);
    // At scale 2 this pixel is the point (100, 3), the same spot that was light in the default
    // style. The range 280 to 360 below is likewise 140 to 180 in points.
    EXPECT_TRUE(dark(black->pixel(200, 6)));
    EXPECT_GT(inkIn(*black, 280, 360, false), 20);  // light time, at scale 2

    // A hidden bar leaves the window as it is; a plain render never draws the bar.
    app.setStatusBarHidden(true);
    EXPECT_TRUE(dark(ui::Renderer::renderScreenToImage(*window, 1)->pixel(100, 3)));
    app.setStatusBarHidden(false);
    EXPECT_TRUE(dark(ui::Renderer::renderToImage(*window, 1)->pixel(100, 3)));
}

}  // namespace
