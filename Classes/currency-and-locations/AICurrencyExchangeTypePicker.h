#pragma once

#include <memory>
#include <string>

#include "currency-and-locations/AICurrencyExchangeTypePickerDelegate.h"
#include "shell/AIBaseViewController.h"
#include "ui/Label.h"
#include "ui/TableView.h"

// Lets the user choose which of the bank's four rates every conversion uses. Presented as the
// root of a base navigation controller; the choice is stored at once, and the delegate hears
// when the picker has closed.
class AICurrencyExchangeTypePicker : public AIBaseViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "cellId";

    AICurrencyExchangeTypePicker() : AIBaseViewController("AICurrencyExchangeTypePicker") {}

    std::string className() const override { return "AICurrencyExchangeTypePicker"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<AICurrencyExchangeTypePickerDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<AICurrencyExchangeTypePickerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<ui::Label>& headerLabel() const { return headerLabel_; }
    const std::shared_ptr<ui::Label>& footerLabel() const { return footerLabel_; }
    const std::shared_ptr<ui::Label>& disclaimerLabel() const { return disclaimerLabel_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    // Dismisses the picker, then tells the delegate.
    void closeView();
    void didPressCloseButton(ui::InterfaceObject& sender) override;

    void viewDidLoad() override;
    void viewDidUnload() override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

private:
    std::shared_ptr<AICurrencyExchangeTypePickerDelegate> delegate_;
    std::shared_ptr<ui::Label> headerLabel_;
    std::shared_ptr<ui::Label> footerLabel_;
    std::shared_ptr<ui::Label> disclaimerLabel_;
    std::shared_ptr<ui::TableView> tableView_;
};
