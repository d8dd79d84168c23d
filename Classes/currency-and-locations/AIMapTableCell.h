/*
 * Declares the list row and the steps for using it: get a cell, call setOffice, then
 * setupContentOfCell. The office is shared with the list, and its distance is read at the moment
 * of setup, so it has to be computed before.
 */
#pragma once

#include <memory>
#include <string>

#include "shell/AILabel.h"
#include "ui/TableViewCell.h"

class ServiceLocation;

// A row of the locator's list: the place's kind, its name and its distance.
class AIMapTableCell : public ui::TableViewCell {
public:
    // Doubles as the reuse key in the table and the name of the interface file to load.
    static constexpr const char* kIdentifier = "AIMapTableCell";

    std::string className() const override { return "AIMapTableCell"; }
    void awakeFromInterface() override;

    // The first object of the interface file "AIMapTableCell".
    static std::shared_ptr<AIMapTableCell> loadFromInterface();

    // The label pointers are null in a cell made in code, because awakeFromInterface is what looks
    // them up.
    const std::shared_ptr<AILabel>& contentTypeLabel() const { return contentTypeLabel_; }
    const std::shared_ptr<AILabel>& contentNameLabel() const { return contentNameLabel_; }
    const std::shared_ptr<AILabel>& distanceLabel() const { return distanceLabel_; }
    const std::shared_ptr<ServiceLocation>& office() const { return office_; }
    // Only stores the pointer; the row keeps its old texts until setupContentOfCell runs.
    void setOffice(std::shared_ptr<ServiceLocation> office) { office_ = std::move(office); }

    // Ends by calling setContentTypeForOffice, so one call fills the whole row.
    void setupContentOfCell();
    void setContentTypeForOffice();

    // "12.3 km".
    static std::string distanceText(double kilometres);

private:
    std::shared_ptr<AILabel> contentTypeLabel_;
    std::shared_ptr<AILabel> contentNameLabel_;
    std::shared_ptr<AILabel> distanceLabel_;
    std::shared_ptr<ServiceLocation> office_;
};
