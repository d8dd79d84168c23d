#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/AIMobileBankWebViewController.h"
#include "shell/SolvraAppDelegate.h"
#include "support/ScreenComparison.h"
#include "support/TemporaryHome.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/ClassRegistry.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Renderer.h"
#include "ui/Responder.h"
#include "ui/Screen.h"

namespace {

using gfx::PixelRGBA;

// An applet that paints itself magenta under a dark band.
class PaintedApplet : public ui::ViewController {
public:
    std::string className() const override { return "PaintedApplet"; }
    void loadView() override {
        auto view = std::make_shared<ui::View>(gfx::Rect(0, 0, 320, 460));
        view->setBackgroundColor(gfx::Color::fromRGB255(230, 0, 230));
        auto band = std::make_shared<ui::View>(gfx::Rect(0, 0, 320, 44));
        band->setBackgroundColor(gfx::Color::fromRGB255(0, 0, 120));
        band->setAutoresizingMask(ui::FlexibleWidth);
        view->addSubview(band);
        setView(view);
    }
};

bool magenta(const PixelRGBA& p) { return p.r > p.g + 60 && p.b > p.g + 60; }
bool fullMagenta(const PixelRGBA& p) { return std::abs(p.r - 230) < 6 && p.g < 6 && std::abs(p.b - 230) < 6; }

// The first and last index in [from, to) whose pixel passes, along a row or a column.
std::optional<std::pair<int, int>> run(int from, int to, const std::function<bool(int)>& passes) {
    std::optional<std::pair<int, int>> found;
    for (int i = from; i < to; ++i)
        if (passes(i)) found = found ? std::make_pair(found->first, i) : std::make_pair(i, i);
    return found;
}

class AppletTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        ui::Application::shared().setURLOpener(std::make_shared<ui::RecordingURLOpener>());
        ui::ClassRegistry::shared().registerType<PaintedApplet>("AIContactBankViewController");
        ASSERT_TRUE(headless.launch(delegate));
        menu = delegate->menuViewController();
        root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(menu->navigationController());
        ASSERT_NE(root, nullptr);
        driver.runUntilIdle();
    }
    void TearDown() override {
        ui::Application::shared().reset();
        ui::Screen::main().reset();
    }
    // The screen at this moment, kept as a PNG under the name.
    std::shared_ptr<gfx::Image> frame(const std::string& name) {
        auto image = headless.snapshot(1);
        if (image) image->writePNG(testsupport::artifactPath("transition-" + name + ".png"));
        return image;
    }
    // Lets the transition run to the given share of its 0.45 seconds, from its start.
    void runTo(double share, double& elapsed) {
        double target = share * AIAppletTransitionViewController::kAnimationDuration;
        driver.advance(target - elapsed);
        elapsed = target;
    }
    gfx::Point tileCentre(const std::string& title) {
        auto tile = driver.findByIdentifier(title);
        return tile->convertPointToWindow({tile->bounds().midX(), tile->bounds().midY()});
    }

    host::Driver driver;
    host::HeadlessHost headless;
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
    std::shared_ptr<AIMenuViewController> menu;
    std::shared_ptr<AIAppletTransitionViewController> root;
};

TEST_F(AppletTransitionTest, TheZoomGrowsTheAppletOutOfItsTileAndShrinksItBackInBothDirections) {
    const gfx::Point tile = tileCentre("MainMenuContactBankKey");
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("MainMenuContactBankKey")));
    EXPECT_EQ(root->presentModalViewFromPoint(), tile);

    // Checks a frame halfway: the picture, about half its size in width and height, centred
    // between the tile and the middle of the screen, and see-through.
    auto halfway = [&](const gfx::Image& image) {
        int y = static_cast<int>((tile.y + 240) / 2 + 40);
        auto across = run(0, 320, [&](int x) { return magenta(image.pixel(x, y)); });
        ASSERT_TRUE(across.has_value());
        int width = across->second - across->first + 1;
        EXPECT_GT(width, 0.4 * 320);
        EXPECT_LT(width, 0.7 * 320);
        int x = (across->first + across->second) / 2;
        EXPECT_GT(x, tile.x);
        EXPECT_LT(x, 160);
        auto down = run(20, 480, [&](int row) { return magenta(image.pixel(x, row)); });
        ASSERT_TRUE(down.has_value());
        int height = down->second - down->first + 1;
        EXPECT_GT(height, 0.4 * 352);  // the painted part below the bars
        EXPECT_LT(height, 0.7 * 352);
        EXPECT_FALSE(fullMagenta(image.pixel(x, y)));  // half faded in
        EXPECT_FALSE(magenta(image.pixel(300, 430)));  // the screen's corner still shows the menu
    };

    double elapsed = 0;
    runTo(0.05, elapsed);
    auto start = frame("zoom-open-start");
    EXPECT_FALSE(magenta(start->pixel(160, 300)));
    runTo(0.5, elapsed);
    halfway(*frame("zoom-open-half"));
    driver.finishAnimations();
    auto open = frame("zoom-open-end");
    EXPECT_TRUE(fullMagenta(open->pixel(160, 300)));
    EXPECT_TRUE(fullMagenta(open->pixel(300, 430)));

    menu->closeApplet();
    elapsed = 0;
    runTo(0.5, elapsed);
    halfway(*frame("zoom-close-half"));
    driver.finishAnimations();
    auto closed = frame("zoom-close-end");
    EXPECT_FALSE(magenta(closed->pixel(160, 300)));
    EXPECT_FALSE(magenta(closed->pixel(static_cast<int>(tile.x), static_cast<int>(tile.y))));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(AppletTransitionTest, TheMobileBankSlidesUpAndBackDownWithItsContent) {
    auto menuOnly = frame("menu");
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("menu.mobileBank")));
    // The page covers the screen from its top edge down, whole in width, as it slides.
    auto pageTop = [&](const gfx::Image& image) -> std::optional<int> {
        auto area = testsupport::changedArea(*menuOnly, image);
        if (!area) return std::nullopt;
        EXPECT_EQ(area->width(), 320);
        EXPECT_EQ(area->maxY(), 480);
        return static_cast<int>(area->y());
    };
    double elapsed = 0;
    runTo(0.1, elapsed);
    auto start = pageTop(*frame("slide-open-start"));
    ASSERT_TRUE(start.has_value());
    EXPECT_GT(*start, 400);
    runTo(0.5, elapsed);
    auto half = pageTop(*frame("slide-open-half"));
    ASSERT_TRUE(half.has_value());
    EXPECT_NEAR(*half, 20 + 460 / 2, 30);
    driver.finishAnimations();
    EXPECT_EQ(pageTop(*frame("slide-open-end")), 20);  // up to just under the status bar

    // The close runs as a slide, though the menu sets the zoom as soon as it shows again.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("mobileBank.close")));
    elapsed = 0;
    runTo(0.5, elapsed);
    auto closing = frame("slide-close-half");
    auto top = pageTop(*closing);
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(*top, 20 + 460 / 2, 30);
    // The page's content moves with it: its close button's white cross is there, slid down.
    auto cross = run(*top, *top + 44, [&](int y) {
        auto p = closing->pixel(294, y);
        return p.r > 230 && p.g > 230 && p.b > 230;
    });
    EXPECT_TRUE(cross.has_value());
    // Above the page the menu shows as it was, the status bar included.
    EXPECT_EQ(closing->pixel(160, 150), menuOnly->pixel(160, 150));
    EXPECT_GT(closing->pixel(60, 3).r, 200);
    driver.finishAnimations();
    EXPECT_FALSE(pageTop(*frame("slide-close-end")).has_value());
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_FALSE(menu->isAppletRunning());
}

TEST_F(AppletTransitionTest, AMobileBankPageClosedWithTheZoomShrinksWithItsContentInBothDirections) {
    auto menuOnly = frame("menu");
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("menu.mobileBank")));
    driver.finishAnimations();
    root->setTransitionType(AIAppletTransitionViewController::kTransitionZoom);
    root->setPresentModalViewFromPoint({-1, -1});
    menu->popMobileBankViewController();
    double elapsed = 0;
    runTo(0.5, elapsed);
    auto image = frame("zoom-close-mobile-bank-half");
    // The page shrinks about its own centre, to about half its width and half its height.
    auto area = testsupport::changedArea(*menuOnly, *image);
    ASSERT_TRUE(area.has_value());
    EXPECT_NEAR(area->width(), 0.55 * 320, 25);
    EXPECT_NEAR(area->height(), 0.55 * 460, 30);
    EXPECT_NEAR(area->midX(), 160, 10);
    EXPECT_NEAR(area->midY(), 250, 20);
    // Its bar is in the picture, faded to half: greener than the menu beneath.
    auto barRow = image->pixel(static_cast<int>(area->midX()), static_cast<int>(area->y()) + 8);
    EXPECT_GT(barRow.g, barRow.r + 40);
    driver.finishAnimations();
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

}  // namespace
