#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "currency-and-locations/APCurrency.h"
#include "currency-and-locations/AIPickerTableViewDelegate.h"
#include "ui/IndexPath.h"
#include "ui/TableView.h"
#include "ui/View.h"

// The converter's two currency wheels: side-by-side tables that scroll on their own and snap a
// currency row onto the centre line. The rows are a spacer, the currencies and a spacer; the
// spacers are half the wheel less half a row high, so that a content offset of 44 × i puts the
// currency at position i on the centre line. Every change of a centre row is told to the delegate.
class AIPickerTableView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 44;
    static constexpr double kDecelerationRate = 0.99;
    static constexpr const char* kCellIdentifier = "AICurrencyPickerCell";

    AIPickerTableView() = default;
    explicit AIPickerTableView(const gfx::Rect& frame) : ui::View(frame) {}

    std::string className() const override { return "AIPickerTableView"; }
    // Builds the wheels and puts both centre rows on the first currency.
    void awakeFromInterface() override;
    void createTableViews();

    // Installs the currencies as the rows of both wheels and scrolls the left wheel to its row.
    void setTableContent(const std::vector<std::shared_ptr<APCurrency>>& currencies);
    // The rows: nullptr for the two spacers.
    const std::vector<std::shared_ptr<APCurrency>>& tableContent() const { return tableContent_; }
    const std::optional<ui::IndexPath>& index1() const { return index1_; }
    void setIndex1(std::optional<ui::IndexPath> index) { index1_ = index; }
    const std::optional<ui::IndexPath>& index2() const { return index2_; }
    void setIndex2(std::optional<ui::IndexPath> index) { index2_ = index; }
    std::shared_ptr<AIPickerTableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AIPickerTableViewDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<ui::TableView>& tableView1() const { return tableView1_; }
    const std::shared_ptr<ui::TableView>& tableView2() const { return tableView2_; }

    // The spacer rows' height in a wheel of the given height.
    static double spacerHeight(double wheelHeight);
    // Scrolls a wheel so that its content offset is `y`, kept inside the content.
    void scrollWheelToOffset(ui::TableView& wheel, double y);
    // Scrolls the wheel so that the row on its centre line sits exactly on it, animated.
    void centerOnScrollView(ui::TableView& wheel);

    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) override { return tableContent_.size(); }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

private:
    std::optional<ui::IndexPath> centreRow(const ui::TableView& wheel) const;
    ui::TableView* wheelOf(ui::ScrollView& scrollView) const;
    // The row kept within the rows that hold a currency; none without a row or currencies.
    std::optional<ui::IndexPath> clampedToCurrencies(std::optional<ui::IndexPath> index) const;
    static int positionOf(const std::optional<ui::IndexPath>& index);

    std::shared_ptr<ui::TableView> tableView1_;
    std::shared_ptr<ui::TableView> tableView2_;
    std::vector<std::shared_ptr<APCurrency>> tableContent_;
    std::optional<ui::IndexPath> index1_;
    std::optional<ui::IndexPath> index2_;
    std::weak_ptr<AIPickerTableViewDelegate> delegate_;
};
