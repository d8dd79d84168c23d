#pragma once

#include <memory>
#include <string>

#include "expenses/AIReceiptGalleryDelegate.h"
#include "expenses/AIReceiptGalleryView.h"
#include "expenses/ReceiptGalleryObject.h"
#include "shell/AIAppletBaseViewController.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/View.h"

// The receipts applet: its root lists the groups (and an all-receipts tile), one level down a
// gallery shows all receipts or those of one group. It owns the new-receipt and edit buttons,
// the header texts, the help page and the usage tracking.
class AIReceiptGalleryViewController : public AIAppletBaseViewController, public AIReceiptGalleryDelegate {
public:
    static constexpr const char* kInterfaceName = "AIReceiptGalleryViewController";
    static constexpr double kWideButtonX = 8;
    static constexpr double kWideButtonWidth = 304;

    AIReceiptGalleryViewController() : AIAppletBaseViewController(kInterfaceName) {}
    std::string className() const override { return "AIReceiptGalleryViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // Nothing (the group list), the all-receipts text, or a group.
    const ReceiptGalleryObject& activeTag() const { return activeTag_; }
    void setActiveTag(ReceiptGalleryObject tag) { activeTag_ = std::move(tag); }
    int galleryType() const { return galleryType_; }

    const std::shared_ptr<AIReceiptGalleryView>& galleryView() const { return galleryView_; }
    const std::shared_ptr<ui::Button>& newReceiptButton() const { return newReceiptButton_; }
    const std::shared_ptr<ui::Button>& enterEditModeButton() const { return enterEditModeButton_; }
    const std::shared_ptr<ui::Label>& headerLabel() const { return headerLabel_; }
    const std::shared_ptr<ui::Label>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<ui::AlertView>& firstTimeAlert() const { return firstTimeAlert_; }
    const std::shared_ptr<ui::Button>& helpButton() const { return helpButton_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void didPressHelpButton(ui::InterfaceObject& sender);
    void didPressEnterEditMode(ui::InterfaceObject& sender);
    void didPressNewReceiptButton(ui::InterfaceObject& sender);

    void didPressGalleryObject(const ReceiptGalleryObject& object) override;
    void didChangeEditButtonStatusTo(bool status) override { showEditButton(status); }
    void didChangeEmptyGalleryStatusToShow(bool empty) override;
    void finishedLoading() override;

    void stopEditing();
    void showEditButton(bool show);

    // The title a level shows: the all-receipts text, or the group's title ("ReceiptUntitledTagKey"
    // for none), capitalised.
    static std::string titleForTag(const ReceiptGalleryObject& tag);

private:
    void defaultViewControllerSetup();
    void trackStartupViewController();
    void track(int kind, const std::string& mainPath, const std::string& end, const std::string& title);
    std::shared_ptr<AIReceiptGalleryViewController> self();

    ReceiptGalleryObject activeTag_;
    int galleryType_ = AIReceiptGalleryView::TagList;
    std::shared_ptr<AIReceiptGalleryView> galleryView_;
    std::shared_ptr<ui::Button> newReceiptButton_;
    std::shared_ptr<ui::View> newButtonHolderView_;
    std::shared_ptr<ui::Button> enterEditModeButton_;
    std::shared_ptr<ui::Label> headerLabel_;
    std::shared_ptr<ui::Label> descriptionLabel_;
    std::shared_ptr<ui::View> headerView_;
    std::shared_ptr<ui::Button> helpButton_;
    std::shared_ptr<ui::AlertView> firstTimeAlert_;
    gfx::Rect enterEditModeButtonFrame_;
    gfx::Rect newReceiptButtonFrame_;
    bool didWillAppear_ = false;
};
