/*
 * Covers the common screen class with its loading overlay, closable sections and task calls,
 * together with the content frames of the view classes and the two-pane split screen. The tests
 * call the view life cycle methods directly and compare frames, flags and log text afterwards. The
 * frame test writes its own settings through a temporary resources folder, because the header
 * height is taken from there.
 */
#include <gtest/gtest.h>

#include "support/ResultTesting.h"

#include "ResourceBundle.h"
#include "ZIRaradoroz/RMSplitViewController.h"
#include "ZIRaradoroz/RMUIScrollView.h"
#include "ZIRaradoroz/RMUIView.h"
#include "ZIRaradoroz/RMUIViewController.h"
#include "core/Log.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/InterfaceLoader.h"

namespace {

class Named : public core::Object {
public:
    explicit Named(std::string name) : name_(std::move(name)) {}
    std::string className() const override { return "Named"; }
    std::string description() const override { return name_; }

private:
    std::string name_;
};

// The view is set by hand, so its size is known and the centred overlay's frame can be worked out.
std::shared_ptr<RMUIViewController> screenWithView(double width, double height) {
    auto screen = std::make_shared<RMUIViewController>();
    screen->setView(std::make_shared<ui::View>(gfx::Rect(0, 0, width, height)));
    return screen;
}

// An overlay is recognised by its content: exactly two subviews, the first being this screen's
// current spinner. The size is tested first, so the index is never out of range.
std::size_t overlaysIn(const ui::View& view, const RMUIViewController& screen) {
    std::size_t count = 0;
    for (const auto& subview : view.subviews())
        if (subview->subviews().size() == 2 && subview->subviews()[0] == screen.spinner()) ++count;
    return count;
}

class RMUIViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override { ui::Application::shared().reset(); }
    void TearDown() override { ui::Application::shared().reset(); }
};

TEST_F(RMUIViewControllerTest, OverlayShowsOnceHidesAndShowsAgain) {
    auto screen = screenWithView(320, 400);
    // Hiding before anything was shown must change nothing.
    screen->hideLoadingIndicators();
    EXPECT_FALSE(screen->isLoading());
    EXPECT_TRUE(screen->view()->subviews().empty());

    screen->showLoadingIndicators();
    // The second call finds the overlay already shown and adds no other, so one hide is enough to
    // remove it.
    screen->showLoadingIndicators();
    EXPECT_TRUE(screen->isLoading());
    ASSERT_EQ(screen->view()->subviews().size(), 1u);
    auto box = screen->loadingIndicatorBackground();
    EXPECT_EQ(overlaysIn(*screen->view(), *screen), 1u);
    // The 120 square is centred in 320 by 400: (320 - 120) / 2 = 100 and (400 - 120) / 2 = 140.
    EXPECT_EQ(box->frame(), gfx::Rect(100, 140, 120, 120));
    EXPECT_DOUBLE_EQ(box->alpha(), 0.8);
    EXPECT_DOUBLE_EQ(box->layer().cornerRadius(), 10);
    EXPECT_EQ(box->backgroundColor(), gfx::Color::black());
    EXPECT_TRUE(screen->spinner()->isAnimating());
    // Inside the box the spinner ends at y 60 and the label starts there, so they meet at half
    // height, both centred on x 60.
    EXPECT_EQ(screen->spinner()->frame().maxY(), 60);
    EXPECT_DOUBLE_EQ(screen->spinner()->frame().midX(), 60);
    EXPECT_EQ(screen->loadingLabel()->text(), "Loading...");
    EXPECT_EQ(screen->loadingLabel()->textColor(), gfx::Color::white());
    EXPECT_DOUBLE_EQ(screen->loadingLabel()->frame().minY(), 60);
    EXPECT_DOUBLE_EQ(screen->loadingLabel()->frame().midX(), 60);

    screen->hideLoadingIndicators();
    EXPECT_FALSE(screen->isLoading());
    EXPECT_TRUE(screen->view()->subviews().empty());
    EXPECT_FALSE(screen->spinner());

    screen->showLoadingIndicators();
    EXPECT_TRUE(screen->isLoading());
    EXPECT_EQ(overlaysIn(*screen->view(), *screen), 1u);
    // The old box is still held by the test, so a different pointer really means a newly built
    // overlay.
    EXPECT_NE(screen->loadingIndicatorBackground(), box);
    EXPECT_TRUE(screen->spinner()->isAnimating());
}

// Each click on a header flips the section whose number is the header's tag. This works on a
// screen loaded from an interface description, while one built directly keeps its sections open.
TEST_F(RMUIViewControllerTest, SectionsToggleOnlyOnAScreenFromAnInterfaceFile) {
    const auto loaded = ui::InterfaceLoader::loadText(R"({"objects": [{"class": "RMUIViewController"}]})", nullptr,
                                                      "sections");
    ASSERT_TRUE(loaded) << testsupport::errorText(loaded);
    auto screen = loaded->first<RMUIViewController>();
    ASSERT_TRUE(screen);
    ui::View header;
    // The tag is the only link between the header and its section, so it must be set before the
    // click.
    header.setTag(3);
    EXPECT_FALSE(screen->sectionClosed(3));
    screen->headerArrowClicked(header);
    EXPECT_TRUE(screen->sectionClosed(3));
    EXPECT_FALSE(screen->sectionClosed(4));
    screen->headerArrowClicked(header);
    EXPECT_FALSE(screen->sectionClosed(3));
    // The section is closed once more so that the reset has something to open.
    screen->headerArrowClicked(header);
    screen->resetSectionsClosed();
    EXPECT_FALSE(screen->sectionClosed(3));

    RMUIViewController plain;
    // The same click that closed section 3 above has no effect here.
    plain.headerArrowClicked(header);
    EXPECT_FALSE(plain.sectionClosed(3));
}

// The task runs before setTask returns, so the results can be compared without turning a run loop.
TEST_F(RMUIViewControllerTest, TaskGetsTheObjectsGiven) {
    auto screen = std::make_shared<RMUIViewController>();
    std::vector<std::string> received;
    const RMUIViewController::Task task = [&](const std::vector<std::shared_ptr<core::Object>>& objects) {
        // The count comes first, so a missing object and a null one give different text: "1:a,"
        // against "2:a,nil,".
        std::string text = std::to_string(objects.size()) + ":";
        for (const auto& object : objects) text += (object ? object->description() : "nil") + ",";
        received.push_back(text);
    };
    const auto a = std::make_shared<Named>("a");
    const auto b = std::make_shared<Named>("b");
    screen->setTask(task);
    screen->setTask(task, a);
    screen->setTask(task, a, b);
    screen->setTask(task, a, nullptr);
    screen->setTask(task, nullptr, b);
    screen->setTask(task, nullptr, nullptr);
    // Nulls at the end are dropped, so a with null gives one object and two nulls give none. A
    // null before a real object is kept, so b stays in second place.
    EXPECT_EQ(received, (std::vector<std::string>{"0:", "1:a,", "2:a,b,", "1:a,", "2:nil,b,", "0:"}));
}

TEST_F(RMUIViewControllerTest, ViewLifeCycleAndRotation) {
    auto screen = std::make_shared<RMUIViewController>();
    screen->view();
    EXPECT_FALSE(screen->wasUnloaded());
    screen->viewDidUnload();
    EXPECT_TRUE(screen->wasUnloaded());
    // Loading again clears the flag that unloading set.
    screen->viewDidLoad();
    EXPECT_FALSE(screen->wasUnloaded());
    for (auto orientation : {ui::InterfaceOrientation::Portrait, ui::InterfaceOrientation::PortraitUpsideDown,
                             ui::InterfaceOrientation::LandscapeLeft, ui::InterfaceOrientation::LandscapeRight})
        EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(orientation));
}

// The header takes its height from the content only when settings exist and showHeader is true. A
// height given with showHeader false counts as 0.
TEST_F(RMUIViewControllerTest, ContentFramesLeaveRoomForTheHeader) {
    struct Case {
        const char* name;
        core::Value header;
        double headerHeight;
    };
    // The case without settings has to stay first, since nothing here deletes a defines file once
    // a later case has written it.
    const std::vector<Case> cases{
        {"no defines", core::Value(), 0},
        {"header hidden", core::Value::Dictionary{{"showHeader", false}, {"headerHeight", 44}}, 0},
        {"header shown", core::Value::Dictionary{{"showHeader", true}, {"headerHeight", 44}}, 44},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the settings are reloaded at the start and again at the end
        // of every pass.
        ResourceBundle bundle;
        if (!c.header.isNull()) bundle.writePlist("defines", core::Value::Dictionary{{"header", c.header}});
        auto full = RMUIView::initWithMainFrameFull();
        // With the header shown the full height is 367 - 44 = 323. Below the 40 high menu it is
        // 327 - 44 = 283, so both areas end at the same place.
        EXPECT_EQ(full->frame(), gfx::Rect(0, 0, 320, 367 - c.headerHeight)) << c.name;
        EXPECT_EQ(full->creationFrame(), full->frame()) << c.name;
        EXPECT_DOUBLE_EQ(full->getHeaderHeight(), c.headerHeight) << c.name;
        EXPECT_EQ(RMUIView::initWithMainFrameBelowSegmentedMenu()->frame(), gfx::Rect(0, 40, 320, 327 - c.headerHeight))
            << c.name;
        // The menu keeps its frame whether or not there is a header, as positions are relative to
        // the area below it.
        EXPECT_EQ(RMUIView::initWithSegmentedMenuFrame()->frame(), gfx::Rect(0, 0, 320, 40)) << c.name;
        EXPECT_EQ(RMUIScrollView::initWithMainFrameFull()->frame(), gfx::Rect(0, 0, 320, 367 - c.headerHeight))
            << c.name;
        EXPECT_EQ(RMUIScrollView::initWithMainFrameBelowSegmentedMenu()->frame(),
                  gfx::Rect(0, 40, 320, 327 - c.headerHeight))
            << c.name;
    }
}

TEST_F(RMUIViewControllerTest, SplitScreenLaysOutThePanesForTheOrientation) {
    // Loading the view already writes log lines, so the capture is set up before it.
    core::LogCapture log;
    auto split = std::make_shared<RMSplitViewController>();
    // Both panes are handed over before the view is loaded, because loading lays them out, in
    // portrait at first.
    split->setMainView(std::make_shared<ui::TableView>());
    split->setDetailsView(std::make_shared<ui::View>());
    split->view();
    EXPECT_TRUE(log.contains("-[RMSplitViewController viewDidLoad] [Line "));
    EXPECT_TRUE(log.contains("] RMSplitViewController view did load"));
    EXPECT_EQ(split->detailsView()->frame(), RMSplitViewController::kPortraitDetailsFrame);
    EXPECT_TRUE(split->mainView()->isHidden());

    // Without animations the frames have their final values as soon as the rotation call returns.
    // The setting is shared, so it is switched back on below.
    ui::Animator::setAnimationsEnabled(false);
    split->willRotateToInterfaceOrientation(ui::InterfaceOrientation::LandscapeRight, 0.3);
    // In landscape the details start at 321 and reach 321 + 703 = 1024, leaving the left side to
    // the main view. In portrait they take the full 768 and the main view is hidden.
    EXPECT_EQ(split->detailsView()->frame(), gfx::Rect(321, 44, 703, 704));
    EXPECT_FALSE(split->mainView()->isHidden());
    EXPECT_TRUE(log.contains("] Landscape"));
    split->willRotateToInterfaceOrientation(ui::InterfaceOrientation::PortraitUpsideDown, 0.3);
    EXPECT_EQ(split->detailsView()->frame(), gfx::Rect(0, 44, 768, 960));
    EXPECT_TRUE(split->mainView()->isHidden());
    EXPECT_TRUE(log.contains("] Portrait"));
    ui::Animator::setAnimationsEnabled(true);

    split->didReceiveMemoryWarning();
    EXPECT_TRUE(log.contains("] RMSplitViewController did receive memory warning"));
}

}  // namespace
