#pragma once

#include <memory>

#include "RMUIViewController.h"
#include "ui/TableView.h"

// A two-pane tablet screen: in landscape the master list shows at the left of the details;
// in portrait the details fill the width and the list is hidden.
class RMSplitViewController : public RMUIViewController {
public:
    static constexpr gfx::Rect kLandscapeDetailsFrame{321, 44, 703, 704};
    static constexpr gfx::Rect kPortraitDetailsFrame{0, 44, 768, 960};

    std::string className() const override { return "RMSplitViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<ui::TableView>& mainView() const { return mainView_; }
    void setMainView(std::shared_ptr<ui::TableView> view) { mainView_ = std::move(view); }
    const std::shared_ptr<ui::View>& detailsView() const { return detailsView_; }
    void setDetailsView(std::shared_ptr<ui::View> view) { detailsView_ = std::move(view); }

    // Lays the panes out for the orientation the screen is in.
    void viewDidLoad() override;
    // Animates the panes to the layout of the coming orientation.
    virtual void willRotateToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration);
    void didReceiveMemoryWarning() override;

private:
    void layOut(bool landscape);

    std::shared_ptr<ui::TableView> mainView_;
    std::shared_ptr<ui::View> detailsView_;
};
