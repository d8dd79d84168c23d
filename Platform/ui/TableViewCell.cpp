/*
 * Builds and runs one table row: its labels, image, accessory, editing controls, selection look
 * and touch handling. Setters mostly store state and ask for layout; the layout pass then decides
 * which views belong in the cell, takes space from the right and left edges for controls, and
 * gives the content view what is left. Touches and button taps are passed to the owning table,
 * which decides what they mean for the row. The cell must be held by a shared pointer before its
 * first layout or attachment, because its subviews and button handlers depend on that.
 */
#include "ui/TableViewCell.h"

#include <algorithm>

#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/Style.h"
#include "ui/TableView.h"

namespace ui {

namespace {
// Width of the delete or insert control at the left, of the content's indent beside it, and of the
// column in which drawRect centres the round mark.
constexpr double kEditingControlWidth = 38;
constexpr double kReorderWidth = 38;
constexpr double kDeleteButtonWidth = 82;

// The symbol of an accessory type, drawn in its own small view.
class AccessorySymbol : public View {
public:
    explicit AccessorySymbol(TableViewCellAccessoryType type) : View(gfx::Rect(0, 0, 20, 20)), type_(type) {
        // The symbol is decoration, so it takes no touches of its own.
        setUserInteractionEnabled(false);
    }
    std::string className() const override { return "TableViewCellAccessory"; }
    void drawRect(gfx::Context& context, const gfx::Rect& r) override {
        context.saveState();
        context.setLineWidth(2);
        context.setLineCap(gfx::LineCap::Round);
        context.setLineJoin(gfx::LineJoin::Round);
        context.beginPath();
        // In a 20 by 20 square at the origin the tick runs through (4,10), (8,14) and (16,5). Any
        // other type gets the chevron through (8,4), (14,10) and (8,16).
        if (type_ == TableViewCellAccessoryType::Checkmark) {
            context.setStrokeColor(Style::tint());
            context.moveTo({r.x() + 4, r.midY()});
            context.lineTo({r.x() + 8, r.midY() + 4});
            context.lineTo({r.maxX() - 4, r.midY() - 5});
        } else {
            context.setStrokeColor(gfx::Color::fromWhite(0.75));
            context.moveTo({r.midX() - 2, r.midY() - 6});
            context.lineTo({r.midX() + 4, r.midY()});
            context.lineTo({r.midX() - 2, r.midY() + 6});
        }
        context.strokePath();
        context.restoreState();
    }

private:
    TableViewCellAccessoryType type_;
};

// The grip at the right of an editing row: dragging it moves the row.
class ReorderControl : public View {
public:
    // Holds the cell weakly: the cell owns this control, so a shared pointer back would keep both
    // alive forever.
    explicit ReorderControl(std::weak_ptr<TableViewCell> cell)
        : View(gfx::Rect(0, 0, kReorderWidth, Style::kRowHeight)), cell_(std::move(cell)) {}
    std::string className() const override { return "TableViewCellReorderControl"; }
    void touchesBegan(const TouchSet&, const Event&) override {
        // The drag belongs to the row, not to the table's scrolling.
        if (auto cell = cell_.lock())
            if (auto table = cell->tableView()) table->panGestureRecognizer()->touchesCancelled({}, Event({}, 0));
    }
    // The row does not follow the finger; only the point where the touch ends counts.
    void touchesMoved(const TouchSet&, const Event&) override {}
    void touchesEnded(const TouchSet& touches, const Event&) override {
        // The locked pointer keeps the cell alive while the table rearranges its rows. The point
        // is converted to the table's coordinates, since the target row is looked up there and not
        // in this control.
        auto cell = cell_.lock();
        if (!cell || touches.empty()) return;
        if (auto table = cell->tableView()) table->cellReorderEnded(*cell, touches.front()->locationInView(table.get()));
    }
    // A cancelled drag reports nothing to the table, so the row keeps its place.
    void touchesCancelled(const TouchSet&, const Event&) override {}
    void drawRect(gfx::Context& context, const gfx::Rect& r) override {
        context.setFillColor(gfx::Color::fromWhite(0.7));
        // Three bars 18 wide and 1.5 thick, 5 apart around the middle: in a control 44 high they
        // are centred at 17, 22 and 27.
        for (int i = -1; i <= 1; ++i) context.fillRect(gfx::Rect(r.midX() - 9, r.midY() + i * 5 - 0.75, 18, 1.5));
    }

private:
    std::weak_ptr<TableViewCell> cell_;
};
}  // namespace

TableViewCell::TableViewCell() : TableViewCell(TableViewCellStyle::Default, {}) {}

// No shared pointer owns the cell yet while this runs, so build only creates the parts and leaves
// the content view unattached.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(gfx::Rect(0, 0, 320, Style::kRowHeight)), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
    build();
}

// The order matters: applyStyle uses the content view and text label, and setSelectionStyle
// colours the standard selected background, so all of these must exist before the last two calls.
void TableViewCell::build() {
    setBackgroundColor(gfx::Color::white());
    contentView_ = std::make_shared<View>(bounds());
    contentView_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    textLabel_ = std::make_shared<Label>();
    textLabel_->setBackgroundColor(gfx::Color::clear());
    contentView_->addSubview(textLabel_);
    imageView_ = std::make_shared<ImageView>();
    contentView_->addSubview(imageView_);
    standardSelectedBackground_ = std::make_shared<View>();
    applyStyle();
    setSelectionStyle(selectionStyle_);
}

void TableViewCell::ensureHierarchy() {
    // The cell must be owned before it can hold subviews, so the content view joins it on first use.
    if (contentView_->superview().get() != this && sharedView()) insertSubview(contentView_, 0);
}

// Rebuilds the detail label from nothing, so its former text is lost. Afterwards the label is null
// exactly when the style is Default; layoutContent relies on this and uses it unchecked for the
// other styles. Any change of style_ must therefore be followed by this call.
void TableViewCell::applyStyle() {
    if (detailTextLabel_) detailTextLabel_->removeFromSuperview();
    detailTextLabel_.reset();
    textLabel_->setFont(Style::bodyFont());
    textLabel_->setTextColor(Style::text());
    textLabel_->setHighlightedTextColor(gfx::Color::white());
    if (style_ == TableViewCellStyle::Default) return;
    detailTextLabel_ = std::make_shared<Label>();
    detailTextLabel_->setBackgroundColor(gfx::Color::clear());
    detailTextLabel_->setHighlightedTextColor(gfx::Color::white());
    contentView_->addSubview(detailTextLabel_);
    switch (style_) {
        case TableViewCellStyle::Value1:
            detailTextLabel_->setFont(Style::bodyFont());
            detailTextLabel_->setTextColor(Style::secondaryText());
            detailTextLabel_->setTextAlignment(gfx::TextAlignment::Right);
            break;
        case TableViewCellStyle::Value2:
            textLabel_->setFont(gfx::Font::boldSystemFont(12));
            textLabel_->setTextColor(Style::tint());
            textLabel_->setTextAlignment(gfx::TextAlignment::Right);
            detailTextLabel_->setFont(gfx::Font::boldSystemFont(15));
            break;
        case TableViewCellStyle::Subtitle:
            detailTextLabel_->setFont(Style::smallFont());
            detailTextLabel_->setTextColor(Style::secondaryText());
            break;
        case TableViewCellStyle::Default: break;
    }
}

// The accessory setters only store their value. layoutAccessory later works out which view is due
// and swaps it for the one on show.
void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
    accessoryView_ = std::move(view);
    setNeedsLayout();
}

void TableViewCell::setEditingAccessoryType(TableViewCellAccessoryType type) {
    editingAccessoryType_ = type;
    setNeedsLayout();
}

void TableViewCell::setEditingAccessoryView(std::shared_ptr<View> view) {
    editingAccessoryView_ = std::move(view);
    setNeedsLayout();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
    // The old view has to go now, because layout looks only at the current pointer and could no
    // longer find it. The new one is inserted by the next layout.
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    setNeedsLayout();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
    selectionStyle_ = style;
    // The None style gets a colour here too, but it is not seen: layoutSubviews does not insert
    // the background for that style.
    standardSelectedBackground_->setBackgroundColor(style == TableViewCellSelectionStyle::Blue ? Style::tint()
                                                                                               : Style::selectedRow());
    setNeedsLayout();
}

// Selection and highlighting share one look, worked out here from both flags. Blue turns the
// labels white to stand out on the tint; other lit styles keep the text colours and change only
// the image and background. The animation argument is ignored, so the change is immediate.
void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    bool lit = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    bool white = lit && selectionStyle_ == TableViewCellSelectionStyle::Blue;
    textLabel_->setHighlighted(white);
    if (detailTextLabel_) detailTextLabel_->setHighlighted(white);
    imageView_->setHighlighted(lit);
    setNeedsLayout();
    DisplayState::noteChange();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
    highlighted_ = highlighted;
    // Passing the unchanged selection back in recomputes the shared look, so ending a touch on a
    // selected row leaves it lit.
    setSelected(selected_, animated);
}

void TableViewCell::setEditing(bool editing, bool) {
    editing_ = editing;
    // Leaving editing also closes an open delete confirmation, which would otherwise stay on the
    // row.
    if (!editing) showingDeleteConfirmation_ = false;
    updateEditingControls();
    setNeedsLayout();
}

void TableViewCell::setShowsReorderControl(bool shows) {
    showsReorderControl_ = shows;
    updateEditingControls();
    setNeedsLayout();
}

// Ties the cell to its table and row settings. The editing style is stored before the controls are
// updated, since they read it for their title and visibility.
void TableViewCell::attachToTable(const std::shared_ptr<TableView>& table, TableViewCellEditingStyle style,
                                  bool indents, const std::string& deleteTitle) {
    ensureHierarchy();
    table_ = table;
    editingStyle_ = style;
    indentsWhileEditing_ = indents;
    // With no custom title and no buttons yet there is nothing to do, as the button is created
    // with "Delete". Once it exists the title is set on each attachment, so a reused cell does not
    // keep the custom title of an earlier row.
    if (!deleteTitle.empty() || deleteConfirmation_) {
        updateEditingControls();
        deleteConfirmation_->setTitle(deleteTitle.empty() ? "Delete" : deleteTitle);
    }
}

void TableViewCell::setSeparator(TableViewCellSeparatorStyle style, const gfx::Color& color, double leftInset) {
    if (style == TableViewCellSeparatorStyle::None) {
        if (separator_) separator_->removeFromSuperview();
        return;
    }
    if (!separator_) {
        separator_ = std::make_shared<View>();
        separator_->setUserInteractionEnabled(false);
    }
    separator_->setBackgroundColor(color);
    separatorInset_ = leftInset;
    setNeedsLayout();
}

// Creates the three controls once, then brings their presence in the cell into line with the
// current flags. It can be called repeatedly: the superview checks prevent a control from being
// added twice.
void TableViewCell::updateEditingControls() {
    // The handlers keep this pointer for the life of the controls, so the cell must already be
    // owned on the first call. It is weak because the cell owns the buttons and the buttons own
    // their handlers.
    std::weak_ptr<TableViewCell> weak = std::static_pointer_cast<TableViewCell>(sharedView());
    if (!deleteControl_) {
        deleteControl_ = std::make_shared<Button>();
        deleteControl_->setAccessibilityIdentifier("TableViewCellDeleteControl");
        deleteControl_->setBounds(gfx::Rect(0, 0, kEditingControlWidth, Style::kRowHeight));
        deleteControl_->setTitle("\u2212");
        deleteControl_->setTitleColor(gfx::Color::white());
        deleteControl_->addAction(TouchUpInside, [weak](Control&) {
            if (auto cell = weak.lock()) cell->showDeleteConfirmation(!cell->showingDeleteConfirmation_);
        });
        deleteConfirmation_ = std::make_shared<Button>();
        deleteConfirmation_->setAccessibilityIdentifier("TableViewCellDeleteConfirmation");
        deleteConfirmation_->setBackgroundColor(Style::destructive());
        deleteConfirmation_->setTitle("Delete");
        deleteConfirmation_->setTitleColor(gfx::Color::white());
        deleteConfirmation_->addAction(TouchUpInside, [weak](Control&) {
            auto cell = weak.lock();
            if (!cell) return;
            // The confirmation is closed before the table is told, so the row is back in its
            // normal state when the table deletes or refills it. The locked cell pointer keeps the
            // cell alive throughout.
            auto table = cell->tableView();
            cell->showDeleteConfirmation(false);
            if (table) table->cellCommittedEditing(*cell);
        });
        reorderControl_ = std::make_shared<ReorderControl>(weak);
        reorderControl_->setAccessibilityIdentifier("TableViewCellReorderControl");
    }
    bool showsEditing = editing_ && editingStyle_ != TableViewCellEditingStyle::None;
    if (showsEditing && !deleteControl_->superview()) addSubview(deleteControl_);
    if (!showsEditing) deleteControl_->removeFromSuperview();
    deleteControl_->setTitle(editingStyle_ == TableViewCellEditingStyle::Insert ? "+" : "\u2212");
    deleteControl_->setAccessibilityLabel(editingStyle_ == TableViewCellEditingStyle::Insert ? "Insert" : "Delete");
    bool reorder = editing_ && showsReorderControl_;
    if (reorder && !reorderControl_->superview()) addSubview(reorderControl_);
    if (!reorder) reorderControl_->removeFromSuperview();
    // This depends on its own flag and not on editing_, so a row can offer its delete button while
    // the table is not editing.
    if (showingDeleteConfirmation_ && !deleteConfirmation_->superview()) addSubview(deleteConfirmation_);
    if (!showingDeleteConfirmation_) deleteConfirmation_->removeFromSuperview();
}

void TableViewCell::showDeleteConfirmation(bool show) {
    // Inserting needs no confirmation: the first tap on the control commits at once, and no button
    // is shown.
    if (editingStyle_ == TableViewCellEditingStyle::Insert && show) {
        if (auto table = tableView()) table->cellCommittedEditing(*this);
        return;
    }
    showingDeleteConfirmation_ = show;
    updateEditingControls();
    setNeedsLayout();
    DisplayState::noteChange();
}

// Clears what the user's actions left behind: selection, highlight and an open confirmation.
// Texts, image and accessories stay as they were, so whoever refills the cell must set each one
// that differs between rows.
void TableViewCell::prepareForReuse() {
    setSelected(false);
    setHighlighted(false);
    showingDeleteConfirmation_ = false;
    updateEditingControls();
}

// Picks the accessory for the current mode, with a custom view ahead of a type. While editing,
// only the editing pair counts: a row with a normal checkmark and no editing accessory shows none.
// Returns null when nothing is due.
std::shared_ptr<View> TableViewCell::currentAccessory() {
    if (editing_) {
        if (editingAccessoryView_) return editingAccessoryView_;
        if (editingAccessoryType_ == TableViewCellAccessoryType::None) return nullptr;
    } else if (accessoryView_) {
        return accessoryView_;
    }
    auto type = editing_ ? editingAccessoryType_ : accessoryType_;
    if (type == TableViewCellAccessoryType::None) return nullptr;
    if (type == TableViewCellAccessoryType::DetailDisclosureButton) {
        // The button is created once and kept, so its handler is added a single time however often
        // layout runs.
        if (!accessoryButton_) {
            accessoryButton_ = std::make_shared<Button>(ButtonType::DetailDisclosure);
            accessoryButton_->setAccessibilityIdentifier("TableViewCellAccessoryButton");
            std::weak_ptr<TableViewCell> weak = std::static_pointer_cast<TableViewCell>(sharedView());
            accessoryButton_->addAction(TouchUpInside, [weak](Control&) {
                if (auto cell = weak.lock())
                    if (auto table = cell->tableView()) table->cellAccessoryTapped(*cell);
            });
        }
        return accessoryButton_;
    }
    // The tag records the type the symbol was made for. The same view is returned until the type
    // changes, which spares layout from replacing it on each pass.
    if (!standardAccessory_ || static_cast<int>(type) != standardAccessory_->tag()) {
        standardAccessory_ = std::make_shared<AccessorySymbol>(type);
        standardAccessory_->setTag(static_cast<int>(type));
    }
    return standardAccessory_;
}

// Places the controls from the right edge inwards, then the left control, and returns the area
// left for the content. The controls must exist already, which is why layoutSubviews calls
// updateEditingControls first.
gfx::Rect TableViewCell::layoutAccessory(const gfx::Rect& b) {
    // An open delete confirmation takes the accessory's place.
    auto accessory = showingDeleteConfirmation_ ? nullptr : currentAccessory();
    if (shownAccessory_ && shownAccessory_ != accessory) shownAccessory_->removeFromSuperview();
    shownAccessory_ = accessory;
    double right = b.maxX();
    if (editing_ && showsReorderControl_) {
        reorderControl_->setFrame(gfx::Rect(right - kReorderWidth, b.y(), kReorderWidth, b.height()));
        right -= kReorderWidth;
    }
    if (showingDeleteConfirmation_) {
        deleteConfirmation_->setFrame(gfx::Rect(right - kDeleteButtonWidth - 8, b.midY() - 15, kDeleteButtonWidth, 30));
        // The 16 leaves a gap of 8 on both sides of the button. In a row 320 wide without a
        // reorder control the button spans 230 to 312 and the content must end at 222.
        right -= kDeleteButtonWidth + 16;
    }
    if (accessory) {
        if (accessory->superview().get() != this) addSubview(accessory);
        gfx::Size s = accessory->bounds().size;
        accessory->setFrame(gfx::Rect(right - Style::kCellInset + 5 - s.width, b.midY() - s.height / 2, s.width, s.height));
        // The new right edge is the accessory's left edge, so the content ends where the accessory
        // begins.
        right -= s.width + Style::kCellInset - 5;
    }
    double left = b.x();
    if (editing_ && editingStyle_ != TableViewCellEditingStyle::None) {
        deleteControl_->setFrame(gfx::Rect(b.x(), b.y(), kEditingControlWidth, b.height()));
        // Without indenting, the content keeps its full width and the control shares that space.
        // With it, a row 320 wide and free of other controls leaves 282 for the content.
        if (indentsWhileEditing_) left += kEditingControlWidth;
    }
    // The width is held at zero when the controls need more room than the row has.
    return {left, b.y(), std::max(0.0, right - left), b.height()};
}

void TableViewCell::layoutContent(const gfx::Rect& content) {
    double x = Style::kCellInset;
    double w = content.width();
    double h = content.height();
    if (auto image = imageView_->image()) {
        gfx::Size s = image->size();
        // An image taller than the row is shrunk in proportion, never enlarged: 60 by 88 in a row
        // 44 high becomes 30 by 44. The lower bound of 1 avoids dividing by zero for an image
        // without height.
        double side = std::min(s.height, h);
        imageView_->setFrame(gfx::Rect(x, (h - side) / 2, s.width * (side / std::max(1.0, s.height)), side));
        x = imageView_->frame().maxX() + Style::kCellInset;
    } else {
        imageView_->setFrame(gfx::Rect(x, 0, 0, 0));
    }
    double right = w - Style::kCellInset / 2;
    double width = std::max(0.0, right - x);
    switch (style_) {
        case TableViewCellStyle::Default: textLabel_->setFrame(gfx::Rect(x, 0, width, h)); break;
        case TableViewCellStyle::Value1: {
            // The detail text gets its measured width, but at most half. With 300 available, a
            // detail of 50 leaves the main text 244 after the gap of 6; one of 200 is cut to 150
            // and leaves 144.
            double detail = std::min(width / 2, detailTextLabel_->sizeThatFits({0, 0}).width);
            detailTextLabel_->setFrame(gfx::Rect(right - detail, 0, detail, h));
            textLabel_->setFrame(gfx::Rect(x, 0, std::max(0.0, width - detail - 6), h));
            break;
        }
        case TableViewCellStyle::Value2: {
            // The main label is a fixed column of 67, less in a very narrow row: with 300
            // available the detail starts 73 further right and gets 227.
            double split = std::min(width, 67.0);
            textLabel_->setFrame(gfx::Rect(x, 0, split, h));
            detailTextLabel_->setFrame(gfx::Rect(x + split + 6, 0, std::max(0.0, width - split - 6), h));
            break;
        }
        case TableViewCellStyle::Subtitle: {
            double top = textLabel_->font().lineHeight(), bottom = detailTextLabel_->font().lineHeight();
            // Centres the two lines as one block: line heights of 20 and 16 in a row 44 high start
            // at 4, with the detail at 24.
            double y = (h - top - bottom) / 2;
            textLabel_->setFrame(gfx::Rect(x, y, width, top));
            detailTextLabel_->setFrame(gfx::Rect(x, y + top, width, bottom));
            break;
        }
    }
}

void TableViewCell::layoutSubviews() {
    ensureHierarchy();
    gfx::Rect b = bounds();
    // Must come before layoutAccessory, which positions these controls without checking that they
    // exist.
    updateEditingControls();
    if (backgroundView_) {
        if (backgroundView_->superview().get() != this) insertSubview(backgroundView_, 0);
        backgroundView_->setFrame(b);
    }
    bool lit = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    auto selectedBackground = selectedBackgroundView_ ? selectedBackgroundView_ : standardSelectedBackground_;
    // Once a custom selected background is set, the standard one must leave, or both could be in
    // the cell together.
    if (selectedBackground != standardSelectedBackground_) standardSelectedBackground_->removeFromSuperview();
    if (lit) {
        // Stacking order is background view, selected background, content. Index 1 keeps the
        // selection above a custom background, and both remain beneath the content.
        if (selectedBackground->superview().get() != this) insertSubview(selectedBackground, backgroundView_ ? 1 : 0);
        selectedBackground->setFrame(b);
    } else {
        selectedBackground->removeFromSuperview();
    }
    // The controls come first because the labels are laid out in whatever width they leave over.
    gfx::Rect content = layoutAccessory(b);
    contentView_->setFrame(content);
    layoutContent(contentView_->bounds());
    if (separator_) {
        // The separator has to be the last subview, or controls added since the previous layout
        // would cover it. The superview check runs first, so back() is not reached on an empty
        // list.
        if (separator_->superview().get() != this || subviews().back() != separator_) addSubview(separator_);
        separator_->setFrame(gfx::Rect(b.x() + separatorInset_, b.maxY() - 1, std::max(0.0, b.width() - separatorInset_), 1));
    }
}

void TableViewCell::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    if (!editing_ || editingStyle_ == TableViewCellEditingStyle::None) return;
    // The round delete (or insert) mark behind the delete control's title.
    gfx::Rect mark(rect.x() + (kEditingControlWidth - 22) / 2, rect.midY() - 11, 22, 22);
    context.setFillColor(editingStyle_ == TableViewCellEditingStyle::Insert ? Style::switchOn() : Style::destructive());
    context.fillEllipse(mark);
}

std::string TableViewCell::displayedText() const {
    std::string text = textLabel_->text();
    // The space goes in only between two non-empty texts, so a row with just a detail text does
    // not begin with a blank.
    if (detailTextLabel_ && !detailTextLabel_->text().empty()) text += (text.empty() ? "" : " ") + detailTextLabel_->text();
    return text;
}

void TableViewCell::touchesBegan(const TouchSet&, const Event&) {
    // The highlight also serves as a memory that the touch began on a selectable row; touchesEnded
    // ignores touches without it.
    if (auto table = tableView(); table && table->canSelectCell(*this)) setHighlighted(true);
}

void TableViewCell::touchesEnded(const TouchSet& touches, const Event&) {
    // Read before the next call clears it. A tap counts only if it began on a selectable row and
    // ends inside the cell.
    bool wasHighlighted = highlighted_;
    setHighlighted(false);
    if (!wasHighlighted || touches.empty() || !bounds().contains(touches.front()->locationInView(this))) return;
    // With the delete button open, a tap on the row just closes it and is not passed on as a
    // selection.
    if (showingDeleteConfirmation_) {
        showDeleteConfirmation(false);
        return;
    }
    if (auto table = tableView()) table->cellTapped(*this);
}

void TableViewCell::touchesCancelled(const TouchSet&, const Event&) { setHighlighted(false); }

core::Result<void> TableViewCell::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    // Limits the number to 0 through max before the cast, so that it always names an enumerator:
    // with a max of 3, 7 becomes 3 and -2 becomes 0. The max must grow with the enum.
    auto enumeration = [&](int max, auto set) {
        return V::apply(V::integer(value), name,
                        [&](auto n) { set(static_cast<int>(std::clamp<std::int64_t>(n, 0, max))); });
    };
    if (name == "subviews") {
        SOLVRA_TRY_ASSIGN(auto views, V::objects<View>(value, name));
        ensureHierarchy();
        // Views go into the content view, not the cell itself, so they move with the indent when
        // editing begins.
        for (const auto& view : views) contentView_->addSubview(view);
        return {};
    }
    if (name == "reuseIdentifier")
        return V::apply(V::string(value), name, [&](auto t) { setReuseIdentifier(t); });
    if (name == "style")
        return enumeration(3, [&](int n) {
            style_ = static_cast<TableViewCellStyle>(n);
            // Needed straight after the change of style, so that the detail label exists for the
            // styles that use it.
            applyStyle();
        });
    if (name == "accessoryType")
        return enumeration(3, [&](int n) { setAccessoryType(static_cast<TableViewCellAccessoryType>(n)); });
    if (name == "editingAccessoryType")
        return enumeration(3, [&](int n) { setEditingAccessoryType(static_cast<TableViewCellAccessoryType>(n)); });
    if (name == "selectionStyle")
        return enumeration(2, [&](int n) { setSelectionStyle(static_cast<TableViewCellSelectionStyle>(n)); });
    if (name == "text") return V::apply(V::string(value), name, [&](auto t) { textLabel_->setText(t); });
    return View::setProperty(name, value);
}

}  // namespace ui
