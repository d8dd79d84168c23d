/*
 * Declares the container screen and the constants that tie it to its tabs. The three press
 * handlers each pass a tab and a TabLook to chooseTab, which ends in the public
 * setCurrentViewController. Interface pointers are null until the interface is bound and tab
 * pointers until the view has loaded, so users of the accessors must expect null. The settlement
 * may be set before or after loading; either way it reaches the tabs.
 */
#pragma once

#include <memory>
#include <string>

#include "expenses/APSettlement.h"
#include "shell/AIBaseViewController.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

// One settlement: a header and three tabs (persons, outlays, who pays whom) whose screens'
// views are swapped into the content area. Each tab screen fills this screen's navigation item
// and pushes onto its navigation controller; this screen forwards the appearance calls to the
// tab shown.
class AISettlementViewController : public AIBaseViewController {
public:
    // These names are resolved at run time through the class registry, so neither this header nor
    // its source includes the three tab classes.
    static constexpr const char* kReceiptListClass = "AISettlementReceiptListViewController";
    static constexpr const char* kPersonListClass = "AISettlementPersonListViewController";
    static constexpr const char* kLedgerClass = "AISettlementLedgerViewController";
    static constexpr double kTabAnimationDuration = 0.2;
    // The markers stand 107 apart: 0, 107 and 214. They are absolute x positions, so they have to
    // follow the button layout in the interface.
    static constexpr double kPersonsMarkerX = 0;
    static constexpr double kOutlaysMarkerX = 107;
    static constexpr double kSettlementMarkerX = 214;

    AISettlementViewController() : AIBaseViewController("AISettlementViewController") {}

    std::string className() const override { return "AISettlementViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<APSettlement>& settlement() const { return settlement_; }
    // Hands the settlement on to the three tab screens.
    void setSettlement(std::shared_ptr<APSettlement> settlement);
    bool hideNavigationBarOnLoad() const { return hideNavigationBarOnLoad_; }
    void setHideNavigationBarOnLoad(bool hide) { hideNavigationBarOnLoad_ = hide; }

    // Each of the three is null before viewDidLoad and afterwards either the registered screen or
    // the empty page.
    const std::shared_ptr<AIBaseViewController>& receiptListViewController() const { return receiptListViewController_; }
    const std::shared_ptr<AIBaseViewController>& personListViewController() const { return personListViewController_; }
    const std::shared_ptr<AIBaseViewController>& ledgerViewController() const { return ledgerViewController_; }
    // Returns nullptr until a tab has been shown, or once the tab shown has been destroyed.
    std::shared_ptr<AIBaseViewController> currentViewController() const { return currentViewController_.lock(); }

    const std::shared_ptr<ui::Button>& personsButton() const { return personsButton_; }
    const std::shared_ptr<ui::Button>& outlaysButton() const { return outlaysButton_; }
    const std::shared_ptr<ui::Button>& settlementButton() const { return settlementButton_; }
    const std::shared_ptr<ui::View>& tabDividerLeftView() const { return tabDividerLeftView_; }
    const std::shared_ptr<ui::View>& tabDividerRightView() const { return tabDividerRightView_; }
    const std::shared_ptr<ui::ImageView>& tabOverlayImageView() const { return tabOverlayImageView_; }
    const std::shared_ptr<ui::ImageView>& selectedImage() const { return selectedImage_; }
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<ui::Label>& headerTitleLabel() const { return headerTitleLabel_; }
    const std::shared_ptr<ui::Label>& headerDescriptionLabel() const { return headerDescriptionLabel_; }

    void didPressPersonsButton(ui::InterfaceObject& sender);
    void didPressOutlaysButton(ui::InterfaceObject& sender);
    void didPressSettlementButton(ui::InterfaceObject& sender);
    // Swaps the view without moving the marker or handing over the navigation objects; chooseTab
    // does both before calling it. Null is ignored.
    void setCurrentViewController(const std::shared_ptr<AIBaseViewController>& tab);
    // Empties the content area but leaves currentViewController as it was.
    void removeContentSubViews();

    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    // The state of the tab strip for one chosen tab. The press handlers fill it by position, so
    // the order of the fields matters: {107, true, true, false} is the outlays tab.
    struct TabLook {
        double markerX;
        bool leftDividerHidden;
        bool rightDividerHidden;
        // When true the overlay appears after the animation; when false it is hidden during it.
        bool overlayShown;
    };
    // A tab screen of the registered class, else an empty page under the tab's title.
    static std::shared_ptr<AIBaseViewController> makeTab(const std::string& className, const std::string& titleKey);
    // Does nothing for a null tab, which is what a press before viewDidLoad would pass.
    void chooseTab(const std::shared_ptr<AIBaseViewController>& tab, const TabLook& look);

    // Kept here as well as in the tabs, so that viewDidLoad can hand it to screens made later.
    std::shared_ptr<APSettlement> settlement_;
    bool hideNavigationBarOnLoad_ = false;
    // These strong pointers keep the tabs alive while their views are out of the content area, so
    // a tab returns with its state.
    std::shared_ptr<AIBaseViewController> receiptListViewController_;
    std::shared_ptr<AIBaseViewController> personListViewController_;
    std::shared_ptr<AIBaseViewController> ledgerViewController_;
    // Weak, as ownership lies with the three pointers above.
    std::weak_ptr<AIBaseViewController> currentViewController_;
    std::shared_ptr<ui::Button> personsButton_;
    std::shared_ptr<ui::Button> outlaysButton_;
    std::shared_ptr<ui::Button> settlementButton_;
    std::shared_ptr<ui::View> tabDividerLeftView_;
    std::shared_ptr<ui::View> tabDividerRightView_;
    std::shared_ptr<ui::ImageView> tabOverlayImageView_;
    std::shared_ptr<ui::ImageView> selectedImage_;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::Label> headerTitleLabel_;
    std::shared_ptr<ui::Label> headerDescriptionLabel_;
};
