#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AIMapTableViewDelegate.h"
#include "geo/Coordinate.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/View.h"

class ServiceLocation;

// The locator's list: one row per place, nearest first once the user's position is known.
class AIMapTableView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using Locations = std::vector<std::shared_ptr<ServiceLocation>>;

    static constexpr const char* kInterfaceName = "AIMapListView";
    static constexpr double kRowHeight = 60;

    std::string className() const override { return "AIMapTableView"; }
    void awakeFromInterface() override;

    // The first object of the interface file "AIMapListView".
    static std::shared_ptr<AIMapTableView> loadFromInterface();

    const std::shared_ptr<ui::TableView>& mapListTableView() const { return mapListTableView_; }
    std::weak_ptr<AIMapTableViewDelegate> mapTableViewDelegate() const { return mapTableViewDelegate_; }
    void setMapTableViewDelegate(std::weak_ptr<AIMapTableViewDelegate> delegate) {
        mapTableViewDelegate_ = std::move(delegate);
    }

    const Locations& listContent() const { return listContent_; }
    void setListContent(Locations content);
    geo::Coordinate userLocationPosition() const { return userLocationPosition_; }
    void setUserLocationPosition(geo::Coordinate position);

    // (0, 0), a zero latitude or longitude, and the map's not-yet-known (-180, -180) are no position.
    static bool isKnownPosition(geo::Coordinate position);
    // With a known position: every place's distance from it, nearest first; else as it is.
    void sortAnnotations();
    void sortAnnotationsAlphabetically();

    std::size_t tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView& table, ui::TableViewCell& cell,
                                                   ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

private:
    void reload();

    std::shared_ptr<ui::TableView> mapListTableView_;
    std::weak_ptr<AIMapTableViewDelegate> mapTableViewDelegate_;
    Locations listContent_;
    geo::Coordinate userLocationPosition_;
};
