/*
 * Turns the scrolling of two tables into a pair of currency positions. Both tables read the same
 * rows and use this view as data source and delegate, so each scroll callback first finds out
 * which wheel it is about. While a wheel moves, the row under its centre line is stored and a
 * change is reported; when it comes to rest, it is scrolled on to the nearest currency row. The
 * wheels exist only after awakeFromInterface has run.
 */
#include "currency-and-locations/AIPickerTableView.h"

#include <algorithm>
#include <cmath>

#include "currency-and-locations/AICurrencyPickerCell.h"
#include "currency-and-locations/CurrencyFlags.h"
#include "ui/ImageView.h"
#include "ui/NamedImages.h"

void AIPickerTableView::awakeFromInterface() {
    ui::View::awakeFromInterface();
    createTableViews();
    // Row 0 is the top spacer, so row 1 is the first currency, which is also the row on the centre
    // line of a wheel at offset 0.
    index1_ = ui::IndexPath{0, 1};
    index2_ = ui::IndexPath{0, 1};
}

// A wheel 220 high gives 110 - 22 = 88: at offset 0, row 1 then covers 88 to 132 and its middle
// lies on the centre line at 110.
double AIPickerTableView::spacerHeight(double wheelHeight) { return wheelHeight / 2 - kRowHeight / 2; }

// Call this once per view, because each call adds another background and pair of wheels without
// removing earlier ones.
void AIPickerTableView::createTableViews() {
    const double width = bounds().width();
    const double height = bounds().height();
    const double half = std::trunc(width * 0.5);
    const double h = std::trunc(height);
    tableView1_ = std::make_shared<ui::TableView>(gfx::Rect(2, 0, half - 4, h));
    tableView2_ = std::make_shared<ui::TableView>(gfx::Rect(half + 2, 0, half - 4, h));
    auto self = std::dynamic_pointer_cast<AIPickerTableView>(sharedView());
    for (const auto& wheel : {tableView1_, tableView2_}) {
        wheel->setBackgroundColor(gfx::Color::clear());
        wheel->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
        wheel->setShowsVerticalScrollIndicator(false);
        wheel->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        wheel->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
        wheel->setDecelerationRate(kDecelerationRate);
    }
    // Added before the wheels so that it lies beneath them; their clear background lets it show
    // through.
    auto background = std::make_shared<ui::ImageView>(ui::NamedImages::image("TuvPickerViewBkg.png"));
    background->setFrame({0, 0, width, height});
    addSubview(background);
    auto line = ui::NamedImages::image("TuvGrayCellSeparatorLine.png");
    const gfx::Size lineSize = line ? line->size() : gfx::Size{0, 0};
    // The separator is a child of the wheel and so moves with its rows. Its y equals the top
    // spacer's height, 88 in a wheel 220 high, which is the upper edge of the first currency's
    // row.
    const double lineY = std::trunc(tableView1_->bounds().height() * 0.5 - kRowHeight / 2);
    for (const auto& wheel : {tableView1_, tableView2_}) {
        auto separator = std::make_shared<ui::ImageView>(line);
        separator->setFrame({0, lineY, lineSize.width, lineSize.height});
        wheel->addSubview(separator);
    }
    addSubview(tableView1_);
    addSubview(tableView2_);
}

std::optional<ui::IndexPath> AIPickerTableView::clampedToCurrencies(std::optional<ui::IndexPath> index) const {
    // With five currencies there are seven rows, so row 0 becomes 1 and row 6 becomes 5. The size
    // test also keeps std::clamp valid, as its upper bound must not fall below 1.
    if (!index || tableContent_.size() < 3) return std::nullopt;
    return ui::IndexPath{0, std::clamp<std::size_t>(index->row, 1, tableContent_.size() - 2)};
}

void AIPickerTableView::setTableContent(const std::vector<std::shared_ptr<APCurrency>>& currencies) {
    tableContent_.clear();
    tableContent_.push_back(nullptr);
    tableContent_.insert(tableContent_.end(), currencies.begin(), currencies.end());
    tableContent_.push_back(nullptr);
    if (tableView1_) tableView1_->reloadData();
    if (tableView2_) tableView2_->reloadData();
    // A shorter list may no longer hold the stored row.
    if (auto row = clampedToCurrencies(index1_); row && tableView1_)
        tableView1_->scrollToRowAtIndexPath(*row, ui::TableViewScrollPosition::Middle, true);
}

std::shared_ptr<ui::TableViewCell> AIPickerTableView::tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<AICurrencyPickerCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = AICurrencyPickerCell::loadFromInterface();
        if (!cell) return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->setReuseIdentifier(kCellIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    }
    // The branches differ in type, so this makes a temporary shared_ptr that the reference keeps
    // alive. Spacers get null and still set every property below, or a reused cell would keep its
    // old name and flag.
    const auto& currency = indexPath.row < tableContent_.size() ? tableContent_[indexPath.row] : nullptr;
    cell->setShowSeparatorLine(currency != nullptr);
    cell->setNameString(currency ? currency->localizedCountryName() : std::string());
    cell->setFlagImage(currency ? CurrencyFlags::largeFlag(currency->iso()) : nullptr);
    return cell;
}

std::optional<double> AIPickerTableView::tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    const bool spacer = indexPath.row == 0 || indexPath.row + 1 == tableContent_.size();
    return spacer ? spacerHeight(table.bounds().height()) : kRowHeight;
}

ui::TableView* AIPickerTableView::wheelOf(ui::ScrollView& scrollView) const {
    if (&scrollView == tableView1_.get()) return tableView1_.get();
    if (&scrollView == tableView2_.get()) return tableView2_.get();
    return nullptr;
}

std::optional<ui::IndexPath> AIPickerTableView::centreRow(const ui::TableView& wheel) const {
    // Adding the offset turns the centre line into content coordinates: at offset 44 in a wheel
    // 220 high, y is 154, inside row 2 (132 to 176).
    return wheel.indexPathForRowAtPoint({10, wheel.contentOffset().y + wheel.bounds().height() * 0.5});
}

int AIPickerTableView::positionOf(const std::optional<ui::IndexPath>& index) {
    // Row 1 gives 0; the top spacer and no row both give -1. The bottom spacer gives the number of
    // currencies, one past the last valid position.
    return index ? static_cast<int>(index->row) - 1 : -1;
}

void AIPickerTableView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    ui::TableView* wheel = wheelOf(scrollView);
    if (!wheel) return;
    const bool left = wheel == tableView1_.get();
    std::optional<ui::IndexPath>& stored = left ? index1_ : index2_;
    const auto found = centreRow(*wheel);
    const bool changed = found != stored;
    // Stored before the delegate is told, so a delegate that reads the indexes or scrolls a wheel
    // from its callback meets the new state.
    stored = found;
    if (!changed) return;
    if (auto target = delegate()) target->didChangeSelectedValueIndex1(positionOf(index1_), positionOf(index2_));
}

void AIPickerTableView::centerOnScrollView(ui::TableView& wheel) {
    if (auto row = clampedToCurrencies(centreRow(wheel)))
        wheel.scrollToRowAtIndexPath(*row, ui::TableViewScrollPosition::Middle, true);
}

void AIPickerTableView::scrollWheelToOffset(ui::TableView& wheel, double y) {
    const double top = wheel.minimumOffset().y;
    // Content shorter than the wheel could put the maximum below the minimum, and std::clamp needs
    // ordered bounds.
    const double bottom = std::max(top, wheel.maximumOffset().y);
    wheel.setContentOffset({wheel.contentOffset().x, std::clamp(y, top, bottom)}, false);
}

void AIPickerTableView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool decelerate) {
    // The wheel is still coasting; scrollViewDidEndDecelerating centres it once it stops.
    if (decelerate) return;
    if (auto* wheel = wheelOf(scrollView)) centerOnScrollView(*wheel);
}

void AIPickerTableView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    if (auto* wheel = wheelOf(scrollView)) centerOnScrollView(*wheel);
}
