/*
 * Keeps the locator's places in a vector and serves them to a table as its data source and
 * delegate. A known user position gives each place a distance and sorts the vector by it, after
 * which the table is reloaded. A row number is simply an index into the vector in its present
 * order, and a tapped row is passed on as the ServiceLocation found there.
 */
#include "AIMapTableView.h"

#include <algorithm>

#include "AIMapTableCell.h"
#include "ServiceLocation.h"
#include "VuzoRed/APLocation.h"
#include "shell/IdentifiedSubview.h"
#include "ui/ImageView.h"
#include "ui/InterfaceLoader.h"
#include "ui/NamedImages.h"

void AIMapTableView::awakeFromInterface() {
    ui::View::awakeFromInterface();
    mapListTableView_ = IdentifiedSubview::find<ui::TableView>(sharedView(), "mapListTableView");
    // Without the table the view still stores and sorts its content, as reload checks for the null
    // pointer.
    if (!mapListTableView_) return;
    auto self = std::dynamic_pointer_cast<AIMapTableView>(sharedView());
    mapListTableView_->setDataSource(self);
    mapListTableView_->setTableDelegate(self);
    auto footer = std::make_shared<ui::ImageView>(ui::NamedImages::image("TuvTableBottomShadow.png"));
    mapListTableView_->setTableFooterView(footer);
    mapListTableView_->setSeparatorColor(gfx::Color(0.863, 0.863, 0.863, 1));
    // The negative bottom inset takes the footer's height out of the scrolling range, so the
    // shadow hangs below the last row without adding to it: a footer 10 high gives -10.
    mapListTableView_->setContentInset({0, 0, -footer->frame().height(), 0});
}

std::shared_ptr<AIMapTableView> AIMapTableView::loadFromInterface() {
    auto loaded = ui::InterfaceLoader::load(kInterfaceName);
    return loaded ? loaded->first<AIMapTableView>() : nullptr;
}

void AIMapTableView::setListContent(Locations content) {
    listContent_ = std::move(content);
    sortAnnotations();
    // Needed although sortAnnotations reloads too: with no known position that method returns
    // early, and the new content would not show.
    reload();
}

void AIMapTableView::setUserLocationPosition(geo::Coordinate position) {
    userLocationPosition_ = position;
    sortAnnotations();
}

bool AIMapTableView::isKnownPosition(geo::Coordinate position) {
    return position.latitude != 0 && position.longitude != 0 && position != geo::kInvalidCoordinate;
}

void AIMapTableView::sortAnnotations() {
    if (!isKnownPosition(userLocationPosition_)) return;
    const APLocation::Coordinate user{userLocationPosition_.latitude, userLocationPosition_.longitude};
    for (const auto& location : listContent_) {
        auto position = location->coordinate();
        // The distance is written into the shared ServiceLocation, so other holders of the same
        // object, such as the cells, see it as well.
        location->setDistance(APLocation::distanceFromCoordinate({position.latitude, position.longitude}, user));
    }
    // Compares the distances stored by the loop above, so it must come after it. Being stable, it
    // keeps places at equal distance in their earlier order.
    std::stable_sort(listContent_.begin(), listContent_.end(),
                     [](const auto& a, const auto& b) { return a->distance() < b->distance(); });
    reload();
}

void AIMapTableView::sortAnnotationsAlphabetically() {
    // Compares character values, not by a language's rules, so "Z" comes before "a"; places
    // without a name come first.
    std::stable_sort(listContent_.begin(), listContent_.end(),
                     [](const auto& a, const auto& b) { return a->name().value_or("") < b->name().value_or(""); });
}

void AIMapTableView::reload() {
    if (mapListTableView_) mapListTableView_->reloadData();
}

std::size_t AIMapTableView::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) { return listContent_.size(); }

std::shared_ptr<ui::TableViewCell> AIMapTableView::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                  ui::IndexPath indexPath) {
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // class.
    auto cell = std::dynamic_pointer_cast<AIMapTableCell>(table.dequeueReusableCellWithIdentifier(AIMapTableCell::kIdentifier));
    if (!cell) {
        cell = AIMapTableCell::loadFromInterface();
        // A cell without labels still gives the table a row to show if the interface file can't be
        // loaded.
        if (!cell) cell = std::make_shared<AIMapTableCell>();
        cell->setSelectedBackgroundView(std::make_shared<ui::ImageView>(ui::NamedImages::image("list_onpresslong.png")));
    }
    // A reused cell still holds its former place, so the office is replaced before the texts are
    // filled.
    if (indexPath.row < listContent_.size()) cell->setOffice(listContent_[indexPath.row]);
    cell->setupContentOfCell();
    return cell;
}

void AIMapTableView::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                               ui::IndexPath indexPath) {
    // Rows count from 0, so 0 and 2 get the lighter grey, 1 and 3 the darker one.
    const double grey = indexPath.row % 2 == 1 ? 0.961 : 0.996;
    cell.setBackgroundColor(gfx::Color(grey, grey, grey, 1));
}

void AIMapTableView::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    // Guards the index below in case the content has shrunk since the row was drawn.
    if (indexPath.row >= listContent_.size()) return;
    if (auto delegate = mapTableViewDelegate_.lock()) delegate->didSelectAnnotationFromList(listContent_[indexPath.row]);
}
