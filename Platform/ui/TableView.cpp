/*
 * Shows rows from a data source while keeping cells for just the rows in view. computeLayout asks
 * for counts, titles and heights and stores them in sections_; layoutCells then compares the
 * visible rectangle with that geometry, puts cells that left into the reuse pool and makes the
 * missing ones. Changes arrive either as a full reloadData or as a batch gathered in pending_,
 * which applyUpdates checks against the old geometry before it replaces it. Taps, edits and
 * reorders come in from the cells, are turned into index paths through visible_ and passed to the
 * delegate or data source. The geometry means nothing until loaded_ is true.
 */
#include "ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "core/Assert.h"
#include "core/Log.h"
#include "ui/Animator.h"
#include "ui/InterfaceValues.h"
#include "ui/Label.h"
#include "ui/Style.h"

namespace ui {

namespace {
constexpr double kGroupedInset = 10;
constexpr double kGroupedSpacing = 10;
constexpr double kIndexWidth = 16;
constexpr double kUpdateDuration = 0.3;

// The section index along the right edge; a tap picks the title under it.
class SectionIndexView : public View {
public:
    // The table holds this view as a subview, so a strong pointer back would keep both alive for
    // ever.
    explicit SectionIndexView(std::weak_ptr<TableView> table) : table_(std::move(table)) {}
    std::string className() const override { return "TableViewIndex"; }
    void touchesEnded(const TouchSet& touches, const Event&) override {
        auto table = table_.lock();
        if (!table || touches.empty() || table->sectionIndexTitles().empty()) return;
        double y = touches.front()->locationInView(this).y;
        auto count = table->sectionIndexTitles().size();
        // With 26 titles over 520 points, a touch at 45 gives 2.25 and so title 2. A touch on the
        // lower edge gives 26 and is held to 25, and one above the view gives 0.
        auto index = static_cast<std::size_t>(std::clamp(y / bounds().height() * double(count), 0.0, double(count - 1)));
        table->selectSectionIndexTitle(index);
    }
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override {
        auto table = table_.lock();
        if (!table) return;
        const auto& titles = table->sectionIndexTitles();
        if (titles.empty()) return;
        // The same even division that touchesEnded uses, so a tap picks the title drawn under it.
        double step = rect.height() / double(titles.size());
        for (std::size_t i = 0; i < titles.size(); ++i) {
            gfx::TextLayout text(titles[i], gfx::Font::boldSystemFont(11));
            text.setAlignment(gfx::TextAlignment::Center);
            text.setLineLimit(1);
            text.draw(context, gfx::Rect(rect.x(), rect.y() + step * double(i), rect.width(), step), Style::tint());
        }
    }

private:
    std::weak_ptr<TableView> table_;
};

// The section number is compared as it stands: callers pass a new number for inserted rows and an
// old one for deleted rows.
std::size_t countIn(const std::vector<IndexPath>& paths, std::size_t section) {
    return static_cast<std::size_t>(std::count_if(paths.begin(), paths.end(), [&](auto p) { return p.section == section; }));
}

bool contains(const std::vector<IndexPath>& paths, IndexPath path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}
}  // namespace

TableView::TableView() { init(); }

TableView::TableView(const gfx::Rect& frame, TableViewStyle style) : ScrollView(frame), style_(style) { init(); }

// Runs from both constructors and again when the "style" property is set. It then replaces the
// separator colour and the background, and for a grouped table the section heights, so values of
// one's own must be set after the style.
void TableView::init() {
    separatorColor_ = Style::separator();
    setAlwaysBounceVertical(true);
    setBackgroundColor(style_ == TableViewStyle::Grouped ? Style::groupedBackground() : gfx::Color::white());
    if (style_ == TableViewStyle::Grouped) sectionHeaderHeight_ = sectionFooterHeight_ = kGroupedSpacing;
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // Nothing is asked of the new data source yet. The next layout finds the table not loaded and
    // reloads, so setting data source and delegate one after the other costs one reload.
    loaded_ = false;
    setNeedsLayout();
}

void TableView::setTableDelegate(const std::shared_ptr<TableViewDelegate>& delegate) {
    tableDelegate_ = delegate;
    // The same object also serves the base class as its scrolling delegate, so both pointers have
    // to change together.
    setDelegate(delegate);
    loaded_ = false;
    setNeedsLayout();
}

void TableView::setRowHeight(double height) {
    rowHeight_ = std::max(0.0, height);
    // Before the first load there is no geometry to renew; computeLayout will pick up the value
    // when it runs.
    if (loaded_) reloadData();
}

void TableView::setSectionHeaderHeight(double height) {
    sectionHeaderHeight_ = std::max(0.0, height);
    if (loaded_) reloadData();
}

void TableView::setSectionFooterHeight(double height) {
    sectionFooterHeight_ = std::max(0.0, height);
    if (loaded_) reloadData();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    separatorStyle_ = style;
    // Reaches the cells on screen; cells made later get the same settings in makeCell.
    for (auto& [path, cell] : visible_) cell->setSeparator(style, separatorColor_, style_ == TableViewStyle::Plain ? Style::kCellInset : 0);
}

void TableView::setSeparatorColor(const gfx::Color& color) {
    separatorColor_ = color;
    // Goes through the style setter because that is what hands the colour to the visible cells.
    setSeparatorStyle(separatorStyle_);
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    // The old view must leave here, since the table forgets it on the next line and could not
    // remove it later.
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    // The header's height shifts every section down, so all tops are computed again. The view
    // itself is added by placeTableHeaderAndFooter in the layout asked for below.
    if (loaded_) computeLayout();
    setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (loaded_) computeLayout();
    setNeedsLayout();
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    setNeedsLayout();
}

void TableView::selectSectionIndexTitle(std::size_t index) {
    auto ds = dataSource();
    if (!ds || index >= indexTitles_.size()) return;
    // Titles and sections need not match one to one: the data source chooses the section for a
    // title, and an answer out of range is ignored.
    std::size_t section = ds->tableViewSectionForSectionIndexTitleAtIndex(*this, indexTitles_[index], index);
    if (section >= sections_.size()) return;
    gfx::Point offset{contentOffset().x, rectForSection(section).y()};
    // Held to the scrollable range, so a short last section ends at the bottom of the table
    // instead of scrolling up to the top.
    setContentOffset({offset.x, std::clamp(offset.y, minimumOffset().y, maximumOffset().y)});
}

// Returns null when no cell with this identifier is waiting, and the caller then has to make one.
// A cell leaves the pool before it is handed out, so it cannot serve two rows.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto it = reusable_.find(identifier);
    if (it == reusable_.end() || it->second.empty()) return nullptr;
    auto cell = it->second.back();
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

void TableView::removeAllCells() {
    // The map is emptied first, so the table no longer lists a cell by the time enqueue takes it
    // out of the view tree.
    auto cells = std::move(visible_);
    visible_.clear();
    for (auto& [path, cell] : cells) enqueue(cell);
}

// Starts again from the data source and drops the selection. The cells go to the pool before the
// geometry changes, so the new rows can reuse them, and loaded_ must be true before layoutCells,
// which otherwise returns at once.
void TableView::reloadData() {
    // Holds a reference for the length of the call, as data source and delegate code run from here
    // could release the table.
    auto self = sharedView();
    removeAllCells();
    selected_.clear();
    loaded_ = true;
    computeLayout();
    placeTableHeaderAndFooter();
    layoutCells();
}

// The delegate's view is asked for first and cached, because its presence affects the height
// below. A height from the delegate wins over everything else. Otherwise a section with a view or
// title gets 35 in a grouped table and sectionHeaderHeight_ in a plain one; without either, a
// grouped table still leaves sectionHeaderHeight_ as a gap and a plain one leaves nothing.
double TableView::headerHeightFor(std::size_t section, const std::string& title) {
    auto delegate = tableDelegate();
    if (delegate)
        if (auto view = delegate->tableViewViewForHeaderInSection(*this, section)) headerViews_[section] = view;
    if (delegate)
        if (auto height = delegate->tableViewHeightForHeaderInSection(*this, section)) return std::max(0.0, *height);
    if (headerViews_.count(section) || !title.empty())
        return style_ == TableViewStyle::Grouped ? Style::kGroupedHeaderHeight : sectionHeaderHeight_;
    return style_ == TableViewStyle::Grouped ? sectionHeaderHeight_ : 0;
}

// Follows the same order as headerHeightFor, with the footer's own view, height and cache.
double TableView::footerHeightFor(std::size_t section, const std::string& title) {
    auto delegate = tableDelegate();
    if (delegate)
        if (auto view = delegate->tableViewViewForFooterInSection(*this, section)) footerViews_[section] = view;
    if (delegate)
        if (auto height = delegate->tableViewHeightForFooterInSection(*this, section)) return std::max(0.0, *height);
    if (footerViews_.count(section) || !title.empty())
        return style_ == TableViewStyle::Grouped ? Style::kGroupedHeaderHeight : sectionFooterHeight_;
    return style_ == TableViewStyle::Grouped ? sectionFooterHeight_ : 0;
}

// Rebuilds all section geometry from the top down and sets the content size. It asks for heights
// and titles but makes no cells; callers follow it with a layout pass that places them.
void TableView::computeLayout() {
    // The views must leave the table before the maps are cleared, as nothing else remembers them.
    for (auto& [s, view] : headerViews_) view->removeFromSuperview();
    for (auto& [s, view] : footerViews_) view->removeFromSuperview();
    headerViews_.clear();
    footerViews_.clear();
    sections_.clear();
    indexTitles_.clear();
    // layoutSubviews compares this with the current width to see whether the geometry is out of
    // date.
    laidOutWidth_ = bounds().width();
    double y = tableHeaderView_ ? tableHeaderView_->bounds().height() : 0;
    auto ds = dataSource();
    auto delegate = tableDelegate();
    if (ds) {
        std::size_t count = ds->numberOfSectionsInTableView(*this);
        sections_.reserve(count);
        for (std::size_t s = 0; s < count; ++s) {
            Section section;
            section.top = y;
            section.headerTitle = ds->tableViewTitleForHeaderInSection(*this, s);
            section.footerTitle = ds->tableViewTitleForFooterInSection(*this, s);
            section.headerHeight = headerHeightFor(s, section.headerTitle);
            std::size_t rows = ds->tableViewNumberOfRowsInSection(*this, s);
            // One entry more than there are rows, so that row r always spans from rowTops[r] to
            // rowTops[r + 1]. Heights of 44, 60 and 44 give 0, 44, 104 and 148. The offsets count
            // from the section's first row, not from the top of the table.
            section.rowTops.resize(rows + 1);
            double rowY = 0;
            for (std::size_t r = 0; r < rows; ++r) {
                section.rowTops[r] = rowY;
                std::optional<double> height;
                if (delegate) height = delegate->tableViewHeightForRowAtIndexPath(*this, {s, r});
                // No answer from the delegate means the common row height, and a negative one
                // counts as zero, so the offsets never decrease. The binary search in
                // indexPathsForRowsInRect needs them sorted.
                rowY += std::max(0.0, height.value_or(rowHeight_));
            }
            section.rowTops[rows] = rowY;
            section.footerHeight = footerHeightFor(s, section.footerTitle);
            // Read after header, rows and footer are filled in; it becomes the top of the next
            // section.
            y = section.bottom();
            sections_.push_back(std::move(section));
        }
        indexTitles_ = ds->sectionIndexTitlesForTableView(*this);
    }
    // The footer adds to the content height without being a section; placeTableHeaderAndFooter
    // puts it directly under the last one.
    if (tableFooterView_) y += tableFooterView_->bounds().height();
    setContentSize({bounds().width(), y});
}

std::size_t TableView::numberOfRowsInSection(std::size_t section) const {
    return section < sections_.size() ? sections_[section].rows() : 0;
}

gfx::Rect TableView::rectForSection(std::size_t section) const {
    if (section >= sections_.size()) return gfx::Rect::null();
    const auto& s = sections_[section];
    return {0, s.top, bounds().width(), s.bottom() - s.top};
}

gfx::Rect TableView::rectForHeaderInSection(std::size_t section) const {
    if (section >= sections_.size()) return gfx::Rect::null();
    return {0, sections_[section].top, bounds().width(), sections_[section].headerHeight};
}

gfx::Rect TableView::rectForFooterInSection(std::size_t section) const {
    if (section >= sections_.size()) return gfx::Rect::null();
    const auto& s = sections_[section];
    return {0, s.bottom() - s.footerHeight, bounds().width(), s.footerHeight};
}

// A null rectangle marks a path that does not exist, and the selection and scrolling methods use
// this as their test for a valid path. In a grouped table 320 wide, rows start at 10 and are 300
// wide.
gfx::Rect TableView::rectForRowAtIndexPath(IndexPath path) const {
    if (path.section >= sections_.size() || path.row >= sections_[path.section].rows()) return gfx::Rect::null();
    const auto& s = sections_[path.section];
    double inset = style_ == TableViewStyle::Grouped ? kGroupedInset : 0;
    return {inset, s.rowsTop() + s.rowTops[path.row], bounds().width() - 2 * inset,
            s.rowTops[path.row + 1] - s.rowTops[path.row]};
}

// Looks at vertical positions alone and returns the paths in table order. A row that merely
// touches the top or bottom edge is left out.
std::vector<IndexPath> TableView::indexPathsForRowsInRect(const gfx::Rect& rect) const {
    std::vector<IndexPath> paths;
    double top = rect.minY(), bottom = rect.maxY();
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const auto& section = sections_[s];
        // Sections lie one below the other, so those above the rectangle are skipped and the first
        // one below it ends the search.
        if (section.bottom() <= top) continue;
        if (section.top >= bottom) break;
        // For tops 0, 44, 88 and 132 and a local value of 50, the search starts at the second
        // entry and finds 88, the end of row 1, so the loop begins at row 1. A value of exactly 44
        // also gives row 1. If the rectangle starts in the header the value is negative and row 0
        // comes first.
        double local = top - section.rowsTop();
        // The first row that ends below the top of the rectangle.
        auto first = std::upper_bound(section.rowTops.begin() + 1, section.rowTops.end(), local);
        for (auto r = static_cast<std::size_t>(first - section.rowTops.begin() - 1); r < section.rows(); ++r) {
            if (section.rowsTop() + section.rowTops[r] >= bottom) break;
            // Rows of zero height take no part, so they get no cell and cannot be hit.
            if (section.rowTops[r + 1] > section.rowTops[r]) paths.push_back({s, r});
        }
    }
    return paths;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(gfx::Point point) const {
    // The rectangle is so thin that it acts as a single line. As the search ignores x, a point in
    // the side margin of a grouped table still finds the row beside it.
    auto paths = indexPathsForRowsInRect(gfx::Rect(point.x, point.y, 1, 0.001));
    if (paths.empty() || point.x < 0 || point.x > bounds().width()) return std::nullopt;
    return paths.front();
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (const auto& [path, shown] : visible_)
        if (shown.get() == &cell) return path;
    return std::nullopt;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    // A reload or resize may still be waiting; laying out first makes visible_ match the present
    // data.
    layoutIfNeeded();
    std::vector<IndexPath> paths;
    for (const auto& [path, cell] : visible_) paths.push_back(path);
    return paths;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    layoutIfNeeded();
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (const auto& [path, cell] : visible_) cells.push_back(cell);
    return cells;
}

// Gives null for a row that is out of view, even if the row exists; it does not make a cell for
// it.
std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath path) {
    layoutIfNeeded();
    auto it = visible_.find(path);
    return it == visible_.end() ? nullptr : it->second;
}

void TableView::scrollToRowAtIndexPath(IndexPath path, TableViewScrollPosition position, bool animated) {
    // Row positions are needed before a target can be worked out, so a table not yet laid out
    // loads now.
    if (!loaded_) reloadData();
    gfx::Rect row = rectForRowAtIndexPath(path);
    if (row.isNull()) return;
    double h = bounds().height();
    double y = contentOffset().y;
    switch (position) {
        case TableViewScrollPosition::Top: y = row.y(); break;
        case TableViewScrollPosition::Middle: y = row.midY() - h / 2; break;
        case TableViewScrollPosition::Bottom: y = row.maxY() - h; break;
        case TableViewScrollPosition::None:
            // Scrolls no further than needed. With 400 points of height at offset 100, a row from
            // 520 to 564 moves the offset to 164, and a row already in full view leaves it alone.
            if (row.y() < y) y = row.y();
            else if (row.maxY() > y + h) y = row.maxY() - h;
            break;
    }
    setContentOffset({contentOffset().x, std::clamp(y, minimumOffset().y, maximumOffset().y)}, animated);
}

void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell) {
    cell->removeFromSuperview();
    // A cell without an identifier could not be asked for again in a useful way, so it is let go
    // instead of pooled.
    if (!cell->reuseIdentifier().empty()) reusable_[cell->reuseIdentifier()].push_back(cell);
}

// Gets a cell from the data source and sets on it everything the table decides. Each setting is
// applied whether on or off, because a cell from the pool may still carry the state of the row it
// showed before.
std::shared_ptr<TableViewCell> TableView::makeCell(IndexPath path) {
    auto ds = dataSource();
    auto cell = ds ? ds->tableViewCellForRowAtIndexPath(*this, path) : nullptr;
    if (!cell) {
        core::Log::error("TableView: the data source gave no cell for row " + path.description());
        // A blank cell stands in, so the rest of the layout can count on one for each row.
        cell = std::make_shared<TableViewCell>();
    }
    auto delegate = tableDelegate();
    auto style = TableViewCellEditingStyle::None;
    bool indents = true;
    std::string deleteTitle;
    bool canMove = false;
    // Outside editing, or for a row the data source does not let be edited, the style stays None
    // and the delegate is not asked.
    if (editing_ && ds && ds->tableViewCanEditRowAtIndexPath(*this, path)) {
        style = delegate ? delegate->tableViewEditingStyleForRowAtIndexPath(*this, path) : TableViewCellEditingStyle::Delete;
        if (delegate) {
            indents = delegate->tableViewShouldIndentWhileEditingRowAtIndexPath(*this, path);
            deleteTitle = delegate->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(*this, path);
        }
    }
    if (editing_ && ds) canMove = ds->tableViewCanMoveRowAtIndexPath(*this, path);
    cell->attachToTable(std::static_pointer_cast<TableView>(sharedView()), style, indents, deleteTitle);
    cell->setEditing(editing_);
    cell->setShowsReorderControl(canMove);
    cell->setSeparator(separatorStyle_, separatorColor_, style_ == TableViewStyle::Plain ? Style::kCellInset : 0);
    // The selection is kept by path in selected_, not in the cells, so a row scrolled away and
    // back shows it again.
    cell->setSelected(selected_.count(path) > 0);
    return cell;
}

void TableView::placeCell(IndexPath path, const std::shared_ptr<TableViewCell>& cell) {
    gfx::Rect r = rectForRowAtIndexPath(path);
    if (cell->frame() != r) cell->setFrame(r);
}

// Brings visible_ in line with the rows now in view. It runs on each scroll step as well as on
// layout, so it keeps cells whose rows are still in sight and asks the data source for new rows
// alone.
void TableView::layoutCells() {
    // The data source and delegate run inside this method and may call something that lays out the
    // table; the flag turns such a nested call into nothing while visible_ is being changed.
    if (!loaded_ || inLayout_) return;
    inLayout_ = true;
    auto self = sharedView();
    gfx::Rect visible(contentOffset(), bounds().size);
    auto wanted = indexPathsForRowsInRect(visible);
    std::set<IndexPath> keep(wanted.begin(), wanted.end());
    // Cells that left go to the pool before new ones are made, so the data source can dequeue them
    // in this same pass.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (keep.count(it->first)) {
            ++it;
            continue;
        }
        enqueue(it->second);
        it = visible_.erase(it);
    }
    auto delegate = tableDelegate();
    for (const auto& path : wanted) {
        auto it = visible_.find(path);
        if (it != visible_.end()) {
            placeCell(path, it->second);
            continue;
        }
        auto cell = makeCell(path);
        // applyUpdates calls this method within an animation; without this a new or reused cell
        // would slide in from its former frame.
        Animator::performWithoutAnimation([&] { placeCell(path, cell); });
        if (delegate) delegate->tableViewWillDisplayCellForRowAtIndexPath(*this, *cell, path);
        // Cells go in near the bottom of the stack: at 0, or at 1 when the background view holds
        // place 0. Section views are added on top and so cover the cells.
        if (cell->superview().get() != this) insertSubview(cell, backgroundView_ && backgroundView_->superview().get() == this ? 1 : 0);
        // Entered after the delegate's call, so during that call indexPathForCell does not find
        // this cell yet.
        visible_[path] = cell;
    }
    layoutSectionViews(visible);
    inLayout_ = false;
}

// Returns the delegate's view if headerHeightFor or footerHeightFor cached one, otherwise builds a
// view with the title and caches that. The section must exist. Without a title the result is an
// empty view that fills the gap.
std::shared_ptr<View> TableView::sectionView(std::size_t section, bool header) {
    auto& cache = header ? headerViews_ : footerViews_;
    if (auto it = cache.find(section); it != cache.end()) return it->second;
    const auto& s = sections_[section];
    const std::string& title = header ? s.headerTitle : s.footerTitle;
    auto view = std::make_shared<View>();
    if (!title.empty()) {
        auto label = std::make_shared<Label>();
        label->setText(title);
        label->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        if (style_ == TableViewStyle::Plain) {
            view->setBackgroundColor(Style::groupedBackground());
            label->setFont(gfx::Font::boldSystemFont(header ? 14 : 13));
        } else {
            label->setFont(Style::smallFont());
            label->setTextColor(Style::secondaryText());
        }
        view->addSubview(label);
    }
    // Built views let touches pass, as they have nothing to react to them.
    view->setUserInteractionEnabled(false);
    cache[section] = view;
    return view;
}

void TableView::layoutSectionViews(const gfx::Rect& visible) {
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        for (bool header : {true, false}) {
            gfx::Rect r = header ? rectForHeaderInSection(s) : rectForFooterInSection(s);
            // Sections of zero height never count as shown. Those out of sight leave the table but
            // stay cached, so scrolling back adds the same view again.
            bool shown = r.height() > 0 && r.maxY() > visible.minY() && r.minY() < visible.maxY();
            auto& cache = header ? headerViews_ : footerViews_;
            if (!shown) {
                if (auto it = cache.find(s); it != cache.end()) it->second->removeFromSuperview();
                continue;
            }
            auto view = sectionView(s, header);
            if (view->superview().get() != this) addSubview(view);
            view->setFrame(r);
            if (!view->subviews().empty() && view->subviews().front()->className() == "Label" && sections_[s].headerTitle.size() + sections_[s].footerTitle.size() > 0) {
                // In a plain table the title starts 15 points in. A grouped one adds the 10 point
                // margin of its rows, which makes 25, and takes the same off the right.
                double inset = style_ == TableViewStyle::Plain ? Style::kCellInset : kGroupedInset + Style::kCellInset;
                view->subviews().front()->setFrame(gfx::Rect(inset, 0, std::max(0.0, r.width() - 2 * inset), r.height()));
            }
        }
    }
    if (!indexTitles_.empty()) {
        // The index is found again by its tag, so one view is reused over all layouts instead of a
        // new one being added each time.
        auto index = viewWithTag(-0x7ab1e);
        if (!index) {
            index = std::make_shared<SectionIndexView>(std::static_pointer_cast<TableView>(sharedView()));
            index->setTag(-0x7ab1e);
        }
        // It must be the last subview to lie over cells and headers, so it is added again whenever
        // something has gone above it.
        if (subviews().back() != index) addSubview(index);
        index->setBackgroundColor(indexBackground_);
        // Placed from the visible rectangle, in content coordinates, so it stays at the right edge
        // of the screen area while the rows scroll beneath it.
        index->setFrame(gfx::Rect(visible.maxX() - kIndexWidth, visible.y(), kIndexWidth, visible.height()));
    }
}

// Gives header and footer the table's width and leaves them their own height. Reloads, layouts and
// updates call it before layoutCells, which looks for the background view in its place at the
// bottom.
void TableView::placeTableHeaderAndFooter() {
    if (tableHeaderView_) {
        if (tableHeaderView_->superview().get() != this) addSubview(tableHeaderView_);
        tableHeaderView_->setFrame(gfx::Rect(0, 0, bounds().width(), tableHeaderView_->bounds().height()));
    }
    if (tableFooterView_) {
        if (tableFooterView_->superview().get() != this) addSubview(tableFooterView_);
        // With no sections the footer follows the table header, or starts at 0 if there is none.
        double y = sections_.empty() ? (tableHeaderView_ ? tableHeaderView_->bounds().height() : 0) : sections_.back().bottom();
        tableFooterView_->setFrame(gfx::Rect(0, y, bounds().width(), tableFooterView_->bounds().height()));
    }
    if (backgroundView_) {
        if (backgroundView_->superview().get() != this) insertSubview(backgroundView_, 0);
        // Moved to the current offset, so the background seems to stand still behind the rows.
        backgroundView_->setFrame(gfx::Rect(contentOffset(), bounds().size));
    }
}

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // reloadData computes, places and fills everything itself, so nothing is left to do after it.
    if (!loaded_) {
        reloadData();
        return;
    }
    // Row rectangles and the delegate's heights may depend on the width. The cells are kept and
    // just get new frames.
    if (laidOutWidth_ != bounds().width()) computeLayout();
    placeTableHeaderAndFooter();
    layoutCells();
}

// Scrolling changes no geometry, so moving the background and renewing the visible cells is
// enough.
void TableView::didChangeOffset() {
    if (!loaded_) return;
    if (backgroundView_) backgroundView_->setFrame(gfx::Rect(contentOffset(), bounds().size));
    layoutCells();
}

void TableView::drawRect(gfx::Context&, const gfx::Rect&) {}

void TableView::didEndDrag(gfx::Point start, gfx::Point translation) {
    constexpr double kSwipeDistance = 60;
    // Accepts a mostly level drag to the left of 60 points or more. A translation of (-80, 30)
    // passes, as 30 is at most 40; (-80, 50) does not. While editing, rows already show their own
    // controls and the swipe does nothing.
    if (editing_ || translation.x > -kSwipeDistance || std::abs(translation.y) > std::abs(translation.x) / 2) return;
    auto path = indexPathForRowAtPoint(start);
    auto ds = dataSource();
    if (!path || !ds || !ds->tableViewCanEditRowAtIndexPath(*this, *path)) return;
    auto delegate = tableDelegate();
    auto style = delegate ? delegate->tableViewEditingStyleForRowAtIndexPath(*this, *path) : TableViewCellEditingStyle::Delete;
    if (style != TableViewCellEditingStyle::Delete) return;
    auto it = visible_.find(*path);
    if (it == visible_.end()) return;
    std::string title = delegate ? delegate->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(*this, *path) : "";
    // Outside editing, makeCell attached the cell with the style None and no title, so it is
    // attached again with the delete style before the button is shown.
    it->second->attachToTable(std::static_pointer_cast<TableView>(sharedView()), style, true, title);
    it->second->setShowingDeleteConfirmation(true);
}

// Selection.

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    // With several rows selected this is the first in path order, not the one selected last.
    return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const { return {selected_.begin(), selected_.end()}; }

// The single step through which rows enter or leave the selection one at a time. It updates the
// set and, if the row is on screen, its cell; it tells the delegate nothing.
void TableView::selectRow(IndexPath path, bool select) {
    if (select) selected_.insert(path);
    else selected_.erase(path);
    if (auto it = visible_.find(path); it != visible_.end()) it->second->setSelected(select);
}

// Selection from code: the delegate's will and did calls are not made. No path clears the
// selection, even where several rows are allowed; a path that does not exist clears the old one in
// a single-selection table and selects nothing.
void TableView::selectRowAtIndexPath(std::optional<IndexPath> path, bool animated, TableViewScrollPosition position) {
    if (!loaded_) reloadData();
    if (!allowsMultipleSelection_ || !path)
        for (auto old : std::set<IndexPath>(selected_)) selectRow(old, false);
    if (!path || rectForRowAtIndexPath(*path).isNull()) return;
    selectRow(*path, true);
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(*path, position, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath path, bool) { selectRow(path, false); }

bool TableView::canSelectCell(const TableViewCell&) const {
    return editing_ ? allowsSelectionDuringEditing_ : allowsSelection_;
}

// Selection by a tap, with the delegate asked at each step. It may refuse the row or name another,
// and the order is will select, then will and did deselect for old rows, then did select.
void TableView::selectRowByUser(IndexPath path) {
    auto self = sharedView();
    if (rectForRowAtIndexPath(path).isNull()) return;
    auto delegate = tableDelegate();
    std::optional<IndexPath> target = path;
    if (delegate) target = delegate->tableViewWillSelectRowAtIndexPath(*this, path);
    // The delegate's answer is checked again, as it may name a row that does not exist.
    if (!target || rectForRowAtIndexPath(*target).isNull()) return;
    // Where several rows are allowed, a second tap on a selected row takes it out again, and no
    // did select follows.
    if (allowsMultipleSelection_ && selected_.count(*target)) {
        auto deselect = delegate ? delegate->tableViewWillDeselectRowAtIndexPath(*this, *target) : target;
        if (!deselect) return;
        selectRow(*deselect, false);
        if (delegate) delegate->tableViewDidDeselectRowAtIndexPath(*this, *deselect);
        return;
    }
    if (!allowsMultipleSelection_) {
        // Loops over a copy, because selectRow erases from selected_ and delegate code may change
        // it too.
        for (auto old : std::set<IndexPath>(selected_)) {
            // A row tapped while already selected stays so, and did select is still sent for it
            // below.
            if (old == *target) continue;
            auto deselect = delegate ? delegate->tableViewWillDeselectRowAtIndexPath(*this, old) : std::optional(old);
            // A refusal leaves the old row selected beside the new one, even in a single-selection
            // table.
            if (!deselect) continue;
            selectRow(*deselect, false);
            if (delegate) delegate->tableViewDidDeselectRowAtIndexPath(*this, *deselect);
        }
    }
    selectRow(*target, true);
    if (delegate) delegate->tableViewDidSelectRowAtIndexPath(*this, *target);
}

void TableView::cellTapped(TableViewCell& cell) {
    if (!canSelectCell(cell)) return;
    if (auto path = indexPathForCell(cell)) selectRowByUser(*path);
}

void TableView::cellCommittedEditing(TableViewCell& cell) {
    auto path = indexPathForCell(cell);
    auto ds = dataSource();
    if (!path || !ds) return;
    auto self = sharedView();
    auto delegate = tableDelegate();
    auto style = delegate ? delegate->tableViewEditingStyleForRowAtIndexPath(*this, *path) : TableViewCellEditingStyle::Delete;
    // The table removes or adds nothing here. The data source changes its data and then reports
    // that through the update methods.
    ds->tableViewCommitEditingStyleForRowAtIndexPath(*this, style, *path);
}

void TableView::cellAccessoryTapped(TableViewCell& cell) {
    auto path = indexPathForCell(cell);
    if (!path) return;
    auto self = sharedView();
    if (auto delegate = tableDelegate()) delegate->tableViewAccessoryButtonTappedForRowWithIndexPath(*this, *path);
}

// Turns the point where a row was dropped, in content coordinates, into a target path, lets the
// delegate correct it, and has the data source move its data before the table follows.
void TableView::cellReorderEnded(TableViewCell& cell, gfx::Point point) {
    auto from = indexPathForCell(cell);
    auto ds = dataSource();
    if (!from || !ds || sections_.empty()) return;
    auto self = sharedView();
    // The row under the point; past the end, the last place of the nearest section.
    IndexPath proposed{sections_.size() - 1, sections_.back().rows()};
    // Picks the first section that ends below the point. Over a row that row is the target, over
    // the header the section's first place, and over the footer the place after its last row.
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        if (point.y >= sections_[s].bottom()) continue;
        auto row = indexPathForRowAtPoint({std::clamp(point.x, 0.0, bounds().width()), point.y});
        proposed = row ? *row : IndexPath{s, point.y < sections_[s].rowsTop() ? 0 : sections_[s].rows()};
        break;
    }
    // A row moved within its section can go no further than the section's last row.
    std::size_t limit = sections_[proposed.section].rows() - (proposed.section == from->section ? 1 : 0);
    // In a section of three rows, dropping row 0 past the end proposes 3. Once the row is taken
    // out two remain, so the last place is 2. From another section the place 3 stays allowed.
    proposed.row = std::min(proposed.row, limit);
    if (auto delegate = tableDelegate())
        proposed = delegate->tableViewTargetIndexPathForMoveFromRowAtIndexPath(*this, *from, proposed);
    if (proposed == *from) {
        // Nothing moves in the data, but the dragged cell has to go back to its row's frame.
        setNeedsLayout();
        return;
    }
    // Must come first, since applyUpdates reads the new row counts from the data source.
    ds->tableViewMoveRowAtIndexPathToIndexPath(*this, *from, proposed);
    Updates move;
    move.movedRows.push_back({*from, proposed});
    applyUpdates(move);
}

// Editing.

void TableView::setEditing(bool editing, bool) {
    if (editing == editing_) return;
    editing_ = editing;
    if (!loaded_) return;
    // Cells are asked again so that each row shows the controls its data source allows.
    auto selected = selected_;
    // All visible cells go back to the pool and are made afresh by makeCell, which reads editing_.
    // Row positions do not change, so the geometry is kept.
    removeAllCells();
    layoutCells();
    // Puts back the selection saved above, whatever data source or delegate code did to it
    // meanwhile.
    selected_ = selected;
}

// Batches.

void TableView::beginUpdates() {
    // The stored geometry is the "before" that mapRows compares with, so it has to be loaded
    // before the data changes.
    if (!loaded_) reloadData();
    // Batches may nest; the changes are applied when the outermost one ends.
    ++updateDepth_;
}

void TableView::endUpdates() {
    // An end without a beginning is ignored, which also keeps the counter from going below zero.
    if (updateDepth_ == 0) return;
    if (--updateDepth_ > 0) return;
    // The batch is taken out before it is applied, so updates started by code called from there
    // begin an empty batch of their own.
    Updates updates = std::move(pending_);
    pending_ = {};
    applyUpdates(updates);
}

// Adds one change to the open batch, or opens and closes a batch around it. A change made outside
// a batch is thus applied at once, and the data source must already hold the new data by then.
void TableView::record(const std::function<void(Updates&)>& change, TableViewRowAnimation animation) {
    bool own = updateDepth_ == 0;
    if (own) beginUpdates();
    change(pending_);
    // One animation serves the whole batch, and the last one other than None wins. Moves pass
    // None, so they leave the choice of the other changes as it is.
    if (animation != TableViewRowAnimation::None) pending_.animation = animation;
    if (own) endUpdates();
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation) {
    record([&](Updates& u) { u.insertedRows.insert(u.insertedRows.end(), paths.begin(), paths.end()); }, animation);
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation) {
    record([&](Updates& u) { u.deletedRows.insert(u.deletedRows.end(), paths.begin(), paths.end()); }, animation);
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation) {
    record([&](Updates& u) { u.reloadedRows.insert(u.reloadedRows.end(), paths.begin(), paths.end()); }, animation);
}

void TableView::moveRowAtIndexPath(IndexPath from, IndexPath to) {
    record([&](Updates& u) { u.movedRows.push_back({from, to}); }, TableViewRowAnimation::None);
}

void TableView::insertSections(const std::set<std::size_t>& sections, TableViewRowAnimation animation) {
    record([&](Updates& u) { u.insertedSections.insert(sections.begin(), sections.end()); }, animation);
}

void TableView::deleteSections(const std::set<std::size_t>& sections, TableViewRowAnimation animation) {
    record([&](Updates& u) { u.deletedSections.insert(sections.begin(), sections.end()); }, animation);
}

void TableView::reloadSections(const std::set<std::size_t>& sections, TableViewRowAnimation animation) {
    record([&](Updates& u) { u.reloadedSections.insert(sections.begin(), sections.end()); }, animation);
}

// Checks a batch against the old geometry and the new counts. It returns a message for the first
// thing that does not add up, or nothing after filling survivors with old path to new path.
// Deleted and reloaded paths and the origin of a move use the numbering before the update,
// inserted paths and the target of a move the numbering after it.
std::optional<std::string> TableView::mapRows(const Updates& u, std::size_t newCount,
                                              std::map<IndexPath, IndexPath>& survivors) const {
    auto ds = dataSource();
    const std::size_t oldCount = sections_.size();
    auto n = [](std::size_t v) { return std::to_string(v); };
    for (auto s : u.deletedSections)
        if (s >= oldCount)
            return "attempt to delete section " + n(s) + ", but there are only " + n(oldCount) +
                   " sections before the update";
    for (auto s : u.insertedSections)
        if (s >= newCount)
            return "attempt to insert section " + n(s) + " but there are only " + n(newCount) +
                   " sections after the update";
    // Written as two sums instead of differences, since these counts are unsigned. Three sections
    // with one inserted and two deleted must leave two: 2 + 2 = 3 + 1.
    if (newCount + u.deletedSections.size() != oldCount + u.insertedSections.size())
        return "Invalid update: invalid number of sections. The number of sections contained in the table view "
               "after the update (" + n(newCount) + ") must be equal to the number of sections contained in the "
               "table view before the update (" + n(oldCount) + "), plus or minus the number of sections inserted "
               "or deleted (" + n(u.insertedSections.size()) + " inserted, " + n(u.deletedSections.size()) + " deleted).";
    for (auto p : u.deletedRows)
        if (p.section >= oldCount || p.row >= sections_[p.section].rows())
            return "attempt to delete row " + n(p.row) + " from section " + n(p.section) + " which only contains " +
                   n(p.section < oldCount ? sections_[p.section].rows() : 0) + " rows before the update";
    for (auto p : u.reloadedRows)
        if (p.section >= oldCount || p.row >= sections_[p.section].rows())
            return "attempt to reload row " + n(p.row) + " from section " + n(p.section) + " which only contains " +
                   n(p.section < oldCount ? sections_[p.section].rows() : 0) + " rows before the update";
    std::vector<std::size_t> oldSurvivors;
    for (std::size_t o = 0; o < oldCount; ++o)
        if (!u.deletedSections.count(o)) oldSurvivors.push_back(o);
    std::size_t next = 0;
    for (std::size_t s = 0; s < newCount; ++s) {
        if (u.insertedSections.count(s)) continue;
        // Sections that are neither inserted nor deleted keep their order, so the next old one
        // belongs to s. The checks above make both lists equally long, which keeps this index in
        // range.
        std::size_t o = oldSurvivors[next++];
        std::size_t before = sections_[o].rows();
        // The interface takes a table that is not const, hence the cast. The answer has to
        // describe the data after the update.
        std::size_t after = ds ? ds->tableViewNumberOfRowsInSection(const_cast<TableView&>(*this), s) : 0;
        for (auto p : u.insertedRows)
            if (p.section == s && p.row >= after)
                return "attempt to insert row " + n(p.row) + " into section " + n(s) + ", but there are only " +
                       n(after) + " rows in section " + n(s) + " after the update";
        std::size_t inserted = countIn(u.insertedRows, s), deleted = countIn(u.deletedRows, o);
        std::size_t movedIn = 0, movedOut = 0;
        for (auto [from, to] : u.movedRows) {
            // Moves within a section cancel out; only those that cross its border change the
            // count.
            if (to.section == s && from.section != o) ++movedIn;
            if (from.section == o && to.section != s) ++movedOut;
        }
        // A reloaded section may change its row count freely. None of its rows is entered as a
        // survivor, so their cells are made anew and their selection is dropped.
        if (u.reloadedSections.count(o)) continue;
        // From 5 rows, with 2 inserted and 1 deleted, 6 must remain: 6 + 1 = 5 + 2.
        if (after + deleted + movedOut != before + inserted + movedIn)
            return "Invalid update: invalid number of rows in section " + n(s) + ". The number of rows contained in "
                   "an existing section after the update (" + n(after) + ") must be equal to the number of rows "
                   "contained in that section before the update (" + n(before) + "), plus or minus the number of rows "
                   "inserted or deleted from that section (" + n(inserted) + " inserted, " + n(deleted) + " deleted) "
                   "and plus or minus the number of rows moved into or out of that section (" + n(movedIn) +
                   " moved in, " + n(movedOut) + " moved out).";
        // The surviving old rows in order, then the inserted and moved-in rows at their new places.
        std::vector<std::optional<IndexPath>> rows;
        for (std::size_t r = 0; r < before; ++r) {
            IndexPath old{o, r};
            bool movedAway = std::any_of(u.movedRows.begin(), u.movedRows.end(), [&](auto m) { return m.first == old; });
            if (contains(u.deletedRows, old) || movedAway) continue;
            // A reloaded row holds its place with an empty entry, so the rows after it get the
            // right numbers while its own old cell and selection are not carried over.
            rows.push_back(contains(u.reloadedRows, old) ? std::nullopt : std::optional(old));
        }
        std::vector<std::pair<std::size_t, std::optional<IndexPath>>> arrivals;
        for (auto p : u.insertedRows)
            if (p.section == s) arrivals.push_back({p.row, std::nullopt});
        for (auto [from, to] : u.movedRows)
            if (to.section == s) arrivals.push_back({to.row, from});
        // Places refer to the finished section, so they are filled from low to high. Inserting X
        // at 1 and Y at 2 into a, c gives a, X, Y, c; the other way round, Y would end up last.
        std::sort(arrivals.begin(), arrivals.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [row, identity] : arrivals)
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(std::min(row, rows.size())), identity);
        // Moved rows carry their old path as identity and so keep their cell; inserted and
        // reloaded rows have none and are left out.
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r]) survivors[*rows[r]] = {s, r};
    }
    return std::nullopt;
}

// Carries cells and selection over to the new paths and shows the change, animated or not.
// sections_ must still hold the old geometry when mapRows runs, so computeLayout comes after it.
void TableView::applyUpdates(const Updates& u) {
    auto self = sharedView();
    auto ds = dataSource();
    std::size_t newCount = ds ? ds->numberOfSectionsInTableView(*this) : 0;
    std::map<IndexPath, IndexPath> survivors;
    if (auto problem = mapRows(u, newCount, survivors)) {
        SOLVRA_ASSERT(false, "TableView: " + *problem);
        // If execution goes on after the assertion, a full reload brings the table back in step
        // with the data source.
        reloadData();
        return;
    }
    std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
    std::vector<std::shared_ptr<TableViewCell>> leaving;
    for (auto& [path, cell] : visible_) {
        auto it = survivors.find(path);
        if (it != survivors.end()) kept[it->second] = cell;
        else leaving.push_back(cell);
    }
    std::set<IndexPath> selected;
    // The selection follows its rows: if row 0 is deleted, a selected row 1 is selected as row 0.
    // Rows that are gone or reloaded drop out.
    for (auto path : selected_)
        if (auto it = survivors.find(path); it != survivors.end()) selected.insert(it->second);
    // The cells must stand under their new paths before layoutCells runs, which would otherwise
    // keep or drop them by their old ones.
    visible_ = std::move(kept);
    selected_ = std::move(selected);
    computeLayout();
    placeTableHeaderAndFooter();
    bool animate = u.animation != TableViewRowAnimation::None && Animator::areAnimationsEnabled();
    if (!animate) {
        // Pooled before the layout, so arriving rows can use these cells straight away. The
        // animated way below has to wait, as there the cells are still on screen while they leave.
        for (auto& cell : leaving) enqueue(cell);
        layoutCells();
        return;
    }
    // Surviving rows slide to their new places while the leaving ones fade (or slide) out and
    // the arriving ones fade in.
    std::set<IndexPath> before;
    // Notes the rows that already had a cell, so that those added by layoutCells can be told apart
    // and faded in.
    for (auto& [path, cell] : visible_) before.insert(path);
    std::weak_ptr<View> weak = self;
    // The changes block refers to local variables, so it has to run before this method returns.
    // The completion block may run later and therefore holds its own copies.
    Animator::animate(kUpdateDuration, [&] {
        layoutCells();
        for (auto& entry : visible_) {
            if (before.count(entry.first)) continue;
            auto cell = entry.second;
            // Set without animation as the starting point, so that the next line animates from 0
            // to 1.
            Animator::performWithoutAnimation([&cell] { cell->setAlpha(0); });
            cell->setAlpha(1);
        }
        for (auto& cell : leaving) {
            gfx::Rect f = cell->frame();
            if (u.animation == TableViewRowAnimation::Left) cell->setFrame(f.offsetBy(-f.width(), 0));
            else if (u.animation == TableViewRowAnimation::Right) cell->setFrame(f.offsetBy(f.width(), 0));
            else cell->setAlpha(0);
        }
    }, [weak, leaving](bool) {
        // The table may be gone when the animation ends; its cells are then just taken out of
        // their superview.
        auto table = std::static_pointer_cast<TableView>(weak.lock());
        for (auto& cell : leaving) {
            // Opacity is restored before the cell is pooled, or the next row to use it would be
            // invisible. A frame that was slid aside is set again by placeCell.
            cell->setAlpha(1);
            if (table) table->enqueue(cell);
            else cell->removeFromSuperview();
        }
    });
}

// Sets properties by name, through the same setters code would use. A name not known here goes on
// to ScrollView.
core::Result<void> TableView::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "style")
        return V::apply(V::integer(value), name, [&](auto s) {
            // The value 1 means grouped and every other integer plain. init() then applies the
            // colours and heights of that style.
            style_ = s == 1 ? TableViewStyle::Grouped : TableViewStyle::Plain;
            init();
        });
    if (name == "rowHeight") return V::apply(V::number(value), name, [&](auto h) { setRowHeight(h); });
    if (name == "sectionHeaderHeight")
        return V::apply(V::number(value), name, [&](auto h) { setSectionHeaderHeight(h); });
    if (name == "sectionFooterHeight")
        return V::apply(V::number(value), name, [&](auto h) { setSectionFooterHeight(h); });
    if (name == "separatorStyle")
        return V::apply(V::integer(value), name, [&](auto s) {
            // Limited to 0 to 2 before the cast, so a number outside that range becomes the
            // nearest end.
            setSeparatorStyle(static_cast<TableViewCellSeparatorStyle>(std::clamp<std::int64_t>(s, 0, 2)));
        });
    if (name == "separatorColor") return V::apply(V::color(value), name, [&](auto c) { setSeparatorColor(c); });
    if (name == "allowsSelection") return V::apply(V::boolean(value), name, [&](auto b) { setAllowsSelection(b); });
    if (name == "allowsSelectionDuringEditing")
        return V::apply(V::boolean(value), name, [&](auto b) { setAllowsSelectionDuringEditing(b); });
    if (name == "allowsMultipleSelection")
        return V::apply(V::boolean(value), name, [&](auto b) { setAllowsMultipleSelection(b); });
    return ScrollView::setProperty(name, value);
}

}  // namespace ui
