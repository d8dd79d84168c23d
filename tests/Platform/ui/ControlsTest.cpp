/*
 * Checks the standard controls by driving them as a program or a user would: properties are set by
 * call or by name, touches go in through a window, and the resulting state is read back. The
 * fixture shows an empty root controller in a window before each test. A test that taps must first
 * add its control to the root view, because the tap point is converted to window coordinates and
 * sent to the window. Tests of layout or plain state leave the control unattached. Callbacks
 * append to local lists or counters, so the number and order of events can be compared.
 */
#include <gtest/gtest.h>

#include "support/ResultTesting.h"

#include <memory>
#include <string>
#include <vector>

#include "UiTest.h"
#include "gfx/BitmapContext.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/InterfaceLoader.h"
#include "ui/Label.h"
#include "ui/PageControl.h"
#include "ui/Pasteboard.h"
#include "ui/SegmentedControl.h"
#include "ui/Switch.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

namespace {

using gfx::Rect;

class ControlsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The base set-up has to come first; root already exists here because its member
        // initialiser ran on construction.
        window = showInWindow(root);
    }
    // Takes a point in the view's own coordinates and sends a touch down and up there. The clock
    // moves on first so that successive taps do not share a time.
    void tapAt(const ui::View& view, gfx::Point local) {
        advance(1);
        gfx::Point p = view.convertPointToWindow(local);
        window->sendTouch(ui::TouchPhase::Began, p);
        window->sendTouch(ui::TouchPhase::Ended, p);
    }
    void tap(const ui::View& view) { tapAt(view, view.bounds().center()); }
    void add(const std::shared_ptr<ui::View>& view) { root->view()->addSubview(view); }
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::Window> window;
};

TEST_F(ControlsTest, LabelsAndTextControlsTakeTheirTextStyleFromInterfaceProperties) {
    const std::vector<std::pair<const char*, std::shared_ptr<ui::View>>> views = {
        {"label", std::make_shared<ui::Label>()},
        {"text field", std::make_shared<ui::TextField>()},
        {"text view", std::make_shared<ui::TextView>()},
    };
    // The views are held as plain View pointers, so the properties go in by name and the cast
    // proves that each one also offers TextStyled.
    for (const auto& [name, view] : views) {
        SCOPED_TRACE(name);
        auto styled = std::dynamic_pointer_cast<ui::TextStyled>(view);
        ASSERT_TRUE(styled);
        // A font is written as a one-entry dictionary whose key names the kind and whose value is
        // the size, so boldSystem with 21 must equal boldSystemFont(21).
        ASSERT_TRUE(view->setProperty("font", core::Value(core::Value::Dictionary{{"boldSystem", core::Value(21)}})));
        ASSERT_TRUE(view->setProperty("textColor", core::Value("red")));
        ASSERT_TRUE(view->setProperty("textAlignment", core::Value("right")));
        EXPECT_EQ(styled->font(), gfx::Font::boldSystemFont(21));
        EXPECT_EQ(styled->textColor(), gfx::Color::red());
        EXPECT_EQ(styled->textAlignment(), gfx::TextAlignment::Right);

        // A value of the wrong kind is an error and changes nothing.
        EXPECT_FALSE(view->setProperty("font", core::Value("big")));
        EXPECT_FALSE(view->setProperty("textColor", core::Value("no such colour")));
        EXPECT_FALSE(view->setProperty("textAlignment", core::Value("sideways")));
        EXPECT_EQ(styled->font(), gfx::Font::boldSystemFont(21));
        EXPECT_EQ(styled->textColor(), gfx::Color::red());
        EXPECT_EQ(styled->textAlignment(), gfx::TextAlignment::Right);
    }
}

TEST_F(ControlsTest, ButtonStatesFallBackToSelectedThenNormal) {
    auto button = std::make_shared<ui::Button>();
    button->setTitle("Pay");
    button->setTitle("Paid", ui::ControlStateSelected);
    button->setTitleColor(gfx::Color::red(), ui::ControlStateHighlighted);
    button->setTitleShadowColor(gfx::Color::black());
    struct Case {
        bool highlighted, selected;
        std::string title;
        gfx::Color colour;
    };
    // Title and colour are looked up separately. With both flags set, the title finds the selected
    // entry "Paid", while the colour has no selected entry and drops to the normal white. The red
    // set for highlighted is not consulted then, so it appears only in the second row.
    for (auto c : std::vector<Case>{{false, false, "Pay", gfx::Color::white()},
                                    {true, false, "Pay", gfx::Color::red()},
                                    {false, true, "Paid", gfx::Color::white()},
                                    {true, true, "Paid", gfx::Color::white()}}) {
        // One button serves all four rows, so both flags are set each time to leave nothing over
        // from the row before.
        button->setHighlighted(c.highlighted);
        button->setSelected(c.selected);
        EXPECT_EQ(button->currentTitle(), c.title) << c.highlighted << c.selected;
        EXPECT_EQ(button->titleLabel()->textColor(), c.colour) << c.highlighted << c.selected;
        // The shadow colour was set for the normal state alone, and every other combination
        // inherits it.
        EXPECT_EQ(button->titleLabel()->shadowColor(), gfx::Color::black());
    }
    EXPECT_FALSE(ui::Button().titleShadowColorForState(ui::ControlStateNormal));
}

TEST_F(ControlsTest, ButtonInsetsMoveTheTitleAndImage) {
    auto button = std::make_shared<ui::Button>();
    button->setFrame(Rect(0, 0, 200, 44));
    button->setImage(gfx::Image::blank(20, 20));
    button->setTitle("Go");
    // Both rectangles are taken before any inset is set and serve as the baseline for the checks
    // below.
    Rect title = button->titleRect(), image = button->imageRect();
    EXPECT_EQ(image.maxX(), title.x());
    EXPECT_NEAR(image.x() + (title.maxX() - image.x()) / 2, 100, 0.5);  // centred together
    // The last inset is the right one. It narrows the 200 wide content to 100, so the centre moves
    // from 100 to 50 and the image goes 50 to the left.
    button->setContentEdgeInsets({0, 0, 0, 100});
    EXPECT_NEAR(button->imageRect().x(), image.x() - 50, 0.5);
    // The second inset is the left one. The title is compared with the image's present edge, so
    // the content inset still in force does not disturb the check.
    button->setTitleEdgeInsets({0, 10, 0, 0});
    EXPECT_NEAR(button->titleRect().x(), button->imageRect().maxX() + 10, 0.5);
}

TEST_F(ControlsTest, ATapTogglesASwitchAndSetsNoEventInCode) {
    auto toggle = std::make_shared<ui::Switch>(Rect(10, 10, 100, 100));
    // A switch keeps its own size of 51 by 31 whatever frame is asked for; 100 by 100 was given
    // here.
    EXPECT_EQ(toggle->frame().size, gfx::Size(51, 31));
    add(toggle);
    std::vector<bool> changes;
    toggle->addAction(ui::ValueChanged, [&](ui::Control& c) { changes.push_back(static_cast<ui::Switch&>(c).isOn()); });
    // Turning it on in code records nothing, so the first entry comes from the first tap: on
    // becomes false, then the second tap gives true.
    toggle->setOn(true);
    tap(*toggle);
    tap(*toggle);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    toggle->setEnabled(false);
    tap(*toggle);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ControlsTest, SegmentedControlSendsValueChangedOnlyOnChangeUnlessMomentary) {
    auto segments = std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"Buy", "Sell", "Mid"});
    segments->setFrame(Rect(10, 10, 300, 29));
    add(segments);
    int changes = 0;
    segments->addAction(ui::ValueChanged, [&](ui::Control&) { ++changes; });
    segments->setSelectedSegmentIndex(0);
    EXPECT_EQ(changes, 0);
    // Three segments share 300, so each is 100 wide and x 150 falls in segment 1. The second tap
    // hits the segment already selected and must not be reported.
    tapAt(*segments, {150, 14});
    tapAt(*segments, {150, 14});
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
    EXPECT_EQ(changes, 1);
    // With an index, setEnabled disables that one segment and not the whole control, so the tap at
    // x 250 leaves the selection at 1.
    segments->setEnabled(false, 2);
    tapAt(*segments, {250, 14});
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
    // A momentary control reports each tap, even twice on the same segment, which takes the count
    // from 1 to 3.
    segments->setMomentary(true);
    tapAt(*segments, {50, 14});
    tapAt(*segments, {50, 14});
    EXPECT_EQ(changes, 3);
    // Removing a segment shifts the later ones down, so "Sell" moves from index 1 to 0, and no
    // segment is selected afterwards.
    segments->removeSegmentAtIndex(0);
    EXPECT_EQ(segments->selectedSegmentIndex(), ui::SegmentedControl::kNoSegment);
    EXPECT_EQ(segments->titleForSegmentAtIndex(0), "Sell");
}

TEST_F(ControlsTest, PageControlStepsTowardTheTapAndHidesOnlyItsDotsForOnePage) {
    auto pages = std::make_shared<ui::PageControl>(Rect(0, 400, 320, 36));
    pages->setNumberOfPages(5);
    // A page past the end is held at the last one: 9 becomes 4 when there are 5 pages.
    pages->setCurrentPage(9);
    EXPECT_EQ(pages->currentPage(), 4);
    pages->setCurrentPage(2);
    add(pages);
    std::vector<int> seen;
    pages->addAction(ui::ValueChanged, [&](ui::Control& c) { seen.push_back(static_cast<ui::PageControl&>(c).currentPage()); });
    // Only the side of the tap matters, not its distance. From page 2, a tap right of the middle
    // gives 3, and two taps on the left give 2 and 1.
    tapAt(*pages, {300, 18});
    tapAt(*pages, {10, 18});
    tapAt(*pages, {10, 18});
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
    // With deferral on, a tap moves the current page from 1 to 2 at once, but the displayed page
    // stays at 1 until the update call.
    pages->setDefersCurrentPageDisplay(true);
    tapAt(*pages, {300, 18});
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_EQ(pages->displayedPage(), 1);
    pages->updateCurrentPageDisplay();
    EXPECT_EQ(pages->displayedPage(), 2);
    pages->setHidesForSinglePage(true);
    pages->setNumberOfPages(1);
    // With a single page the view's own hidden flag stays false, so code that reads it still sees
    // a visible control.
    EXPECT_FALSE(pages->isHidden());
}

TEST_F(ControlsTest, AnActivityIndicatorHidesWhenStoppedAndTurnsOnTheClock) {
    ui::ActivityIndicatorView spinner(ui::ActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_EQ(spinner.bounds().size, gfx::Size(37, 37));
    // An indicator starts out stopped, and by default a stopped one is hidden.
    EXPECT_TRUE(spinner.isHidden());
    spinner.startAnimating();
    EXPECT_FALSE(spinner.isHidden());
    int first = spinner.phase();
    // The phase follows the test clock, so moving the clock is enough to change it. Only a
    // difference is checked, not a particular step.
    advance(0.25);
    EXPECT_NE(spinner.phase(), first);
    spinner.stopAnimating();
    EXPECT_TRUE(spinner.isHidden());
    // Changing this flag while stopped takes effect immediately, without another start or stop.
    spinner.setHidesWhenStopped(false);
    EXPECT_FALSE(spinner.isHidden());
}

TEST_F(ControlsTest, ALabelShrinksToFitDownToItsMinimum) {
    ui::Label label(Rect(0, 0, 80, 20));
    label.setText("Valutaomregner");
    label.setFont(gfx::Font::boldSystemFont(20));
    // Until adjusting is switched on, the font comes back at its set size even though the text is
    // too wide for 80 at that size.
    EXPECT_EQ(label.fittedFont(80).pointSize(), 20);
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumFontSize(10);
    double fitted = label.fittedFont(80).pointSize();
    EXPECT_LT(fitted, 20);
    EXPECT_GE(fitted, 10);
    // Nothing fits in a width of 5, so the result stops at the minimum size of 10.
    EXPECT_EQ(label.fittedFont(5).pointSize(), 10);
    // Shrinking applies to a single line only; with two lines allowed the full 20 returns.
    label.setNumberOfLines(2);
    EXPECT_EQ(label.fittedFont(80).pointSize(), 20);
}

TEST_F(ControlsTest, ImageContentModesPlaceTheImage) {
    Rect box(0, 0, 100, 50);
    gfx::Size image(20, 10);
    struct Case {
        ui::ContentMode mode;
        Rect where;
    };
    // The 20 by 10 image has the same 2:1 shape as the box, so aspect fit fills it. Center leaves
    // (100 - 20) / 2 = 40 and (50 - 10) / 2 = 20; BottomRight starts at 80, 40.
    for (auto c : std::vector<Case>{{ui::ContentMode::ScaleToFill, box},
                                    {ui::ContentMode::ScaleAspectFit, Rect(0, 0, 100, 50)},
                                    {ui::ContentMode::Center, Rect(40, 20, 20, 10)},
                                    {ui::ContentMode::BottomRight, Rect(80, 40, 20, 10)},
                                    {ui::ContentMode::Left, Rect(0, 20, 20, 10)}})
        EXPECT_EQ(ui::ImageView::placement(image, box, c.mode), c.where) << int(c.mode);
    // A square image tells the two aspect modes apart. Fill scales by 10 to cover the width and
    // overhangs by 25 above and below; fit scales by 5 and leaves 25 on each side.
    EXPECT_EQ(ui::ImageView::placement({10, 10}, box, ui::ContentMode::ScaleAspectFill), Rect(0, -25, 100, 100));
    EXPECT_EQ(ui::ImageView::placement({10, 10}, box, ui::ContentMode::ScaleAspectFit), Rect(25, 0, 50, 50));
    auto view = std::make_shared<ui::ImageView>(gfx::Image::blank(4, 4));
    auto lit = gfx::Image::blank(8, 8);
    view->setHighlightedImage(lit);
    view->setHighlighted(true);
    EXPECT_EQ(view->currentImage(), lit);
}

TEST_F(ControlsTest, InterfaceFilesCreateTheControls) {
    // The loaded objects keep the order of this list, which the index lookups below rely on.
    // Enumerations are written as numbers: accessoryType 3 must come out as Checkmark and
    // keyboardType 2 as NumbersAndPunctuation.
    auto result = ui::InterfaceLoader::loadText(R"({"objects": [
        {"class": "TableViewCell", "reuseIdentifier": "CurrencyCell", "style": 1, "accessoryType": 3,
         "selectionStyle": 0, "subviews": [{"class": "Switch", "on": true, "frame": [250, 6, 51, 31]}]},
        {"class": "SegmentedControl", "segments": ["A", "B"], "selectedSegmentIndex": 1, "momentary": true},
        {"class": "TextField", "placeholder": "Amount", "keyboardType": 2, "borderStyle": 3, "secureTextEntry": false},
        {"class": "ActivityIndicatorView", "activityIndicatorViewStyle": 2},
        {"class": "TableView", "style": 1, "rowHeight": 60},
        {"class": "WebView", "bounces": false},
        {"class": "PageControl", "numberOfPages": 3, "currentPage": 1}
    ]})", nullptr, "test");
    ASSERT_TRUE(result) << testsupport::errorText(result);
    auto cell = result->first<ui::TableViewCell>();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "CurrencyCell");
    EXPECT_TRUE(cell->detailTextLabel());
    EXPECT_EQ(cell->accessoryType(), ui::TableViewCellAccessoryType::Checkmark);
    // Subviews from the text go into the content view after the cell's own three, which is why the
    // switch is found at the back.
    ASSERT_EQ(cell->contentView()->subviews().size(), 4u);  // text, image, detail and the switch
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::Switch>(cell->contentView()->subviews().back())->isOn());
    auto segments = std::dynamic_pointer_cast<ui::SegmentedControl>(result->objects[1]);
    EXPECT_EQ(segments->numberOfSegments(), 2u);
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
    auto field = std::dynamic_pointer_cast<ui::TextField>(result->objects[2]);
    EXPECT_EQ(field->keyboardType(), ui::KeyboardType::NumbersAndPunctuation);
    EXPECT_EQ(field->placeholder(), "Amount");
    // For the remaining classes it is enough that an object was created.
    for (std::size_t i = 3; i < result->objects.size(); ++i) EXPECT_TRUE(result->objects[i]) << i;

    // A string where a boolean is needed fails the whole load, and the error text names the
    // property in quotes.
    auto wrong = ui::InterfaceLoader::loadText(R"({"objects": [{"class": "Switch", "on": "yes"}]})", nullptr, "test");
    EXPECT_FALSE(wrong);
    EXPECT_NE(testsupport::errorText(wrong).find("'on'"), std::string::npos) << testsupport::errorText(wrong);
}

TEST_F(ControlsTest, ThePasteboardHoldsTheLastStringOrImage) {
    // The pasteboard is one shared object, so it is emptied first and the change count is compared
    // with a starting value, not with zero.
    auto& board = ui::Pasteboard::general();
    board.clear();
    auto before = board.changeCount();
    board.setString("DK12 3456");
    EXPECT_EQ(board.string(), "DK12 3456");
    // Setting an image replaces the string. Each of the two sets counts once, hence before + 2.
    board.setImage(gfx::Image::blank(2, 2));
    EXPECT_FALSE(board.containsStrings());
    EXPECT_TRUE(board.containsImages());
    EXPECT_EQ(board.changeCount(), before + 2);
    // Leaves the shared board empty for whichever test runs next.
    board.clear();
}

}  // namespace
