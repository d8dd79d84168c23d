/*
 * Supplies the groundwork for screens built around a table: the screen is itself the table's data
 * source and delegate, and inherits the bar buttons and loading steps of the base screen. A
 * subclass overrides the section count, row count and cell methods, which the table then calls
 * back. The table is held here and reached through the accessor.
 */
#pragma once

#include <memory>

#include "shell/AIBaseViewController.h"
#include "ui/ImageView.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

// A base screen with a table: empty answers for subclasses to override and 44-point rows.
class AIBaseTableViewController : public AIBaseViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 44.0;

    AIBaseTableViewController() = default;
    explicit AIBaseTableViewController(std::string interfaceName) : AIBaseViewController(std::move(interfaceName)) {}

    std::string className() const override { return "AIBaseTableViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<ui::TableView>& baseTableView() const { return baseTableView_; }
    const std::shared_ptr<ui::ImageView>& baseBackgroundImageView() const { return baseBackgroundImageView_; }

    // With zero sections there is nothing for the table to ask about, so overriding the row count
    // alone shows nothing.
    std::size_t numberOfSectionsInTableView(ui::TableView&) override { return 0; }
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) override { return 0; }
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    // Null fits only while there are no rows; a subclass that reports rows must also return cells.
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView&, ui::IndexPath) override {
        return nullptr;
    }

    // The table answers to this screen unless the interface file gave it others.
    void viewDidLoad() override;
    // Deselects the selected row, animated.
    void viewWillAppear(bool animated) override;

protected:
    // Replaces the held pointer only; it does not connect the new table's data source or delegate.
    void setBaseTableView(std::shared_ptr<ui::TableView> table) { baseTableView_ = std::move(table); }

private:
    std::shared_ptr<ui::TableView> baseTableView_;
    std::shared_ptr<ui::ImageView> baseBackgroundImageView_;
};
