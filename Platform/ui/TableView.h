#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/IndexPath.h"
#include "ui/ScrollView.h"
#include "ui/TableViewCell.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

namespace ui {

enum class TableViewStyle { Plain = 0, Grouped = 1 };
enum class TableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class TableViewRowAnimation { Fade = 0, Right, Left, Top, Bottom, None, Middle, Automatic };

// A vertical list of sections of rows, asked of its data source and shown through reusable
// cells: only the rows in view have cells, laid out on every scroll.
//
// Row and section changes (insert, delete, reload, move) between beginUpdates and endUpdates
// form one batch; each outside a batch is a batch of its own. At the end of a batch the new
// counts of the data source must equal the old ones plus the inserted and minus the deleted
// rows and sections; a batch that does not add up fails an assertion that names the section
// and the counts, and the table then reloads everything.
class TableView : public ScrollView {
public:
    TableView();
    explicit TableView(const gfx::Rect& frame, TableViewStyle style = TableViewStyle::Plain);

    std::string className() const override { return "TableView"; }

    TableViewStyle style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }
    // Also the scroll view's delegate.
    void setTableDelegate(const std::shared_ptr<TableViewDelegate>& delegate);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    const gfx::Color& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const gfx::Color& color);
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    const gfx::Color& sectionIndexBackgroundColor() const { return indexBackground_; }
    void setSectionIndexBackgroundColor(const gfx::Color& color) { indexBackground_ = color; }
    // The section index titles of the data source, drawn along the right edge.
    const std::vector<std::string>& sectionIndexTitles() const { return indexTitles_; }
    // What a tap on an index title does: scrolls to the section the data source names.
    void selectSectionIndexTitle(std::size_t index);

    // Reuse.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    void reloadData();

    // Geometry.
    std::size_t numberOfSections() const { return sections_.size(); }
    std::size_t numberOfRowsInSection(std::size_t section) const;
    gfx::Rect rectForSection(std::size_t section) const;
    gfx::Rect rectForRowAtIndexPath(IndexPath indexPath) const;
    gfx::Rect rectForHeaderInSection(std::size_t section) const;
    gfx::Rect rectForFooterInSection(std::size_t section) const;
    std::optional<IndexPath> indexPathForRowAtPoint(gfx::Point point) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::vector<IndexPath> indexPathsForRowsInRect(const gfx::Rect& rect) const;
    std::vector<IndexPath> indexPathsForVisibleRows();
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    // The cell shown for a row; none when the row is out of view.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath);
    void scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position, bool animated);

    // Selection.
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool on) { allowsSelection_ = on; }
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool on) { allowsSelectionDuringEditing_ = on; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool on) { allowsMultipleSelection_ = on; }
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    // In code: the delegate is not told.
    void selectRowAtIndexPath(std::optional<IndexPath> indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(IndexPath indexPath, bool animated);

    // Editing.
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);

    // Batches.
    void beginUpdates();
    void endUpdates();
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void moveRowAtIndexPath(IndexPath from, IndexPath to);
    void insertSections(const std::set<std::size_t>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::set<std::size_t>& sections, TableViewRowAnimation animation);
    void reloadSections(const std::set<std::size_t>& sections, TableViewRowAnimation animation);

    // From the cells, when the user acts on them.
    bool canSelectCell(const TableViewCell& cell) const;
    void cellTapped(TableViewCell& cell);
    void cellCommittedEditing(TableViewCell& cell);
    void cellAccessoryTapped(TableViewCell& cell);
    // A row's reorder control was let go at a point (in the table's coordinates).
    void cellReorderEnded(TableViewCell& cell, gfx::Point point);
    // What a user's tap on a row does: will select, select, did select.
    void selectRowByUser(IndexPath indexPath);

    void layoutSubviews() override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

protected:
    void didChangeOffset() override;
    // A horizontal swipe to the left over an editable row offers its delete button.
    void didEndDrag(gfx::Point start, gfx::Point translation) override;

private:
    struct Section {
        double top = 0;
        double headerHeight = 0;
        std::vector<double> rowTops;  // one more than rows: the end of the last row
        double footerHeight = 0;
        std::string headerTitle;
        std::string footerTitle;
        std::size_t rows() const { return rowTops.empty() ? 0 : rowTops.size() - 1; }
        double rowsTop() const { return top + headerHeight; }
        double bottom() const { return rowsTop() + (rowTops.empty() ? 0 : rowTops.back()) + footerHeight; }
    };
    struct Updates {
        std::set<std::size_t> insertedSections, deletedSections, reloadedSections;
        std::vector<IndexPath> insertedRows, deletedRows, reloadedRows;
        std::vector<std::pair<IndexPath, IndexPath>> movedRows;
        TableViewRowAnimation animation = TableViewRowAnimation::None;
    };

    void init();
    void computeLayout();
    double headerHeightFor(std::size_t section, const std::string& title);
    double footerHeightFor(std::size_t section, const std::string& title);
    void layoutCells();
    void placeCell(IndexPath path, const std::shared_ptr<TableViewCell>& cell);
    std::shared_ptr<TableViewCell> makeCell(IndexPath path);
    void enqueue(const std::shared_ptr<TableViewCell>& cell);
    void layoutSectionViews(const gfx::Rect& visible);
    std::shared_ptr<View> sectionView(std::size_t section, bool header);
    void placeTableHeaderAndFooter();
    void removeAllCells();
    void applyUpdates(const Updates& updates);
    // New index paths of the rows that survive the batch, or the reason it does not add up.
    std::optional<std::string> mapRows(const Updates& updates, std::size_t newSectionCount,
                                       std::map<IndexPath, IndexPath>& survivors) const;
    void record(const std::function<void(Updates&)>& change, TableViewRowAnimation animation);
    void selectRow(IndexPath path, bool select);

    TableViewStyle style_ = TableViewStyle::Plain;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = 44;
    double sectionHeaderHeight_ = 22;
    double sectionFooterHeight_ = 22;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    gfx::Color separatorColor_;
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;
    std::shared_ptr<View> backgroundView_;
    gfx::Color indexBackground_ = gfx::Color::clear();
    std::vector<std::string> indexTitles_;
    std::vector<Section> sections_;
    bool loaded_ = false;
    double laidOutWidth_ = -1;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusable_;
    std::map<std::size_t, std::shared_ptr<View>> headerViews_;
    std::map<std::size_t, std::shared_ptr<View>> footerViews_;
    std::set<IndexPath> selected_;
    bool allowsSelection_ = true;
    bool allowsSelectionDuringEditing_ = false;
    bool allowsMultipleSelection_ = false;
    bool editing_ = false;
    int updateDepth_ = 0;
    Updates pending_;
    bool inLayout_ = false;
};

}  // namespace ui
