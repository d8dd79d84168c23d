/*
 * Draws the controls in many of their states on one large canvas, writes the result as a PNG to
 * look at, and samples pixels of a second rendering to confirm that some states were really drawn.
 * Controls are placed at absolute positions in three columns, usually added to the canvas first
 * and configured afterwards. One data source object feeds both tables and the picker. The canvas
 * is rendered directly and not put in a window, so states come from setters and sent events, not
 * touches. Data sources must be set before a reload, and loading and layout must be finished
 * before the rendering.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "UiTest.h"
#include "support/TemporaryHome.h"
#include "ui/ActionSheet.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/DatePicker.h"
#include "ui/ImagePickerController.h"
#include "ui/Keyboard.h"
#include "ui/Label.h"
#include "ui/PageControl.h"
#include "ui/PickerView.h"
#include "ui/ProgressView.h"
#include "ui/Renderer.h"
#include "ui/SegmentedControl.h"
#include "ui/Style.h"
#include "ui/Switch.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/WebView.h"

namespace {

using gfx::Rect;

// Answers for both tables and the picker, so they show the same fixed data. Section 0 has four
// rows because there are four cell styles and four accessory types, one of each per row.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate, public ui::PickerViewDataSource,
             public ui::PickerViewDelegate {
public:
    std::size_t numberOfSectionsInTableView(ui::TableView&) override { return 2; }
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t s) override { return s == 0 ? 4 : 2; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView&, ui::IndexPath p) override {
        static const ui::TableViewCellStyle styles[] = {ui::TableViewCellStyle::Default, ui::TableViewCellStyle::Value1,
                                                       ui::TableViewCellStyle::Value2, ui::TableViewCellStyle::Subtitle};
        // In section 0, rows 0 to 3 run through all four styles in order. Section 1 starts two
        // further on, so its two rows take Value2 and Subtitle.
        auto cell = std::make_shared<ui::TableViewCell>(styles[(p.row + p.section * 2) % 4], "");
        cell->textLabel()->setText(p.section == 0 ? "Currency " + std::to_string(p.row) : "Account");
        // Whether a cell has a detail label depends on its style, so the pointer is tested before
        // use.
        if (cell->detailTextLabel()) cell->detailTextLabel()->setText("7,45 kr");
        static const ui::TableViewCellAccessoryType types[] = {
            ui::TableViewCellAccessoryType::None, ui::TableViewCellAccessoryType::DisclosureIndicator,
            ui::TableViewCellAccessoryType::DetailDisclosureButton, ui::TableViewCellAccessoryType::Checkmark};
        // Accessories follow the row alone, so row 1 has a disclosure indicator in both sections.
        cell->setAccessoryType(types[p.row % 4]);
        return cell;
    }
    std::string tableViewTitleForHeaderInSection(ui::TableView&, std::size_t s) override {
        return s == 0 ? "Rates" : "Accounts";
    }
    // Tells the table that its rows can be moved, which the reorder controls of the editing table
    // depend on.
    bool implementsMoveRow() const override { return true; }
    std::size_t numberOfComponentsInPickerView(ui::PickerView&) override { return 2; }
    std::size_t pickerViewNumberOfRowsInComponent(ui::PickerView&, std::size_t) override { return 10; }
    std::string pickerViewTitleForRowForComponent(ui::PickerView&, std::size_t row, std::size_t c) override {
        // Row 3 of the first component reads "DKK" and row 7 of the second "700". Ten rows keep
        // the letter between A and J.
        return c == 0 ? std::string(1, char('A' + row)) + "KK" : std::to_string(row * 100);
    }
};

class GalleryTest : public uitest::UiTest {
protected:
    // Returns the view with its own type, so the caller can go on configuring it after it has
    // joined the canvas. The frame given here replaces any frame from the constructor.
    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> view, Rect frame) {
        view->setFrame(frame);
        canvas->addSubview(view);
        return view;
    }
    // A caption is 16 high, and the groups put their first control 18 below its top, which leaves
    // a gap of 2.
    std::shared_ptr<ui::Label> caption(const std::string& text, double x, double y) {
        auto label = std::make_shared<ui::Label>(Rect(x, y, 300, 16));
        label->setText(text);
        label->setFont(gfx::Font::boldSystemFont(11));
        label->setTextColor(ui::Style::secondaryText());
        canvas->addSubview(label);
        return label;
    }
    // The size has to hold all three columns: the last one ends at 670 + 314 = 984, and the date
    // picker ends at 988 + 180 = 1168.
    std::shared_ptr<ui::View> canvas = std::make_shared<ui::View>(Rect(0, 0, 1000, 1180));
    // Held by the fixture so that it outlives every use the tables and the picker make of it
    // during the test.
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

TEST_F(GalleryTest, EveryControlInItsStatesRendersToOneImage) {
    // The keyboard is shared between tests, so it is reset here and again at the end.
    ui::Keyboard::shared().reset();
    canvas->setBackgroundColor(ui::Style::groupedBackground());

    // Column 1: labels, buttons, switches, segments, pages, spinners, progress.
    double x = 16, y = 10;
    // Within a column, y is the top of the current group and is set anew for each one; controls
    // are placed relative to it.
    caption("Label: plain, shadow, highlighted, shrunk, two lines", x, y);
    auto plain = place(std::make_shared<ui::Label>(), Rect(x, y + 18, 300, 22));
    plain->setText("Valutakurser i dag");
    auto shadow = place(std::make_shared<ui::Label>(), Rect(x, y + 42, 300, 22));
    shadow->setText("Skygge");
    shadow->setFont(gfx::Font::boldSystemFont(18));
    shadow->setShadowColor(gfx::Color::fromWhite(0.6));
    shadow->setShadowOffset({1, 1});
    auto lit = place(std::make_shared<ui::Label>(), Rect(x, y + 66, 300, 22));
    lit->setText("Highlighted");
    lit->setHighlightedTextColor(ui::Style::destructive());
    lit->setHighlighted(true);
    // The width of 120 is deliberately too small for this text at its normal size, which forces
    // the shrinking down to at most the minimum of 10.
    auto shrunk = place(std::make_shared<ui::Label>(), Rect(x, y + 90, 120, 22));
    shrunk->setText("A long text shrunk to fit");
    shrunk->setAdjustsFontSizeToFitWidth(true);
    shrunk->setMinimumFontSize(10);
    auto lines = place(std::make_shared<ui::Label>(), Rect(x + 130, y + 90, 170, 40));
    lines->setText("Two lines of wrapped text, tail truncated when longer");
    lines->setNumberOfLines(2);
    lines->setFont(gfx::Font::systemFont(13));

    y = 150;
    caption("Button: rounded normal, highlighted, disabled, selected; custom; symbols", x, y);
    std::vector<std::shared_ptr<ui::Button>> buttons;
    // Four buttons of 70 at steps of 76 end at 3 * 76 + 70 = 298, just inside the column's 300.
    // All get both titles, so the state alone decides which is drawn.
    for (int i = 0; i < 4; ++i) {
        auto b = place(std::make_shared<ui::Button>(ui::ButtonType::RoundedRect), Rect(x + i * 76, y + 18, 70, 34));
        b->setTitle("Pay");
        b->setTitle("Paid", ui::ControlStateSelected);
        buttons.push_back(b);
    }
    // Each of these buttons gets one state; the first stays normal for comparison.
    buttons[1]->setHighlighted(true);
    buttons[2]->setEnabled(false);
    buttons[3]->setSelected(true);
    auto custom = place(std::make_shared<ui::Button>(), Rect(x, y + 58, 140, 34));
    custom->setBackgroundColor(ui::Style::tint());
    custom->layer().setCornerRadius(ui::Style::kCornerRadius);
    custom->setImage(gfx::Image::blank(16, 16));
    custom->setTitle("Custom");
    custom->setTitleShadowColor(gfx::Color::fromWhite(0, 0.4));
    custom->titleLabel()->setShadowOffset({0, -1});
    double sx = x + 150;
    for (auto type : {ui::ButtonType::DetailDisclosure, ui::ButtonType::InfoDark, ui::ButtonType::ContactAdd}) {
        // The 22 high symbols are centred on the 34 high custom button beside them: 58 + (34 - 22)
        // / 2 = 64.
        place(std::make_shared<ui::Button>(type), Rect(sx, y + 64, 22, 22));
        sx += 30;
    }

    y = 250;
    caption("Switch: off, on, disabled", x, y);
    auto off = place(std::make_shared<ui::Switch>(), Rect(x, y + 18, 51, 31));
    auto on = place(std::make_shared<ui::Switch>(), Rect(x + 70, y + 18, 51, 31));
    on->setOn(true);
    auto disabled = place(std::make_shared<ui::Switch>(), Rect(x + 140, y + 18, 51, 31));
    // On and disabled together, so the disabled look can be compared with the enabled switch that
    // is on.
    disabled->setOn(true);
    disabled->setEnabled(false);

    y = 310;
    caption("SegmentedControl: selected, tinted with a disabled segment", x, y);
    auto segments = place(std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"Køb", "Salg", "Middel"}),
                          Rect(x, y + 18, 300, 29));
    // The pixel check at the end expects segment 1 to be the selected one.
    segments->setSelectedSegmentIndex(1);
    auto tinted = place(std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"Dag", "Uge", "Måned"}),
                        Rect(x, y + 52, 300, 29));
    tinted->setTintColor(ui::Style::switchOn());
    tinted->setSelectedSegmentIndex(0);
    tinted->setEnabled(false, 2);

    y = 400;
    caption("PageControl, ActivityIndicatorView (large white, white, gray), ProgressView", x, y);
    // Added before the controls that lie over it, because later subviews are drawn on top. The
    // dark grey makes the white indicators visible.
    auto pageBack = place(std::make_shared<ui::View>(), Rect(x, y + 18, 300, 80));
    pageBack->setBackgroundColor(gfx::Color::fromWhite(0.3));
    auto pages = place(std::make_shared<ui::PageControl>(), Rect(x, y + 18, 150, 36));
    pages->setNumberOfPages(5);
    pages->setCurrentPage(2);
    double ax = x + 170;
    for (auto style : {ui::ActivityIndicatorViewStyle::WhiteLarge, ui::ActivityIndicatorViewStyle::White,
                       ui::ActivityIndicatorViewStyle::Gray}) {
        auto spinner = std::make_shared<ui::ActivityIndicatorView>(style);
        // Only the centre is set, so each indicator keeps the size that belongs to its style.
        spinner->setCenter({ax + 18, y + 40});
        canvas->addSubview(spinner);
        // An indicator that is not running is hidden by default and would leave a gap in the
        // picture.
        spinner->startAnimating();
        ax += 45;
    }
    auto progress = place(std::make_shared<ui::ProgressView>(), Rect(x, y + 80, 300, 2));
    // 0.6 of 300 fills the first 180, so the checks at 100 and 250 fall on the filled part and on
    // the track.
    progress->setProgress(0.6);
    auto bar = place(std::make_shared<ui::ProgressView>(ui::ProgressViewStyle::Bar), Rect(x, y + 88, 300, 2));
    bar->setProgress(0.3);

    y = 500;
    caption("TextField: rounded with placeholder, line, bezel, editing with clear button, secure", x, y);
    auto placeholder = place(std::make_shared<ui::TextField>(), Rect(x, y + 18, 300, 31));
    placeholder->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    placeholder->setPlaceholder("Beløb");
    auto line = place(std::make_shared<ui::TextField>(), Rect(x, y + 54, 145, 31));
    line->setBorderStyle(ui::TextBorderStyle::Line);
    line->setText("Line");
    auto bezel = place(std::make_shared<ui::TextField>(), Rect(x + 155, y + 54, 145, 31));
    bezel->setBorderStyle(ui::TextBorderStyle::Bezel);
    bezel->setText("Bezel");
    auto editing = place(std::make_shared<ui::TextField>(), Rect(x, y + 90, 300, 31));
    editing->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    editing->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    editing->setText("1.234,50 æøå");
    // Becoming first responder puts the field in its editing state, which the clear button mode
    // above requires. The focus is given up again at the end of the test.
    editing->becomeFirstResponder();
    auto secure = place(std::make_shared<ui::TextField>(), Rect(x, y + 126, 300, 31));
    secure->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    secure->setSecureTextEntry(true);
    secure->setText("1234");
    auto text = place(std::make_shared<ui::TextView>(), Rect(x, y + 162, 300, 70));
    text->setText("A text view wraps its text over several lines and scrolls when it grows.");

    y = 750;
    caption("AlertView (two buttons, no buttons with a spinner), ActionSheet", x, y);
    auto alert = std::make_shared<ui::AlertView>("Ingen forbindelse", "Prøv igen senere.", std::weak_ptr<ui::AlertViewDelegate>(),
                                                 std::string("OK"), std::vector<std::string>{"Indstillinger"});
    // The height depends on the texts and buttons, so the alert is asked for it; only the width is
    // fixed. It is added as an ordinary subview and not shown as an alert.
    alert->setFrame(Rect(x, y + 18, ui::AlertView::kWidth, alert->sizeThatFits({}).height));
    canvas->addSubview(alert);
    auto wait = std::make_shared<ui::AlertView>("Vent venligst", "", std::weak_ptr<ui::AlertViewDelegate>(), std::nullopt,
                                                std::vector<std::string>{});
    // Placed from the bottom edge of the alert above, so the stack adjusts if that height changes.
    wait->setFrame(Rect(x, alert->frame().maxY() + 10, ui::AlertView::kWidth, wait->sizeThatFits({}).height));
    canvas->addSubview(wait);
    auto waitSpinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    // The centre is in the coordinates of the waiting alert, whose frame must therefore be set
    // first.
    waitSpinner->setCenter({ui::AlertView::kWidth / 2, wait->bounds().height() - 30});
    wait->addSubview(waitSpinner);
    waitSpinner->startAnimating();
    auto sheet = std::make_shared<ui::ActionSheet>("Del kursen", std::weak_ptr<ui::ActionSheetDelegate>(), "Annuller",
                                                   "Slet", std::vector<std::string>{"Mail", "SMS"});
    // At 320 the sheet is wider than the column. Starting 8 further left, it spans 8 to 328 and
    // stays clear of the second column at 340.
    sheet->setFrame(Rect(x - 8, wait->frame().maxY() + 10, 320, sheet->sizeThatFits({320, 0}).height));
    canvas->addSubview(sheet);

    // Column 2: tables.
    x = 340;
    caption("TableView plain: styles, accessories, a selected row, headers", x, 10);
    auto table = place(std::make_shared<ui::TableView>(Rect(0, 0, 320, 330)), Rect(x, 28, 320, 330));
    // Both sources must be in place before the reload, which asks them for sections and rows; the
    // selection afterwards needs those rows to exist.
    table->setDataSource(rows);
    table->setTableDelegate(rows);
    table->reloadData();
    table->selectRowAtIndexPath(ui::IndexPath::forRow(1, 0), false, ui::TableViewScrollPosition::None);
    caption("TableView grouped, editing with delete and reorder controls", x, 370);
    auto grouped = place(std::make_shared<ui::TableView>(Rect(0, 0, 320, 330), ui::TableViewStyle::Grouped),
                         Rect(x, 388, 320, 330));
    grouped->setDataSource(rows);
    grouped->setTableDelegate(rows);
    grouped->reloadData();
    grouped->setEditing(true);
    // Layout creates the visible cells, so that the lookup that follows can find one for row 1.
    grouped->layoutIfNeeded();
    if (auto cell = grouped->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0))) {
        // Sends the control's event directly, as if the delete control of this row had been
        // pressed; no touch is needed.
        cell->deleteControl()->sendActionsForControlEvents(ui::TouchUpInside);
    }
    caption("PickerView with a selection band", x, 730);
    auto picker = place(std::make_shared<ui::PickerView>(), Rect(x, 748, 320, 216));
    picker->setDataSource(rows);
    picker->setDelegate(rows);
    picker->setShowsSelectionIndicator(true);
    picker->layoutIfNeeded();
    // Selected without animation, so the wheels already stand at their final rows when the canvas
    // is drawn.
    picker->selectRow(3, 0, false);
    picker->selectRow(7, 1, false);
    caption("DatePicker (date mode)", x, 970);
    auto date = place(std::make_shared<ui::DatePicker>(), Rect(x, 988, 320, 180));
    // Zone, locale and date are fixed so that the picture does not depend on the machine or the
    // day.
    date->setTimeZone("UTC");
    date->setLocale("da_DK");
    date->setDatePickerMode(ui::DatePickerMode::Date);
    date->setDate(core::Date(1'700'000'000));

    // Column 3: web view and image picker.
    x = 670;
    caption("WebView with the text engine", x, 10);
    auto web = place(std::make_shared<ui::WebView>(), Rect(x, 28, 314, 420));
    web->loadHTMLString("<h1>Hjælp</h1><p>Kurserne opdateres <b>hver dag</b>. Læs <a href='/vilkaar'>vilkårene</a>.</p>"
                        "<h3>Spørgsmål</h3><ol><li>Hvad koster det?</li><li>Hvor længe tager det?</li></ol>"
                        "<pre>DK12 3456 7890</pre>",
                        core::URL::parse("https://bank.example/"));
    // Lets the loading of the page finish, as the rendering below would otherwise catch the web
    // view before its content is in place.
    runUntilIdle();
    caption("ImagePickerController's view", x, 460);
    auto pickerController = std::make_shared<ui::ImagePickerController>();
    // The controller's view is used without presenting it; the local pointer keeps the controller
    // alive until the rendering is done.
    auto pickerView = pickerController->view();
    pickerView->setFrame(Rect(x, 478, 314, 400));
    canvas->addSubview(pickerView);

    canvas->layoutIfNeeded();
    std::string path = testsupport::artifactPath("controls-gallery.png");
    ASSERT_TRUE(ui::Renderer::writePNG(*canvas, path, 1));
    ASSERT_TRUE(std::filesystem::exists(path));
    // At scale 1 one canvas point is one pixel, so the frames of direct subviews can be used as
    // pixel positions below.
    auto image = ui::Renderer::renderToImage(*canvas, 1);
    ASSERT_TRUE(image);
    // A few probes that the controls drew their states.
    auto near = [](gfx::PixelRGBA p, gfx::Color c) {
        // Colour components run from 0 to 1 and are scaled to 255; a difference of less than 12
        // per channel is accepted.
        return std::abs(p.r - c.r() * 255) < 12 && std::abs(p.g - c.g() * 255) < 12 && std::abs(p.b - c.b() * 255) < 12;
    };
    // The points avoid the knob: near the left end when the switch is on, and at 45 of 51, near
    // the right end, when it is off.
    EXPECT_TRUE(near(image->pixel(int(on->frame().x() + 8), int(on->frame().midY())), ui::Style::switchOn()));
    EXPECT_TRUE(near(image->pixel(int(off->frame().x() + 45), int(off->frame().midY())), ui::Style::track()));
    // The segment's rectangle is relative to the control, so the control's origin is added. Going
    // 4 in from the corner misses both the edge and the centred title.
    gfx::Rect second = segments->segmentRect(1);
    EXPECT_TRUE(near(image->pixel(int(segments->frame().x() + second.x() + 4), int(segments->frame().y() + 4)), ui::Style::tint()));
    EXPECT_TRUE(near(image->pixel(int(progress->frame().x() + 100), int(progress->frame().y() + 1)), ui::Style::tint()));
    EXPECT_TRUE(near(image->pixel(int(progress->frame().x() + 250), int(progress->frame().y() + 1)), ui::Style::track()));
    editing->resignFirstResponder();
    ui::Keyboard::shared().reset();
}

}  // namespace
