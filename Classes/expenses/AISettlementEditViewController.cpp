/*
 * Edits the title, date and note of a settlement in a table of three rows, with the date picked in
 * a panel that slides over the whole window. Typed text stays in the cells and the accepted date
 * in confirmedDate_ until the save button copies them to the settlement, stores the data context
 * and tells the delegate. Aborting deletes the settlement instead. Whether this is the sole screen
 * of its navigation controller decides between the form for a new settlement and the one for an
 * existing one, and how the screen closes.
 */
#include "expenses/AISettlementEditViewController.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APCoreData.h"
#include "VuzoRed/TrackingEventKind.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Substrings.h"
#include "expenses/EditingFieldCell.h"
#include "expenses/SettlementBarButtonStyle.h"
#include "expenses/SettlementDateText.h"
#include "expenses/SettlementTracking.h"
#include "expenses/WeakScreenAction.h"
#include "gfx/Font.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace {

constexpr double kTitleRowHeight = 44;
constexpr double kNoteRowHeight = 92;
// Extra space below the rows while a text field is edited, so that the lower rows can be scrolled
// clear of the keyboard.
constexpr double kKeyboardContentInset = 220;
constexpr double kKeyboardIndicatorInset = 215;

// The flag picks the save or the abort look. Styling needs the button inside the item; if there is
// none, the item is returned unstyled.
std::shared_ptr<ui::BarButtonItem> titledItem(const char* key, std::function<void()> action, bool save) {
    auto item = AIBaseViewController::barButtonItemWithTitle(rmLocalizedString(key), ui::NamedImages::image("btn_blank.png"),
                                                             std::move(action), true);
    if (auto button = AIBaseViewController::buttonOfItem(*item)) {
        if (save) SettlementBarButtonStyle::styleAsSave(*button);
        else SettlementBarButtonStyle::styleAsAbort(*button);
    }
    return item;
}

}  // namespace

void AISettlementEditViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("editTableView", editTableView_);
    b.outlet("pickerView", pickerView_);
    b.outlet("datePicker", datePicker_);
    b.outlet("datePickerNavigationBar", datePickerNavigationBar_);
    b.outlet("overlayView", overlayView_);
}

// Also false without a navigation controller, so a true result means that navigationController()
// can be used without a further test.
bool AISettlementEditViewController::isOnlyScreen() const {
    auto navigation = navigationController();
    return navigation && navigation->viewControllers().size() == 1;
}

void AISettlementEditViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    if (editTableView_) {
        editTableView_->setBackgroundColor(gfx::Color::clear());
        auto self = std::dynamic_pointer_cast<AISettlementEditViewController>(sharedController());
        editTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        editTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    // The date row takes its text from the picker, so the picker needs its date before the table
    // is loaded at the end of this method.
    prepareDatePicker();
    setUpNavigationBars();
    // Must come before the first track call, which reads the path and page title set here.
    setUpTracking();
    track(TrackingEventKindContent, "/");
    if (editTableView_) editTableView_->reloadData();
}

// Replaces the tracking path and title when the last component of the navigation path is the one
// for a new settlement. With a missing path or any other ending, the values already in the members
// stay.
void AISettlementEditViewController::setUpTracking() {
    const auto& path = navigationPath();
    if (!path) return;
    const auto components = core::split(*path, "/");
    if (!components.empty() && components.back() == "SettlementListViewControllerNew") {
        trackMainPath_ = "/VurIrorevuze/Nytt oppgjoer";
        trackPage_ = "Nytt oppgjør";
    }
}

void AISettlementEditViewController::track(int kind, const std::string& end) {
    SettlementTracking::track(kind, trackMainPath_, end, trackPage_);
}

void AISettlementEditViewController::prepareDatePicker() {
    // A settlement without a date gets the present time right away, not just on saving.
    // confirmedDate_ then holds the last accepted date, to which the picker returns when a choice
    // is cancelled.
    if (settlement_ && !settlement_->creationDate()) settlement_->setCreationDate(core::Date::now());
    confirmedDate_ = settlement_ ? settlement_->creationDate() : std::optional<core::Date>(core::Date::now());
    if (datePicker_) {
        datePicker_->setDate(confirmedDate_.value_or(core::Date::now()));
        // The phone's language in the bank's country, so that the wheels read like the texts.
        const auto language = RMLocalizationSystem::sharedLocalSystem()->getLanguage();
        // The language "en" gives "en_NO"; with no language set, or an empty one, "nb_NO" is used.
        datePicker_->setLocale(language && !language->empty() ? *language + "_NO" : std::string("nb_NO"));
    }
}

void AISettlementEditViewController::setUpNavigationBars() {
    auto item = navigationItem();
    item->setRightBarButtonItem(
        titledItem("CommonSaveKey", weakScreenAction(*this, &AISettlementEditViewController::didPressSaveButton), true));
    // Alone in its navigation controller, the screen creates a settlement and its left button
    // aborts, which deletes it. Otherwise it edits an existing one and the left button is the
    // ordinary back button, which does not go through that deletion.
    if (isOnlyScreen()) {
        navigationController()->navigationBar()->setBackgroundImage(ui::NamedImages::image("navigationbar.png"));
        item->setLeftBarButtonItem(titledItem("CommonAbortKey", weakAction(&AIBaseViewController::didPressCloseButton), false));
        item->setTitleView(titleLabelWithText(rmLocalizedString("SettlementEditNewTitleKey")));
    } else {
        item->setLeftBarButtonItem(backBarButtonItem());
        item->setTitleView(titleLabelWithText(rmLocalizedString("SettlementEditEditTitleKey")));
    }
    // The background image also serves as the mark that the panel's bar is set up, so a bar that
    // has one is left as it is.
    if (!datePickerNavigationBar_ || datePickerNavigationBar_->backgroundImage()) return;
    datePickerNavigationBar_->setBackgroundImage(ui::NamedImages::image("navigationbar.png"));
    auto panelItem = datePickerNavigationBar_->topItem();
    // The buttons are attached to a navigation item, so an empty bar is given one first.
    if (!panelItem) {
        panelItem = std::make_shared<ui::NavigationItem>();
        datePickerNavigationBar_->setItems({panelItem});
    }
    panelItem->setRightBarButtonItem(
        titledItem("CommonSaveKey", weakScreenAction(*this, &AISettlementEditViewController::didPressChangeDate), true));
    panelItem->setLeftBarButtonItem(
        titledItem("CommonAbortKey", weakScreenAction(*this, &AISettlementEditViewController::didPressCancelChangeDate), false));
}

// The cell is built on the first request and then kept, so text typed into it survives a reload of
// the table. The settlement's title is read just that once.
std::shared_ptr<AITextFieldCell> AISettlementEditViewController::titleCell() {
    if (titleCell_) return titleCell_;
    titleCell_ = EditingFieldCell::make({rmLocalizedString("SettlementEditNameKey"),
                                         settlement_ ? settlement_->title().value_or(std::string()) : std::string(),
                                         ui::KeyboardType::Default, "settlementEdit.title"},
                                        std::dynamic_pointer_cast<ui::TextFieldDelegate>(sharedController()));
    // For a new settlement the keyboard opens on the name field. As the cell is kept, this happens
    // once and does not pull the cursor back on later requests.
    if (titleCell_ && isNewSettlement_ && titleCell_->editTextField()) titleCell_->editTextField()->becomeFirstResponder();
    return titleCell_;
}

std::shared_ptr<AITextFieldCell> AISettlementEditViewController::dateCell() {
    if (dateCell_) return dateCell_;
    dateCell_ = AITextFieldCell::loadFromInterface();
    if (!dateCell_) return nullptr;
    if (auto label = dateCell_->descriptionLabel()) label->setText(rmLocalizedString("SettlementEditDateKey"));
    if (auto field = dateCell_->editTextField()) {
        // With its own interaction off, the field lets a tap through to the row, and the row's
        // selection opens the date panel.
        field->setUserInteractionEnabled(false);
        // Shows the picker's date, or the confirmed one if the interface has no picker.
        field->setText(SettlementDateText::text(datePicker_ ? std::optional<core::Date>(datePicker_->date()) : confirmedDate_));
        field->setAccessibilityIdentifier("settlementEdit.date");
    }
    return dateCell_;
}

std::shared_ptr<AITextViewCell> AISettlementEditViewController::noteCell() {
    if (noteCell_) return noteCell_;
    noteCell_ = AITextViewCell::loadFromInterface();
    if (!noteCell_) return nullptr;
    noteCell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (auto label = noteCell_->descriptionLabel()) label->setText(rmLocalizedString("SettlementEditNoteKey"));
    if (auto text = noteCell_->editTextView()) {
        // If the font isn't available, the text view keeps the one it was loaded with.
        if (auto font = gfx::Font::named("Arial-BoldMT", 14)) text->setFont(*font);
        text->traits().returnKeyType = ui::ReturnKeyType::Default;
        text->setText(settlement_ ? settlement_->note().value_or(std::string()) : std::string());
        text->setTextViewDelegate(std::dynamic_pointer_cast<ui::TextViewDelegate>(sharedController()));
        text->setAccessibilityIdentifier("settlementEdit.note");
    }
    return noteCell_;
}

std::shared_ptr<ui::TableViewCell> AISettlementEditViewController::tableViewCellForRowAtIndexPath(ui::TableView&,
                                                                                                 ui::IndexPath indexPath) {
    std::shared_ptr<ui::TableViewCell> cell;
    switch (indexPath.row) {
        case 0: cell = titleCell(); break;
        case 1: cell = dateCell(); break;
        default: cell = noteCell(); break;
    }
    // The table needs a cell for the row even when the interface file could not be loaded, so an
    // empty one takes its place.
    return cell ? cell : std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
}

std::optional<double> AISettlementEditViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    // Row 2 is the note and gets 92; the title and date rows get 44.
    return indexPath.row == 2 ? kNoteRowHeight : kTitleRowHeight;
}

void AISettlementEditViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row != 1) return;
    // The keyboard is put away first, because the date panel comes up from the same edge. The
    // members are used, not titleCell() and noteCell(), so that no cell is built just to be told
    // to stop editing.
    if (titleCell_ && titleCell_->editTextField()) titleCell_->editTextField()->resignFirstResponder();
    if (noteCell_ && noteCell_->editTextView()) noteCell_->editTextView()->resignFirstResponder();
    showDatePicker();
}

// Reads the present insets and changes the bottom edge alone, so the other edges keep their
// values. The table is held weakly, so a pending animation does not keep it alive.
void AISettlementEditViewController::setTableInsets(double contentBottom, double indicatorBottom) {
    std::weak_ptr<ui::TableView> weakTable = editTableView_;
    ui::Animator::animate(kAnimationDuration, 0, ui::AnimationOptions::CurveEaseInOut, [weakTable, contentBottom, indicatorBottom] {
        auto table = weakTable.lock();
        if (!table) return;
        gfx::EdgeInsets content = table->contentInset();
        content.bottom = contentBottom;
        table->setContentInset(content);
        gfx::EdgeInsets indicator = table->scrollIndicatorInsets();
        indicator.bottom = indicatorBottom;
        table->setScrollIndicatorInsets(indicator);
    });
}

bool AISettlementEditViewController::textFieldShouldBeginEditing(ui::TextField&) {
    setTableInsets(kKeyboardContentInset, kKeyboardIndicatorInset);
    return true;
}

bool AISettlementEditViewController::textFieldShouldReturn(ui::TextField& field) {
    // Takes back the space that textFieldShouldBeginEditing made for the keyboard.
    setTableInsets(0, 0);
    field.resignFirstResponder();
    return true;
}

void AISettlementEditViewController::showDatePicker() {
    auto window = ui::Application::shared().keyWindow();
    if (!window || !pickerView_ || !overlayView_) return;
    const gfx::Rect bounds = window->bounds();
    gfx::Rect frame = pickerView_->frame();
    // The panel is placed below the window's lower edge only when it isn't in the window yet. If
    // it is already there, it keeps its position and just the animation runs. The overlay is added
    // first so that it lies beneath the panel.
    if (pickerView_->superview() != window) {
        frame.origin = {0, bounds.maxY()};
        frame.size.width = bounds.width();
        pickerView_->setFrame(frame);
        overlayView_->setFrame(bounds);
        overlayView_->setAlpha(0);
        window->addSubview(overlayView_);
        window->addSubview(pickerView_);
    }
    // The blocks hold the views themselves and not the screen, so the animation can finish even if
    // the screen is released meanwhile.
    auto overlay = overlayView_;
    auto panel = pickerView_;
    ui::Animator::animate(kAnimationDuration, [overlay, panel, bounds] {
        overlay->setAlpha(kOverlayAlpha);
        gfx::Rect shown = panel->frame();
        // Lifts the panel by its own height: with a window 480 high and a panel of 260, it moves
        // from y 480 to 480 - 260 = 220.
        shown.origin.y = bounds.maxY() - shown.height();
        panel->setFrame(shown);
    });
}

void AISettlementEditViewController::hideDatePicker() {
    auto window = ui::Application::shared().keyWindow();
    // A panel that isn't in any view is not showing, so there is nothing to hide.
    if (!pickerView_ || !overlayView_ || !pickerView_->superview()) return;
    // Without a key window the panel's own lower edge is the target, so it still slides down by
    // its full height.
    const double bottom = window ? window->bounds().maxY() : pickerView_->frame().maxY();
    auto overlay = overlayView_;
    auto panel = pickerView_;
    ui::Animator::animate(
        kAnimationDuration,
        [overlay, panel, bottom] {
            overlay->setAlpha(0);
            gfx::Rect hidden = panel->frame();
            hidden.origin.y = bottom;
            panel->setFrame(hidden);
        },
        [overlay, panel](bool) {
            // The views are removed in the completion, because removing them earlier would cut the
            // slide short. Without a parent again, the next showDatePicker places them afresh.
            overlay->removeFromSuperview();
            panel->removeFromSuperview();
        });
}

void AISettlementEditViewController::didPressChangeDate(ui::InterfaceObject&) {
    hideDatePicker();
    if (!datePicker_) return;
    // Accepts the date for this screen; the settlement gets it when the save button is pressed.
    confirmedDate_ = datePicker_->date();
    // dateCell() builds the row if it doesn't exist yet, and didPressSaveButton writes the date
    // only if that row exists.
    if (auto cell = dateCell(); cell && cell->editTextField()) cell->editTextField()->setText(SettlementDateText::text(confirmedDate_));
    track(TrackingEventKindContent, "/Dato/");
}

void AISettlementEditViewController::didPressCancelChangeDate(ui::InterfaceObject&) {
    hideDatePicker();
    // Turns the wheels back to the last accepted date, so that the next opening doesn't start from
    // the rejected one.
    if (datePicker_ && confirmedDate_) datePicker_->setDate(*confirmedDate_);
}

void AISettlementEditViewController::didPressSaveButton(ui::InterfaceObject&) {
    if (settlement_) {
        // Only rows that have been built are read. A cell that was not requested can't have been
        // edited, and the settlement keeps its value for it.
        if (titleCell_ && titleCell_->editTextField()) settlement_->setTitle(titleCell_->editTextField()->text());
        if (dateCell_) settlement_->setCreationDate(confirmedDate_);
        if (noteCell_ && noteCell_->editTextView()) settlement_->setNote(noteCell_->editTextView()->text());
    }
    // Stores before the delegate is told, so the listener is given a settlement whose values are
    // already saved. The delegate is asked first whether it wants the call.
    APCoreData::sharedInstance()->saveDataContext();
    if (auto listener = delegate(); listener && listener->answersDidFinishCreatingSettlement())
        listener->didFinishCreatingSettlement(settlement_);
    track(TrackingEventKindContent, "/Lagre/");
    close();
}

void AISettlementEditViewController::didPressCloseButton(ui::InterfaceObject&) {
    // The local copy keeps the settlement available for the deletion below, even if the delegate's
    // reaction changes this screen's member.
    auto settlement = settlement_;
    // The delegate hears of the abort before the deletion, while the settlement can still be read.
    if (auto listener = delegate(); listener && listener->answersDidAbortCreatingSettlement())
        listener->didAbortCreatingSettlement(settlement);
    if (settlement) APCoreData::sharedInstance()->managedObjectContext()->deleteObject(settlement);
    track(TrackingEventKindAction, "/Avbryt/");
    close();
}

void AISettlementEditViewController::close() {
    auto navigation = navigationController();
    if (!navigation) return;
    // As the sole screen it has nothing to go back to, so the navigation controller is dismissed
    // as a whole. With others beneath it, this screen alone is popped.
    if (navigation->viewControllers().size() == 1) navigation->dismissModalViewControllerAnimated(true);
    else navigation->popViewControllerAnimated(true);
}
