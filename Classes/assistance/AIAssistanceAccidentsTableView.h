#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

// The wizard's list of the ten accident codes, its own data source and delegate; one row is
// checked at a time, the first until the user taps another.
class AIAssistanceAccidentsTableView : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 42;
    // The codes in row order.
    static const std::vector<std::string>& accidentCodes();

    AIAssistanceAccidentsTableView();
    explicit AIAssistanceAccidentsTableView(const gfx::Rect& frame);

    std::string className() const override { return "AIAssistanceAccidentsTableView"; }
    void awakeFromInterface() override;
    // What awakeFromInterface does, for a table made in code.
    void becomeOwnDelegate();

    const std::vector<std::string>& accidentTypes() const { return accidentTypes_; }
    std::size_t checkedCellIndex() const { return checkedCellIndex_; }
    std::string selectedAccidentCode() const;
    bool checkedCellIndexIsCellIndexPath(ui::IndexPath indexPath) const { return indexPath.row == checkedCellIndex_; }
    void setCheckedCellIndexToIndexPath(ui::IndexPath indexPath) { checkedCellIndex_ = indexPath.row; }

    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) override { return accidentTypes_.size(); }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    bool tableViewCanEditRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return false; }
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

private:
    std::vector<std::string> accidentTypes_ = accidentCodes();
    std::size_t checkedCellIndex_ = 0;
};
