/*
 * Tests the shared image view, label, page control and segmented control, mostly by rendering them
 * into a bitmap and probing single pixels. Image views are fed in two ways: by real downloads from
 * a local server through the process-wide loader queue, or by handing a result straight to
 * `imageDidLoad` while the real reply is held back. The page control tests switch a global device
 * profile to choose between two looks, and their fixture resets it afterwards. Drawn test images
 * are plain blocks of colour, so a probed pixel tells which image or state was drawn there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VuzoRed/APImageConnection.h"
#include "core/RunLoop.h"
#include "gfx/BitmapContext.h"
#include "net/URLConnection.h"
#include "net/URLRequest.h"
#include "shell/AIImageView.h"
#include "shell/AILabel.h"
#include "shell/AIPageControl.h"
#include "shell/BizDevice.h"
#include "shell/GGSegmentedControl.h"
#include "shell/OMPageControl.h"
#include "shell/UILabelVerticalAlign.h"
#include "support/TestServer.h"
#include "ui/Renderer.h"

namespace {

// Pure channel colours lie far apart, so a probe cannot mistake one for another within the small
// tolerance of `isColor`.
const gfx::Color kRed = gfx::Color::fromRGB255(255, 0, 0);
const gfx::Color kGreen = gfx::Color::fromRGB255(0, 255, 0);
const gfx::Color kBlue = gfx::Color::fromRGB255(0, 0, 255);
const gfx::Color kWhite = gfx::Color::white();

// Sizes are in pixels: an image made as 8 by 4 is later expected to report a pixel width of 8.
std::shared_ptr<gfx::Image> solid(double width, double height, const gfx::Color& color) {
    gfx::BitmapContext bitmap({width, height});
    bitmap.context().setFillColor(color);
    bitmap.context().fillRect({0, 0, width, height});
    return bitmap.makeImage();
}

// Colour components run from 0 to 1 and pixels from 0 to 255. The tolerance of 2 absorbs rounding:
// 0.58 becomes 147.9, so pixel values from 146 to 149 match. Alpha is compared as well, so a
// transparent pixel does not pass for an opaque colour.
bool isColor(gfx::PixelRGBA p, const gfx::Color& c) {
    auto near = [](int pixel, double component) { return std::abs(pixel - component * 255) <= 2; };
    return near(p.r, c.r()) && near(p.g, c.g()) && near(p.b, c.b()) && near(p.a, c.a());
}

// The string is built from the byte range, so zero bytes inside the PNG do not cut it short. The
// image has to be encodable, as the result is used unchecked.
std::string pngBytes(const std::shared_ptr<gfx::Image>& image) {
    auto png = image->pngData();
    return std::string(png->begin(), png->end());
}

// Changes the profile for the whole process. Tests call it before they make a control, and the
// fixture's TearDown puts the profile back.
void useOlderLook(bool older) {
    BizDevice::Profile profile;
    profile.systemVersion = older ? "6.1" : "7.0";
    BizDevice::setProfile(profile);
}

// Image views against a local image server and the shared loader.
class AIImageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::TestReply logo = testsupport::TestReply::text(pngBytes(solid(8, 4, kGreen)));
        logo.contentType = "image/png";
        server.route("/logo.png", logo);
        // A copy of the logo reply with the same bytes, but held back until `releaseHungReplies`.
        // Tests use it to keep a download pending for as long as they need.
        testsupport::TestReply slow = logo;
        slow.delivery = testsupport::TestReply::Delivery::Hang;
        server.route("/slow.png", slow);
        // The result is ignored; the call blocks until this first request is over, so the tests do
        // not begin while the server is still starting.
        net::URLConnection::sendSynchronousRequest(net::URLRequest::withURLString(server.url("/ready"), 10));
    }
    // The order matters: an operation waiting for a held reply would keep the queue from emptying,
    // and `drain` would run into its time limit.
    void TearDown() override {
        server.releaseHungReplies();
        drain();
    }
    // Waits for the shared loader's queue and then runs what the finished operations left for the
    // main loop, so results have reached their views on return. A failed assertion here leaves
    // this helper but does not stop the calling test by itself.
    void drain() {
        auto queue = APImageConnection::sharedInstance()->loadImagesOperationQueue();
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return queue->operationCount() == 0; }, 15));
        core::RunLoop::main().runUntilIdle();
    }
    // Starts without an address, so no download begins until a test sets one. The 100 by 60 frame
    // puts the centre at (50, 30), which the spinner and overlay checks rely on.
    std::shared_ptr<AIImageView> makeView() {
        return AIImageView::withFrameURLString(gfx::Rect(0, 0, 100, 60), "", 2);
    }

    testsupport::TestServer server;
};

TEST_F(AIImageViewTest, EmptyURLShowsThePlaceholderAndNoSpinner) {
    auto view = makeView();
    EXPECT_EQ(view->backgroundColor(), gfx::Color::lightGray());
    EXPECT_EQ(view->spinner(), nullptr);
    EXPECT_EQ(view->indicatorStyle(), 2);
    // Going back to no URL stops the spinner of a pending load.
    view->setImageURLString(server.url("/slow.png"));
    // The held reply guarantees that the spinner is still there to be stopped by the next step.
    ASSERT_NE(view->spinner(), nullptr);
    view->setImageURLString("");
    EXPECT_EQ(view->spinner(), nullptr);
    // The spinner must also be gone from the view hierarchy, not just forgotten by its accessor.
    EXPECT_TRUE(view->subviews().empty());
}

TEST_F(AIImageViewTest, ACentredSpinnerTurnsUntilTheImageArrives) {
    auto view = makeView();
    view->setImageURLString(server.url("/logo.png"));
    // Holding the spinner here keeps it alive after the view lets go of it, so its detachment can
    // be checked at the end.
    auto spinner = view->spinner();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(spinner->superview(), view);
    EXPECT_DOUBLE_EQ(spinner->frame().midX(), 50);
    EXPECT_DOUBLE_EQ(spinner->frame().midY(), 30);

    // The image is delivered through the main run loop, so the test has to run that loop until it
    // arrives.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return view->image() != nullptr; }, 15));
    EXPECT_EQ(view->image()->pixelWidth(), 8);
    EXPECT_EQ(view->spinner(), nullptr);
    EXPECT_EQ(spinner->superview(), nullptr);
}

TEST_F(AIImageViewTest, AFailedLoadShowsThePlaceholder) {
    auto view = AIImageView::withFrameURLString(gfx::Rect(0, 0, 100, 60), server.url("/missing.png"));
    // White is set on purpose: the grey found later must then come from the failed load and not
    // from an earlier state.
    view->setBackgroundColor(kWhite);
    drain();
    EXPECT_EQ(view->spinner(), nullptr);
    EXPECT_EQ(view->image(), nullptr);
    EXPECT_EQ(view->backgroundColor(), gfx::Color::lightGray());
}

TEST_F(AIImageViewTest, AnImageSetByHandWinsOverThePendingDownload) {
    auto view = makeView();
    view->setImageURLString(server.url("/slow.png"));
    // Kept in a variable so the last check can compare identity: the view must hold this very
    // image, not one that looks alike.
    auto byHand = solid(2, 2, kRed);
    view->setImage(byHand);
    EXPECT_EQ(view->spinner(), nullptr);
    // Lets the overtaken download finish while the view still exists, which is the moment when a
    // late result could replace the image.
    server.releaseHungReplies();
    drain();
    EXPECT_EQ(view->image(), byHand);
}

// A result carries the address it was loaded for, and the view accepts it only while that is its
// current address. Results are handed in directly here, because the real reply for the current
// address is held back.
TEST_F(AIImageViewTest, ResultsForAnEarlierURLAreDropped) {
    auto view = makeView();
    view->setImageURLString(server.url("/slow.png"));
    view->imageDidLoad(solid(4, 4, kRed), server.url("/logo.png"));
    EXPECT_EQ(view->image(), nullptr);
    // A dropped result must not end the wait for the right one, so the spinner is still present.
    EXPECT_NE(view->spinner(), nullptr);
    view->imageDidLoad(solid(4, 4, kRed), server.url("/slow.png"));
    EXPECT_NE(view->image(), nullptr);
    EXPECT_EQ(view->spinner(), nullptr);
}

// One rectangle type serves two units. Values up to 1 are read as fractions of the image, larger
// ones as pixels, and an empty rectangle leaves the image whole.
TEST_F(AIImageViewTest, LoadedImagesAreCroppedByFractionOrByPixels) {
    // 100 x 100 pixels: a red square at (10, 10)-(20, 20), blue in the right half, white elsewhere.
    gfx::BitmapContext bitmap({100, 100});
    bitmap.context().setFillColor(kWhite);
    bitmap.context().fillRect({0, 0, 100, 100});
    bitmap.context().setFillColor(kBlue);
    bitmap.context().fillRect({50, 0, 50, 100});
    bitmap.context().setFillColor(kRed);
    bitmap.context().fillRect({10, 10, 10, 10});
    auto source = bitmap.makeImage();

    // The probe is a point in the cropped image, not in the source.
    struct Case {
        gfx::Rect crop;
        int width, height;
        gfx::Point probe;
        gfx::Color expected;
    };
    for (const auto& c : {
             // Fractions 0.25 and 0.5 of 100 pixels give a crop from 25 to 75. Probe x 10 is then
             // source x 35, which is white, and probe 30 is source 55, in the blue half. For the
             // pixel crop from (10, 10), probe (10, 10) is source (20, 20), just past the red
             // square, and (45, 45) is source (55, 55), which is blue.
             Case{{0.25, 0, 0.5, 1}, 50, 100, {10, 50}, kWhite},   // the middle half, full height
             Case{{0.25, 0, 0.5, 1}, 50, 100, {30, 50}, kBlue},
             Case{{10, 10, 50, 50}, 50, 50, {0, 0}, kRed},         // pixels from (10, 10)
             Case{{10, 10, 50, 50}, 50, 50, {10, 10}, kWhite},
             Case{{10, 10, 50, 50}, 50, 50, {45, 45}, kBlue},
             Case{{0, 0, 0, 0}, 100, 100, {15, 15}, kRed},         // no crop
         }) {
        // A fresh view per case, with the crop set before the image comes in. The address of the
        // held reply is set so that the result handed in for it is accepted.
        auto view = makeView();
        view->setCropRect(c.crop);
        view->setImageURLString(server.url("/slow.png"));
        view->imageDidLoad(source, server.url("/slow.png"));
        SCOPED_TRACE(testing::Message() << c.crop.x() << "," << c.crop.y() << "," << c.crop.width());
        ASSERT_NE(view->image(), nullptr);
        EXPECT_EQ(view->image()->pixelWidth(), c.width);
        EXPECT_EQ(view->image()->pixelHeight(), c.height);
        EXPECT_TRUE(isColor(view->image()->pixel(c.probe.x, c.probe.y), c.expected));
    }
}

// Sends three images through both routes, by hand and as a finished load. The overlay has to
// survive every change without another overlay view being added.
TEST_F(AIImageViewTest, TheOverlayLiesCentredOverEveryImageInOneView) {
    auto view = makeView();
    auto overlay = solid(10, 10, kRed);
    view->setOverlayImage(overlay);
    view->setImage(solid(100, 60, kGreen));
    view->setImage(solid(100, 60, kBlue));
    view->setImageURLString(server.url("/slow.png"));
    view->imageDidLoad(solid(100, 60, kGreen), server.url("/slow.png"));

    ASSERT_NE(view->overlayView(), nullptr);
    EXPECT_EQ(view->subviews().size(), 1u);
    // The overlay view fills the whole frame, while its image keeps its own size in the middle, as
    // the pixels below show.
    EXPECT_EQ(view->overlayView()->frame(), gfx::Rect(0, 0, 100, 60));
    EXPECT_EQ(view->overlayView()->image(), overlay);

    // A 10 by 10 overlay centred in 100 by 60 covers x 45 to 55 and y 25 to 35. The point (50, 30)
    // is therefore red, and (42, 30), just left of it, shows the last image; a stretched overlay
    // would make it red too.
    auto picture = ui::Renderer::renderToImage(*view, 1);
    EXPECT_TRUE(isColor(picture->pixel(50, 30), kRed));
    EXPECT_TRUE(isColor(picture->pixel(42, 30), kGreen));
    EXPECT_TRUE(isColor(picture->pixel(5, 5), kGreen));
}

TEST(AILabelTest, HighlightingDropsTheShadowAndRestoresTheEarlierOne) {
    // An absent shadow is a case of its own: it must come back as absent and not as the clear
    // colour used during highlighting.
    struct Case {
        std::optional<gfx::Color> shadow;
        int highlights;
    };
    for (const auto& c : {Case{gfx::Color::fromWhite(0.302), 1}, Case{gfx::Color::fromWhite(0.302), 2},
                          Case{std::nullopt, 1}}) {
        AILabel label;
        label.setShadowColor(c.shadow);
        // Highlighting twice must not save the clear colour as the earlier shadow; otherwise the
        // real one would be lost when the highlight ends.
        for (int i = 0; i < c.highlights; ++i) label.setHighlighted(true);
        EXPECT_TRUE(label.isHighlighted());
        EXPECT_EQ(label.shadowColor(), gfx::Color::clear());
        label.setHighlighted(false);
        EXPECT_FALSE(label.isHighlighted());
        EXPECT_EQ(label.shadowColor(), c.shadow);
    }
    // Un-highlighting a label that was never highlighted keeps its shadow.
    AILabel plain;
    plain.setShadowColor(kRed);
    plain.setHighlighted(false);
    EXPECT_EQ(plain.shadowColor(), kRed);
}

// Text is moved by filling the label up to its number of lines: blank lines after the text push it
// up, blank lines before it push it down.
TEST(VerticalAlignTest, EmptyLinesAreAddedBelowOrAboveTheText) {
    struct Case {
        int lines;
        std::string text;
        std::string top, bottom;
    };
    // With 3 lines allowed and 1 used, two lines are added, each holding a single space. Text that
    // already fills its lines stays as it is, and so does a label with no line limit, since there
    // is no count to fill up to.
    for (const auto& c : {
             Case{3, "One line", "One line\n \n ", " \n \nOne line"},
             Case{2, "One line", "One line\n ", " \nOne line"},
             Case{1, "One line", "One line", "One line"},
             Case{0, "One line", "One line", "One line"},  // unlimited lines
             Case{2, "Two\nlines", "Two\nlines", "Two\nlines"},
         }) {
        SCOPED_TRACE(c.lines);
        // Wide enough for the sample text to take one line at this font size; a narrower label
        // would wrap it and change how many lines are missing.
        ui::Label top(gfx::Rect(0, 0, 200, 80));
        top.setFont(*gfx::Font::named("ArialMT", 14));
        top.setNumberOfLines(c.lines);
        top.setText(c.text);
        UILabelVerticalAlign::alignTop(top);
        EXPECT_EQ(top.text(), c.top);

        ui::Label bottom(gfx::Rect(0, 0, 200, 80));
        bottom.setFont(*gfx::Font::named("ArialMT", 14));
        bottom.setNumberOfLines(c.lines);
        bottom.setText(c.text);
        UILabelVerticalAlign::alignBottom(bottom);
        EXPECT_EQ(bottom.text(), c.bottom);
    }
}

class AIPageControlTest : public ::testing::Test {
protected:
    // The profile is global, so leaving it changed would give later tests the wrong look.
    void TearDown() override { BizDevice::resetProfile(); }

    // The page count is set first, so the current page is a valid index when it is set.
    std::shared_ptr<AIPageControl> control(int pages, int current) {
        auto control = std::make_shared<AIPageControl>(gfx::Rect(0, 0, 120, 36));
        control->setNumberOfPages(pages);
        control->setCurrentPage(current);
        return control;
    }
    // Renders the control anew on every call, so a change made between two calls is seen. Halves
    // in the dot's centre are cut off to reach a whole pixel.
    gfx::PixelRGBA dotCentre(AIPageControl& control, int page) {
        auto picture = ui::Renderer::renderToImage(control, 1);
        gfx::Rect dot = control.dotRect(page);
        return picture->pixel(static_cast<int>(dot.midX()), static_cast<int>(dot.midY()));
    }
};

TEST_F(AIPageControlTest, TheOlderLookDrawsTheBankDotImages) {
    useOlderLook(true);
    auto pages = control(3, 1);
    // In the older look the control comes with its own dot images. They are replaced by plain
    // colours below only to make the probes clear.
    ASSERT_NE(pages->activeImage(), nullptr);
    ASSERT_NE(pages->deactiveImage(), nullptr);
    pages->setActiveImage(solid(6, 6, kRed));
    pages->setDeactiveImage(solid(6, 6, kBlue));
    EXPECT_TRUE(isColor(dotCentre(*pages, 0), kBlue));
    EXPECT_TRUE(isColor(dotCentre(*pages, 1), kRed));
    EXPECT_TRUE(isColor(dotCentre(*pages, 2), kBlue));

    // The two colours must trade places, so both the dot left behind and the newly current one are
    // probed.
    pages->setCurrentPage(2);
    EXPECT_TRUE(isColor(dotCentre(*pages, 1), kBlue));
    EXPECT_TRUE(isColor(dotCentre(*pages, 2), kRed));

    // Without its images (the wall's skin off) the control draws the standard dots.
    pages->setActiveImage(nullptr);
    pages->setDeactiveImage(nullptr);
    auto standard = dotCentre(*pages, 2);
    EXPECT_FALSE(isColor(standard, kRed));
    // Not being red would also hold for an empty spot, so the alpha check makes sure that a dot is
    // really drawn.
    EXPECT_GT(standard.a, 0);
}

TEST_F(AIPageControlTest, TheNewerLookTintsTheStandardDotsGrey) {
    useOlderLook(false);
    auto pages = control(3, 0);
    EXPECT_EQ(pages->currentPageIndicatorTintColor(), gfx::Color(0.58, 0.58, 0.58, 1));
    EXPECT_EQ(pages->pageIndicatorTintColor(), gfx::Color(0.78, 0.78, 0.78, 1));
    // In this look the dot images must have no effect: the probes still expect the two greys and
    // neither red nor blue.
    pages->setActiveImage(solid(6, 6, kRed));
    pages->setDeactiveImage(solid(6, 6, kBlue));
    EXPECT_TRUE(isColor(dotCentre(*pages, 0), gfx::Color(0.58, 0.58, 0.58, 1)));
    EXPECT_TRUE(isColor(dotCentre(*pages, 1), gfx::Color(0.78, 0.78, 0.78, 1)));
}

TEST_F(AIPageControlTest, ASinglePageShowsNothing) {
    for (bool older : {true, false}) {
        useOlderLook(older);
        auto pages = control(1, 0);
        EXPECT_TRUE(pages->hidesForSinglePage());
        auto picture = ui::Renderer::renderToImage(*pages, 1);
        gfx::Rect dot = pages->dotRect(0);
        // The dot's rectangle is still available for a single page; what counts is that nothing is
        // drawn there.
        EXPECT_EQ(picture->pixel(static_cast<int>(dot.midX()), static_cast<int>(dot.midY())).a, 0) << older;
    }
}

TEST_F(AIPageControlTest, OMPageControlShowsItsOwnDotImagesOnceOneIsSet) {
    OMPageControl pages(gfx::Rect(0, 0, 120, 36));
    pages.setNumberOfPages(3);
    pages.setCurrentPage(2);
    // Captures the control by reference and renders it again on each call, so later changes show
    // up.
    auto dot = [&](int page) {
        auto picture = ui::Renderer::renderToImage(pages, 1);
        gfx::Rect r = pages.dotRect(page);
        return picture->pixel(static_cast<int>(r.midX()), static_cast<int>(r.midY()));
    };
    // Taken from dot 0 while page 2 is current, so it records how an ordinary dot looks before any
    // image is set.
    gfx::PixelRGBA standard = dot(0);
    EXPECT_GT(standard.a, 0);

    // Only the current image: the other dots show nothing.
    pages.setImageCurrent(solid(6, 6, kRed));
    EXPECT_TRUE(isColor(dot(2), kRed));
    // Setting one image is enough to leave the standard drawing, so a dot without an image of its
    // own stays fully transparent.
    EXPECT_EQ(dot(0).a, 0);

    pages.setImageNormal(solid(6, 6, kBlue));
    EXPECT_TRUE(isColor(dot(0), kBlue));
    pages.setCurrentPage(0);
    EXPECT_TRUE(isColor(dot(0), kRed));
    EXPECT_TRUE(isColor(dot(2), kBlue));


    pages.setImageCurrent(nullptr);
    pages.setImageNormal(nullptr);
    // Page 0 is current by now, which makes dot 2 an ordinary one, comparable with the value
    // recorded at the start.
    EXPECT_EQ(dot(2).a, standard.a);
}

class GGSegmentedControlTest : public ::testing::Test {
protected:
    // Pixels of a segment's inside (away from its border and caps) that pass a test.
    static int count(const gfx::Image& picture, const gfx::Rect& segment, const std::function<bool(gfx::PixelRGBA)>& test) {
        // Rows 6 to 23 fit a control 30 high, and 5 columns are left out on either side. For a
        // segment from x 60 to 120 that gives columns 65 to 114, or 900 pixels in all.
        int found = 0;
        for (int y = 6; y < 24; ++y)
            for (int x = static_cast<int>(segment.x()) + 5; x < static_cast<int>(segment.maxX()) - 5; ++x)
                if (test(picture.pixel(x, y))) ++found;
        return found;
    }
};

TEST_F(GGSegmentedControlTest, SetUpTakesTheBankLook) {
    // The given height of 44 is not kept. The old frame has its middle at y 122, and a background
    // 30 high around it starts at 107.
    GGSegmentedControl control(gfx::Rect(10, 100, 200, 44));
    EXPECT_EQ(control.segmentedControlStyle(), ui::SegmentedControlStyle::Bar);
    ASSERT_TRUE(control.normalBackgroundImage() && control.selectedBackgroundImage() && control.dividerImage());
    // Insets of 10 on the left and right keep the rounded ends unstretched when the image is drawn
    // wider.
    EXPECT_EQ(control.normalBackgroundImage()->capInsets(), gfx::EdgeInsets(0, 10, 0, 10));
    EXPECT_EQ(control.selectedBackgroundImage()->capInsets(), gfx::EdgeInsets(0, 10, 0, 10));
    // Height of the background image, centred on the old frame.
    EXPECT_EQ(control.frame(), gfx::Rect(10, 107, 200, 30));
    EXPECT_EQ(control.titleFont().pointSize(), 16);
    EXPECT_EQ(GGSegmentedControl::normalTitleColor(), gfx::Color::fromRGB255(244, 123, 32));
}

TEST_F(GGSegmentedControlTest, SegmentWidthsFollowTheirTitles) {
    // The titles have 4 and 17 characters, far enough apart for the check that the second segment
    // is more than twice as wide.
    GGSegmentedControl control(std::vector<std::string>{"Kurs", "Kontantkurs i dag"});
    control.setFrame({0, 0, 300, 30});
    control.layoutIfNeeded();
    double first = control.segmentRect(0).width();
    double second = control.segmentRect(1).width();
    EXPECT_GT(second, 2 * first);
    // However the titles share it out, the widths must add up to the full control, apart from
    // rounding.
    EXPECT_NEAR(first + second, 300, 0.01);
}

TEST_F(GGSegmentedControlTest, SelectedAndNormalSegmentsDrawTheirBackgroundsTitlesAndDividers) {
    // Equal titles give equal widths, so 180 splits into three segments of 60 with boundaries at
    // 60 and 120.
    GGSegmentedControl control(std::vector<std::string>{"Kurs", "Kurs", "Kurs"});
    control.setFrame({0, 0, 180, 30});
    control.setSelectedSegmentIndex(0);
    control.layoutIfNeeded();
    auto picture = ui::Renderer::renderToImage(control, 1);
    ASSERT_NE(picture, nullptr);
    gfx::Rect selected = control.segmentRect(0), normal = control.segmentRect(1);
    // The probes below use fixed x positions, so the test stops here if the segments do not lie
    // where those numbers assume.
    ASSERT_DOUBLE_EQ(normal.x(), 60);

    // Backgrounds: the selected segment is filled orange, a normal one white.
    EXPECT_TRUE(isColor(picture->pixel(30, 4), GGSegmentedControl::normalTitleColor()));
    // Row 4 lies above the title, so the probe at a segment's middle meets background and not a
    // letter.
    EXPECT_TRUE(isColor(picture->pixel(90, 4), kWhite));
    // Titles: orange on the white segment, white on the orange one.
    EXPECT_GT(count(*picture, normal, [](gfx::PixelRGBA p) { return p.r > 200 && p.g < 190 && p.b < 140; }), 5);
    // The orange background has a blue value of only 32, so pixels above 150 here must belong to
    // the white title. A handful is enough, as letters cover little and their edges are blended.
    EXPECT_GT(count(*picture, selected, [](gfx::PixelRGBA p) { return p.b > 150; }), 5);
    // Orange and white both have a high red value, so a dark pixel would mean that the title was
    // drawn in some other colour.
    EXPECT_EQ(count(*picture, normal, [](gfx::PixelRGBA p) { return p.r < 150; }), 0);

    // The divider shows in the top row, where the backgrounds' rounded corners leave nothing:
    // between the two normal segments, not beside the selected one.
    auto topRowAlpha = [&](double boundary) {
        // Takes the stronger of the two pixels next to the boundary, 119 and 120 for a boundary at
        // 120, so the divider is found on whichever side it is drawn.
        return std::max(picture->pixel(static_cast<int>(boundary) - 1, 0).a, picture->pixel(static_cast<int>(boundary), 0).a);
    };
    EXPECT_EQ(topRowAlpha(60), 0);
    EXPECT_GT(topRowAlpha(120), 0);
}

}  // namespace
