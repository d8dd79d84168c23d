/*
 * Declares a table screen for choosing one object from a list fixed at construction. The owner
 * supplies the objects, may set a function that turns each into its row text, and sets a delegate
 * to hear of taps. Closing the screen is left to that delegate or the owner.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RMPickerViewDelegate.h"
#include "core/Object.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// A one-section list of objects that tells its delegate which one was tapped; it does not close.
class RMPickerViewController : public ui::ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
public:
    // The text shown for an object.
    using TitleSelector = std::function<std::string(const core::Object&)>;

    // Takes the list by value and shares ownership of its objects. Null entries are allowed and
    // show as empty rows.
    explicit RMPickerViewController(std::vector<std::shared_ptr<core::Object>> objects);

    std::string className() const override { return "RMPickerViewController"; }

    const std::vector<std::shared_ptr<core::Object>>& pickableObjects() const { return pickableObjects_; }
    // Without one, each row shows its object's description.
    const TitleSelector& titleSelector() const { return titleSelector_; }
    // Only stores the function; rows already on screen keep their text until the table asks for
    // their cells again.
    void setTitleSelector(TitleSelector selector) { titleSelector_ = std::move(selector); }
    // Kept only.
    const TitleSelector& sectionSelector() const { return sectionSelector_; }
    void setSectionSelector(TitleSelector selector) { sectionSelector_ = std::move(selector); }
    // Null when no delegate was set or when it has since been destroyed.
    std::shared_ptr<RMPickerViewDelegate> delegate() const { return delegate_.lock(); }
    // Held weakly, so the caller has to keep the delegate alive for taps to reach it.
    void setDelegate(std::weak_ptr<RMPickerViewDelegate> delegate) { delegate_ = std::move(delegate); }

    std::shared_ptr<ui::TableView> tableView();

    void loadView() override;
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;

private:
    // Row n of the table is entry n here.
    std::vector<std::shared_ptr<core::Object>> pickableObjects_;
    TitleSelector titleSelector_;
    TitleSelector sectionSelector_;
    std::weak_ptr<RMPickerViewDelegate> delegate_;
};
