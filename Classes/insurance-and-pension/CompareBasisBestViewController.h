/*
 * Declares a screen whose views come from binding and whose table is filled from the two row
 * counts below. The set-up steps are public, but viewDidLoad() is what runs them in their proper
 * order.
 */
#pragma once

#include <memory>
#include <string>

#include "insurance-and-pension/ComparisonTableView.h"
#include "shell/AIBaseViewController.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"

// The full Basis/Best comparison: eighteen lines, four more under the excess header, the
// footnotes and the order button, in one scrolling page.
class CompareBasisBestViewController : public AIBaseViewController {
public:
    static constexpr const char* kInterfaceName = "CompareBasisBestViewController";
    // Both counts are loop limits in populateComparisonTable(): rows 0 to 17 in section 0 and 0 to
    // 3 in section 1. Raising one requires a matching text in
    // InsuranceComparisonItem::localizedItemForRow().
    static constexpr int kFirstSectionRows = 18;
    static constexpr int kExcessSectionRows = 4;

    CompareBasisBestViewController() : AIBaseViewController(kInterfaceName) {}

    std::string className() const override { return "CompareBasisBestViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // Null before binding and after viewDidUnload(), so callers have to check.
    const std::shared_ptr<ui::ScrollView>& contentScrollView() const { return contentScrollView_; }
    const std::shared_ptr<ui::View>& scrollViewContent() const { return scrollViewContent_; }
    const std::shared_ptr<ComparisonTableView>& comparisonTable() const { return comparisonTable_; }
    const std::shared_ptr<ui::Label>& headerLabel() const { return headerLabel_; }
    const std::shared_ptr<ui::Button>& orderInsuranceButton() const { return orderInsuranceButton_; }

    void viewDidLoad() override;
    void viewDidUnload() override;

    void setupScrollView();
    // Adds the sections and their rows on each call without clearing the table first, so it is
    // meant to run once per loaded table.
    void populateComparisonTable();
    // Adds the item without reloading the table; a caller outside populateComparisonTable() has to
    // reload it. The section must already exist.
    void addComparisonItemForRow(int row, int section);
    void localizeUIControls();
    // The sender is ignored; the parameter is there to fit the action binding.
    void didPressCallInsuranceButton(ui::InterfaceObject& sender);

private:
    std::shared_ptr<ui::ScrollView> contentScrollView_;
    std::shared_ptr<ui::View> scrollViewContent_;
    std::shared_ptr<ComparisonTableView> comparisonTable_;
    std::shared_ptr<ui::Label> headerLabel_;
    std::shared_ptr<ui::Label> footnoteLabel1_;
    std::shared_ptr<ui::Label> footnoteLabel2_;
    std::shared_ptr<ui::Label> basicLabel_;
    std::shared_ptr<ui::Button> orderInsuranceButton_;
};
