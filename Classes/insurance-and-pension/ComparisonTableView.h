#pragma once

#include <memory>
#include <string>
#include <vector>

#include "insurance-and-pension/InsuranceComparisonItem.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

// A table of named sections of comparison lines, its own data source and delegate. A section
// with an empty name has no header.
class ComparisonTableView : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double kHeaderHeight = 25;
    static constexpr double kRowHeight = 30;

    std::string className() const override { return "ComparisonTableView"; }
    void awakeFromInterface() override;
    // What waking from the interface file does, for a table made in code.
    void commonInit();

    const std::vector<std::string>& sectionNames() const { return sectionNames_; }
    const std::vector<std::vector<InsuranceComparisonItem>>& comparisonSections() const { return comparisonSections_; }

    void addSection(const std::string& name);
    // Ignored for a section that does not exist.
    void addComparisonItem(const InsuranceComparisonItem& item, int section);

    std::size_t numberOfSectionsInTableView(ui::TableView&) override { return sectionNames_.size(); }
    std::size_t tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) override;
    std::string tableViewTitleForHeaderInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    bool tableViewCanEditRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return false; }
    std::optional<double> tableViewHeightForHeaderInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& table, std::size_t section) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }

private:
    bool hasHeader(std::size_t section) const { return section < sectionNames_.size() && !sectionNames_[section].empty(); }

    std::vector<std::string> sectionNames_;
    std::vector<std::vector<InsuranceComparisonItem>> comparisonSections_;
};
