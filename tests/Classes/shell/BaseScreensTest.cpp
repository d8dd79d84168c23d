/*
 * Exercises the shared behaviour of the applet screens: the navigation path a screen receives when
 * it is presented or pushed, the buttons that lead home, back or closed, and the helpers that
 * build bar items, title labels and amount rows. The fixture puts a menu screen at the root of a
 * key window, and the navigation tests present their stacks from it, settle the animations and
 * then inspect paths, bars or what is still presented. Application, animator and device profile
 * are shared state, so they are reset around each test. Code that depends on a finished transition
 * must call settle first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/Driver.h"
#include "shell/AIAppletBaseViewController.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/AIBaseTableViewController.h"
#include "shell/AIBaseViewController.h"
#include "shell/BizDevice.h"
#include "shell/NavigationBarImageUtil.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/NamedImages.h"
#include "ui/Window.h"

namespace {

// A minimal applet screen whose ident is set at construction, so it is in place before a
// presentation or push builds the next screen's path from it.
class Screen : public AIAppletBaseViewController {
public:
    explicit Screen(std::string ident) { setNavigationIdent(std::move(ident)); }
    std::string className() const override { return "TestScreen"; }
};

// The reported class name is the one thing that sets this screen apart from its base class, which
// lets a test stand it between the menu and an applet.
class SettlementScreen : public AIBaseViewController {
public:
    std::string className() const override { return "AISettlementViewController"; }
};

// Counts the close requests and dismisses nothing, so a screen that disappears after its close
// button is tapped was not closed by this delegate.
class Closer : public AIBaseViewControllerDelegate {
public:
    void closeView() override { ++closes; }
    int closes = 0;
};

class BaseScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        // Which bar image is chosen depends on the profile's system version, so the profile is put
        // back before the menu's view loads.
        BizDevice::resetProfile();
        window->setRootViewController(menu);
        window->makeKeyAndVisible();
        // Asking for the view loads it now, so the menu is ready before a test presents anything
        // from it.
        menu->view();
    }
    void TearDown() override {
        BizDevice::resetProfile();
        ui::Application::shared().reset();
    }
    // Advances the driver by 20 steps of 0.1, 2 seconds in total, so a transition and whatever it
    // starts on completion can both finish. Checks on presentedViewController or topViewController
    // after an animated change rely on this.
    void settle() {
        for (int i = 0; i < 20; ++i) driver.advance(0.1);
    }

    host::Driver driver;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<Screen> menu = std::make_shared<Screen>("MenuViewController");
};

TEST_F(BaseScreensTest, NavigationPathsFollowPresentationsAndPushes) {
    // The applet root inside its navigation controller gets /MenuViewController.
    auto list = std::make_shared<Screen>("SettlementListViewController");
    auto navigation = std::make_shared<AIBaseNavigationController>(list);
    // The path goes to the screen inside the navigation controller, not to the container. The menu
    // is the window's root and was never presented or pushed, so its own path is empty and the
    // result is just a slash and its ident.
    menu->presentModalViewController(navigation, false);
    settle();
    EXPECT_EQ(list->navigationPath(), "/MenuViewController");

    // Pushing onto it gives the pushed screen the list's path and ident.
    auto pushed = std::make_shared<Screen>("Detail");
    navigation->pushViewController(pushed, false);
    // The path is the source's path, a slash and the source's ident: "/MenuViewController" joined
    // with "SettlementListViewController". The pushed screen's own ident, "Detail", appears only
    // in the paths of screens opened from it.
    EXPECT_EQ(pushed->navigationPath(), "/MenuViewController/SettlementListViewController");

    // A screen whose ident was never set contributes "(null)".
    auto anonymous = std::make_shared<AIBaseViewController>();
    auto next = std::make_shared<Screen>("Next");
    auto stack = std::make_shared<AIBaseNavigationController>(anonymous);
    stack->pushViewController(next, false);
    // The source has neither a path nor an ident, so the result is an empty path, a slash and the
    // "(null)" placeholder.
    EXPECT_EQ(next->navigationPath(), "/(null)");

    // Pushing onto an empty stack: "/(null)".
    auto empty = std::make_shared<AIBaseNavigationController>();
    auto first = std::make_shared<Screen>("First");
    empty->pushViewController(first, false);
    EXPECT_EQ(first->navigationPath(), "/(null)");

    // A plain controller, or the platform's own navigation controller presented from a base
    // navigation controller, gets no path; from a base screen its top screen does.
    auto platformStack = std::make_shared<ui::NavigationController>(std::make_shared<Screen>("Top"));
    EXPECT_TRUE(AIBaseNavigationController::targetScreens(platformStack).empty());
    EXPECT_TRUE(AIBaseNavigationController::targetScreens(std::make_shared<ui::ViewController>()).empty());
    // The stack was built around a Screen, and the cast gets it back from the base controller type
    // so that its path can be read.
    auto top = std::dynamic_pointer_cast<Screen>(platformStack->topViewController());
    // The presenter is the pushed screen, whose path already has two parts. Its ident "Detail"
    // becomes the third.
    pushed->presentModalViewController(platformStack, false);
    EXPECT_EQ(top->navigationPath(), "/MenuViewController/SettlementListViewController/Detail");

    // A source with an empty path: "/" and its ident.
    EXPECT_EQ(AIBaseViewController::navigationPathFromSource(menu.get()), "/MenuViewController");
}

TEST_F(BaseScreensTest, AppletRootShowsHomeAndPushedScreenShowsBack) {
    auto root = std::make_shared<Screen>("Root");
    root->setTitle("Currency");
    auto bar = std::make_shared<AINavigationBar>(gfx::Rect(0, 0, 320, 44));
    // The bar needs an item before the root's view loads, because the home button and the title
    // label are placed in the bar's front item.
    bar->setItems({std::make_shared<ui::NavigationItem>()});
    root->setAppletNavigationBar(bar);
    auto navigation = std::make_shared<AIBaseNavigationController>(root);
    menu->presentModalViewController(navigation, false);
    settle();
    root->view();
    auto home = bar->items().front()->leftBarButtonItem();
    // The button is dereferenced on the following lines, so a missing one has to end the test
    // here.
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(AIBaseViewController::buttonOfItem(*home)->imageForState(ui::ControlStateNormal),
              ui::NamedImages::image("btn_home.png"));
    auto title = std::dynamic_pointer_cast<ui::Label>(bar->items().front()->titleView());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Currency");
    EXPECT_EQ(bar->backgroundImage(), ui::NamedImages::image("navigationbar_ios7"));
    EXPECT_FALSE(navigation->navigationBar()->isTranslucent());

    auto second = std::make_shared<Screen>("Second");
    // The push comes before the view is loaded, so the screen already has another one beneath it
    // when its left button is chosen. Unlike the root, it has no applet bar of its own and uses
    // its navigation item.
    navigation->pushViewController(second, false);
    second->view();
    auto back = second->navigationItem()->leftBarButtonItem();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(AIBaseViewController::buttonOfItem(*back)->imageForState(ui::ControlStateNormal),
              ui::NamedImages::image("btn_back.png"));
    // The push has to finish before the back button is tapped, and the pop has to finish before
    // the top screen is read.
    settle();
    AIBaseViewController::buttonOfItem(*back)->sendActionsForControlEvents(ui::TouchUpInside);
    settle();
    EXPECT_EQ(navigation->topViewController(), root);

    // Home closes the whole applet.
    AIBaseViewController::buttonOfItem(*home)->sendActionsForControlEvents(ui::TouchUpInside);
    settle();
    EXPECT_EQ(menu->presentedViewController(), nullptr);
}

TEST_F(BaseScreensTest, CloseAskesTheDelegateOnlyAndCloseAppletPassesASettlementScreen) {
    auto plain = std::make_shared<AIBaseViewController>();
    auto closer = std::make_shared<Closer>();
    plain->setBaseDelegate(closer);
    auto navigation = std::make_shared<AIBaseNavigationController>(plain);
    menu->presentModalViewController(navigation, false);
    settle();
    AIBaseViewController::buttonOfItem(*plain->closeBarButtonItem())->sendActionsForControlEvents(ui::TouchUpInside);
    settle();
    EXPECT_EQ(closer->closes, 1);
    // With a delegate set, the close button calls closeView once and leaves the dismissal to it.
    // This delegate only counts, so the navigation controller is still presented.
    EXPECT_EQ(menu->presentedViewController(), navigation);
    // Clears the menu's presentation so that the settlement screen can be presented from the same
    // menu below.
    navigation->dismissModalViewControllerAnimated(false);
    settle();

    // An applet opened from a settlement screen closes that screen too.
    auto settlement = std::make_shared<SettlementScreen>();
    menu->presentModalViewController(settlement, false);
    settle();
    auto applet = std::make_shared<Screen>("Applet");
    // This makes a chain of three: the menu presents the settlement screen, which presents the
    // applet's navigation controller. Closing the applet must unwind both levels, so the check is
    // made on the menu, not on the settlement screen.
    settlement->presentModalViewController(std::make_shared<AIBaseNavigationController>(applet), false);
    settle();
    applet->closeApplet();
    settle();
    EXPECT_EQ(menu->presentedViewController(), nullptr);
}

TEST_F(BaseScreensTest, TitledBarButtonsTakeTheirWidthFromTheTitle) {
    auto background = ui::NamedImages::image("btn_close.png");
    struct Case {
        std::string title;
        double minimum, maximum;
    };
    // Widths are held between 45 and 114. The empty title and "Ok" land on the lower limit, the
    // long title on the upper one, and "Save changes" must come out above the minimum, which shows
    // that its text was measured.
    for (const auto& c : {Case{"", 45, 45}, Case{"Ok", 45, 45}, Case{"Save changes", 46, 114},
                          Case{"A very long title that will never fit in the bar", 114, 114}}) {
        auto item = AIBaseViewController::barButtonItemWithTitle(c.title, background, [] {}, true);
        auto button = AIBaseViewController::buttonOfItem(*item);
        EXPECT_GE(button->frame().width(), c.minimum) << c.title;
        EXPECT_LE(button->frame().width(), c.maximum) << c.title;
        EXPECT_EQ(button->frame().height(), background->size().height);
        EXPECT_EQ(button->titleLabel()->font(), gfx::Font::boldSystemFont(12));
        // Cap insets keep the ends of the background intact while its middle stretches to the
        // width taken from the title.
        EXPECT_TRUE(button->backgroundImageForState(ui::ControlStateNormal)->hasCapInsets());
    }
    // The background's size wins over the image's.
    auto both = AIBaseViewController::barButtonItemWithImage(ui::NamedImages::image("TuvPageControlDot.png"), background, {});
    // The frame has the 44 by 30 size of the background, whatever the size of the dot image drawn
    // on it.
    EXPECT_EQ(AIBaseViewController::buttonOfItem(*both)->frame(), gfx::Rect(0, 0, 44, 30));
}

TEST_F(BaseScreensTest, SpinnerTitleLabelAndAmountLayout) {
    ui::NavigationItem item;
    menu->showLoadingSpinner(true, item);
    auto spinner = menu->baseActivityIndicator();
    // A second request to show must reuse the running indicator, not stack another one on top of
    // it.
    menu->showLoadingSpinner(true, item);
    EXPECT_EQ(menu->baseActivityIndicator(), spinner);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(spinner->frame().x(), -spinner->frame().width());
    menu->showLoadingSpinner(false, item);
    EXPECT_EQ(item.rightBarButtonItem(), nullptr);
    // Hiding again with nothing in the bar must be harmless, and the indicator is gone afterwards.
    menu->showLoadingSpinner(false, item);
    EXPECT_EQ(menu->baseActivityIndicator(), nullptr);

    // Text that is absent still gives a label, one with an empty frame, so callers can use the
    // result without a null check.
    EXPECT_EQ(AIBaseViewController::titleLabelWithText(std::nullopt)->frame(), gfx::Rect(0, 0, 0, 0));
    auto title = AIBaseViewController::titleLabelWithText("Valuta");
    EXPECT_GT(title->frame().width(), 0);
    EXPECT_LE(title->frame().height(), 44);

    // Without a formatted amount the label shows "0,00"; the pair ends at the old right edge.
    ui::Label amount(gfx::Rect(150, 10, 150, 20));
    ui::Label pre(gfx::Rect(100, 10, 40, 20));
    pre.setText("NOK");
    menu->formatAmountLabel(amount, pre, std::nullopt, 200);
    EXPECT_EQ(amount.text(), "0,00");
    // The amount label started at x 150 with width 150, so its right edge was 300 and must stay
    // there. The currency label then ends 6 points before the amount begins.
    EXPECT_DOUBLE_EQ(amount.frame().maxX(), 300);
    EXPECT_DOUBLE_EQ(amount.frame().x() - pre.frame().maxX(), 6);
    AIBaseViewController::setAmountFormatter([](const std::optional<core::Decimal>&) { return std::string("1 234,50"); });
    menu->formatAmountLabel(amount, pre, core::Decimal(1), 200);
    // The formatter is static and TearDown does not clear it, so it is removed here, before the
    // checks, to keep it out of later tests.
    AIBaseViewController::setAmountFormatter({});
    EXPECT_EQ(amount.text(), "1 234,50");
    EXPECT_NEAR(amount.frame().maxX(), 300, 1);
}

TEST_F(BaseScreensTest, TabButtonsAndBarImagesBySystemVersion) {
    auto a = std::make_shared<ui::Button>();
    auto b = std::make_shared<ui::Button>();
    // The active button is selected and stops taking touches, so tapping the current tab again
    // does nothing. Activating the other button must undo both.
    AIBaseViewController::setSegmentedButtonActive(*b, {a, b});
    EXPECT_TRUE(b->isSelected());
    EXPECT_FALSE(b->isUserInteractionEnabled());
    AIBaseViewController::setSegmentedButtonActive(*a, {a, b});
    EXPECT_FALSE(b->isSelected());
    EXPECT_TRUE(b->isUserInteractionEnabled());

    // "10.0" guards against comparing versions as text, where it would sort before "7.0" and pick
    // the older image.
    for (const auto& [version, name] : std::vector<std::pair<std::string, std::string>>{
             {"6.1", "navigationbar"}, {"7.0", "navigationbar_ios7"}, {"7.1", "navigationbar_ios7"},
             {"10.0", "navigationbar_ios7"}}) {
        BizDevice::Profile profile;
        profile.systemVersion = version;
        BizDevice::setProfile(profile);
        EXPECT_EQ(NavigationBarImageUtil::backgroundImageForRunningVersionForImageName("navigationbar"), name) << version;
    }
}

TEST_F(BaseScreensTest, TableScreenWithoutOverridesIsEmpty) {
    AIBaseTableViewController table;
    ui::TableView view;
    // A subclass may override just what it needs: the defaults report no sections and no rows, a
    // height of 44 and a null cell.
    EXPECT_EQ(table.numberOfSectionsInTableView(view), 0u);
    EXPECT_EQ(table.tableViewNumberOfRowsInSection(view, 0), 0u);
    EXPECT_EQ(table.tableViewHeightForRowAtIndexPath(view, {0, 0}), 44.0);
    EXPECT_EQ(table.tableViewCellForRowAtIndexPath(view, {0, 0}), nullptr);
}

}  // namespace
