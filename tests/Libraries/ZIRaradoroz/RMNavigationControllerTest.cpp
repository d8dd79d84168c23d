/*
 * Checks a navigation controller that keeps a blank screen at the bottom of its real stack and
 * leaves it out of the stack it reports, and a navigation bar that paints an image from the
 * resources folder. The stack tests compare the reported list with the base class's list after
 * each push, replacement and pop. The bar tests read rendered pixels and the frame of the
 * background view.
 */
#include <gtest/gtest.h>

#include "ResourceBundle.h"
#include "ZIRaradoroz/RMNavigationBar.h"
#include "ZIRaradoroz/RMNavigationController.h"
#include "gfx/BitmapContext.h"
#include "ui/Application.h"
#include "ui/NamedImages.h"
#include "ui/NavigationItem.h"
#include "ui/Renderer.h"

namespace {

using Stack = std::vector<std::shared_ptr<ui::ViewController>>;

// A single flat colour lets a pixel test tell which image was drawn, however it is stretched.
std::shared_ptr<gfx::Image> filledImage(int width, int height, const gfx::Color& color) {
    gfx::BitmapContext bitmap(gfx::Size(width, height));
    bitmap.context().setFillColor(color);
    bitmap.context().fillRect(gfx::Rect(0, 0, width, height));
    return bitmap.makeImage();
}

TEST(RMNavigationControllerTest, RootCanBeReplacedBelowTheScreensAbove) {
    auto a = std::make_shared<ui::ViewController>();
    auto b = std::make_shared<ui::ViewController>();
    auto c = std::make_shared<ui::ViewController>();
    auto navigation = RMNavigationController::initWithRootViewController(a);
    navigation->view();
    const auto blank = navigation->fakeRootViewController();
    ASSERT_TRUE(blank);
    // The qualified call reaches the base class's version and so shows the real stack, blank
    // screen included. The plain call below gives the list without it.
    EXPECT_EQ(navigation->ui::NavigationController::viewControllers(), (Stack{blank, a}));
    EXPECT_EQ(navigation->viewControllers(), Stack{a});
    // A visible back button on the first real screen would lead back to the blank one.
    EXPECT_TRUE(a->navigationItem()->hidesBackButton());

    // The real stack goes from blank, a, c to blank, b: replacing the root also drops the screens
    // above it, while the same blank object stays at the bottom.
    navigation->pushViewController(c, false);
    navigation->setRootViewController(b);
    EXPECT_EQ(navigation->viewControllers(), Stack{b});
    EXPECT_EQ(navigation->ui::NavigationController::viewControllers().front(), blank);
    EXPECT_EQ(navigation->topViewController(), b);
    EXPECT_TRUE(b->navigationItem()->hidesBackButton());

    navigation->pushViewController(a, false);
    navigation->pushViewController(c, false);
    // The popped screens come back lowest first and without the root. A second pop returns
    // nothing, so b is never removed down to the blank screen.
    EXPECT_EQ(navigation->popToRootViewControllerAnimated(false), (Stack{a, c}));
    EXPECT_EQ(navigation->viewControllers(), Stack{b});
    EXPECT_TRUE(navigation->popToRootViewControllerAnimated(false).empty());
    EXPECT_EQ(navigation->viewControllers(), Stack{b});
}

// The bundle image is red and the assigned background image blue, so the colour found shows which
// of the two was painted.
TEST(RMNavigationControllerTest, BarDrawsTheBundleImageOverItsFrameNotItsBackgroundImage) {
    ResourceBundle bundle;
    const auto red = filledImage(8, 4, gfx::Color(1, 0, 0, 1));
    const auto png = *red->pngData();
    bundle.writeFile("navigationbar-landscape.png", std::string(png.begin(), png.end()));
    // Image lookups are cached by name, so an earlier result must go before the new file can be
    // found. The clear at the end keeps the red image from other tests.
    ui::NamedImages::clear();

    RMNavigationBar bar(gfx::Rect(0, 0, 320, 44));
    bar.setBackgroundImage(filledImage(4, 4, gfx::Color(0, 0, 1, 1)));
    EXPECT_TRUE(bar.backgroundImage());
    const auto image = ui::Renderer::renderToImage(bar, 1);
    // Two opposite corners and the centre are sampled. An 8 by 4 image drawn without stretching
    // would miss the last two points.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {160, 22}, {318, 42}})
        EXPECT_EQ(image->pixel(x, y), (gfx::PixelRGBA{255, 0, 0, 255})) << x << "," << y;
    ui::NamedImages::clear();
}

// The front of the subview list is drawn first, so being there puts the background behind the
// bar's other content.
TEST(RMNavigationControllerTest, BackgroundImageViewStaysBehindAndFollowsTheOrientation) {
    auto bar = std::make_shared<RMNavigationBar>(gfx::Rect(0, 0, 768, 44));
    bar->layoutForOrientation(ui::InterfaceOrientation::Portrait);
    auto background = std::make_shared<ui::ImageView>();
    bar->setBackgroundImageView(background);
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->subviews().front(), background);

    // The bar itself stays 768 wide, so 1024 in landscape comes from the orientation and not from
    // the bar's bounds.
    const std::vector<std::pair<ui::InterfaceOrientation, double>> widths{
        {ui::InterfaceOrientation::Portrait, 768},
        {ui::InterfaceOrientation::PortraitUpsideDown, 768},
        {ui::InterfaceOrientation::LandscapeLeft, 1024},
        {ui::InterfaceOrientation::LandscapeRight, 1024},
    };
    for (const auto& [orientation, width] : widths) {
        bar->layoutForOrientation(orientation);
        EXPECT_EQ(background->frame(), gfx::Rect(0, 0, width, 44)) << static_cast<int>(orientation);
    }
}

}  // namespace
