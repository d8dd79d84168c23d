/*
 * Runs three tab screens inside one content view. Loading makes the tabs and hands each the
 * settlement, and the first appearance chooses the persons tab. A button press goes through
 * chooseTab, which animates the tab strip; its completion passes on the navigation objects and
 * calls setCurrentViewController, which swaps the views and sends the appearance calls. This
 * screen owns the tabs and tracks the current one only weakly.
 */
#include "expenses/AISettlementViewController.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "expenses/AISettlementEmptyTabViewController.h"
#include "expenses/AISettlementTab.h"
#include "shell/AIBaseNavigationController.h"
#include "ui/Animator.h"
#include "ui/ClassRegistry.h"

void AISettlementViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    // The strings are the names the interface uses for its outlets and actions, so they have to
    // change together with it.
    b.outlet("personsButton", personsButton_);
    b.outlet("outlaysButton", outlaysButton_);
    b.outlet("settlementButton", settlementButton_);
    b.outlet("tabDividerLeftView", tabDividerLeftView_);
    b.outlet("tabDividerRightView", tabDividerRightView_);
    b.outlet("tabOverlayImageView", tabOverlayImageView_);
    b.outlet("selectedImage", selectedImage_);
    b.outlet("contentView", contentView_);
    b.outlet("headerTitleLabel", headerTitleLabel_);
    b.outlet("headerDescriptionLabel", headerDescriptionLabel_);
    b.action("didPressPersonsButton", *this, &AISettlementViewController::didPressPersonsButton);
    b.action("didPressOutlaysButton", *this, &AISettlementViewController::didPressOutlaysButton);
    b.action("didPressSettlementButton", *this, &AISettlementViewController::didPressSettlementButton);
}

void AISettlementViewController::setSettlement(std::shared_ptr<APSettlement> settlement) {
    settlement_ = std::move(settlement);
    // Before viewDidLoad the three pointers are null, the cast yields null and the settlement is
    // only stored. A screen that does not implement AISettlementTab is passed over in the same
    // way.
    for (const auto& tab : {receiptListViewController_, personListViewController_, ledgerViewController_})
        if (auto settlementTab = std::dynamic_pointer_cast<AISettlementTab>(tab)) settlementTab->setSettlement(settlement_);
}

std::shared_ptr<AIBaseViewController> AISettlementViewController::makeTab(const std::string& className,
                                                                          const std::string& titleKey) {
    auto made = std::dynamic_pointer_cast<AIBaseViewController>(ui::ClassRegistry::shared().create(className));
    // Only a screen that also implements AISettlementTab is accepted. A null or unsuitable object
    // falls through to the empty page, so the result is not null.
    if (std::dynamic_pointer_cast<AISettlementTab>(made)) return made;
    return std::make_shared<AISettlementEmptyTabViewController>(titleKey);
}

void AISettlementViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    if (settlementButton_) settlementButton_->setTitle(rmLocalizedString("SettlementListTabLedgerKey"), ui::ControlStateNormal);
    if (personsButton_) personsButton_->setTitle(rmLocalizedString("SettlementListTabPersonsKey"), ui::ControlStateNormal);
    if (outlaysButton_) outlaysButton_->setTitle(rmLocalizedString("SettlementListTabReceiptsKey"), ui::ControlStateNormal);
    receiptListViewController_ = makeTab(kReceiptListClass, "SettlementReceiptTitleKey");
    personListViewController_ = makeTab(kPersonListClass, "SettlementListTabPersonsKey");
    ledgerViewController_ = makeTab(kLedgerClass, "SettlementListTabLedgerKey");
    // Hands over a settlement that was set before the tabs existed. This has to stay below the
    // three makeTab calls.
    setSettlement(settlement_);
    // No settlement and a settlement without a title both put an empty string into the header
    // text.
    const std::string title = settlement_ ? settlement_->title().value_or(std::string()) : std::string();
    if (headerTitleLabel_) headerTitleLabel_->setText(core::format(rmLocalizedString("SettlementHeaderTitleKey"), title));
    if (headerDescriptionLabel_) headerDescriptionLabel_->setText(rmLocalizedString("SettlementHeaderTextKey"));
}

void AISettlementViewController::viewDidUnload() {
    headerTitleLabel_.reset();
    headerDescriptionLabel_.reset();
    AIBaseViewController::viewDidUnload();
}

void AISettlementViewController::viewWillAppear(bool animated) {
    navigationItem()->setLeftBarButtonItem(backBarButtonItem());
    // Until a tab has been shown there is no current screen and nothing is forwarded.
    if (auto current = currentViewController()) current->viewWillAppear(animated);
    AIBaseViewController::viewWillAppear(animated);
}

void AISettlementViewController::viewDidAppear(bool animated) {
    if (auto current = currentViewController()) current->viewDidAppear(animated);
    // An empty content view means that no tab is on show yet; on a return from a pushed screen the
    // earlier tab's view is still there and stays. Choosing comes after the forwarding above, so
    // the new tab gets its appearance calls from setCurrentViewController alone.
    if (contentView_ && contentView_->subviews().empty()) didPressPersonsButton(*this);
    AIBaseViewController::viewDidAppear(animated);
}

void AISettlementViewController::didPressPersonsButton(ui::InterfaceObject&) {
    // The flags after the marker position are left divider hidden, right divider hidden and
    // overlay shown. Here the marker goes to 0, the right divider stays visible and the overlay
    // appears.
    chooseTab(personListViewController_, {kPersonsMarkerX, true, false, true});
}

void AISettlementViewController::didPressOutlaysButton(ui::InterfaceObject&) {
    // For the middle tab the marker goes to 107 and both dividers are hidden.
    chooseTab(receiptListViewController_, {kOutlaysMarkerX, true, true, false});
}

void AISettlementViewController::didPressSettlementButton(ui::InterfaceObject&) {
    // The reverse of the persons tab: the left divider stays visible and the right one is hidden.
    chooseTab(ledgerViewController_, {kSettlementMarkerX, false, true, false});
}

void AISettlementViewController::chooseTab(const std::shared_ptr<AIBaseViewController>& tab, const TabLook& look) {
    if (!tab) return;
    // The completion holds both screens weakly, so a running animation does not prolong their
    // lives. If either is gone when it ends, no tab is swapped in.
    std::weak_ptr<core::Object> weakSelf = weak_from_this();
    std::weak_ptr<AIBaseViewController> weakTab = tab;
    ui::Animator::animate(
        kTabAnimationDuration,
        [this, look] {
            if (selectedImage_) {
                gfx::Rect frame = selectedImage_->frame();
                // Only x changes; the marker keeps the height and size given by the interface.
                frame.origin.x = look.markerX;
                selectedImage_->setFrame(frame);
            }
            if (tabDividerLeftView_) tabDividerLeftView_->setHidden(look.leftDividerHidden);
            if (tabDividerRightView_) tabDividerRightView_->setHidden(look.rightDividerHidden);
            // Hiding the overlay belongs to the animation, but showing it waits for the
            // completion, when the marker has reached its place.
            if (tabOverlayImageView_ && !look.overlayShown) tabOverlayImageView_->setHidden(true);
        },
        [weakSelf, weakTab, look](bool) {
            auto strong = weakSelf.lock();
            auto* self = dynamic_cast<AISettlementViewController*>(strong.get());
            auto shown = weakTab.lock();
            if (!self || !shown) return;
            if (self->tabOverlayImageView_ && look.overlayShown) self->tabOverlayImageView_->setHidden(false);
            // The navigation objects go first, because setCurrentViewController asks for the tab's
            // view and sends its appearance calls, which may need them.
            if (auto settlementTab = std::dynamic_pointer_cast<AISettlementTab>(shown))
                settlementTab->setParentNavigationControllerAndNavigationItem(self->navigationController(),
                                                                              self->navigationItem());
            self->setCurrentViewController(shown);
        });
}

void AISettlementViewController::removeContentSubViews() {
    if (!contentView_) return;
    // Iterates over a copy, since removing a subview changes the content view's own list.
    const auto subviews = contentView_->subviews();
    for (const auto& subview : subviews) subview->removeFromSuperview();
}

void AISettlementViewController::setCurrentViewController(const std::shared_ptr<AIBaseViewController>& tab) {
    // Null leaves the tab on show untouched, because the check precedes the removal.
    if (!tab) return;
    removeContentSubViews();
    auto page = tab->view();
    if (contentView_ && page) {
        page->setFrame(contentView_->bounds());
        contentView_->addSubview(page);
    }
    currentViewController_ = tab;
    // Only an AIBaseNavigationController keeps such a path; with another kind, or none, the step
    // is skipped.
    if (auto navigation = std::dynamic_pointer_cast<AIBaseNavigationController>(navigationController()))
        navigation->setNavigationPathForViewController(*tab);
    // The view was put in place by hand, so the tab is sent both appearance calls here, after its
    // view has its frame and parent.
    tab->viewWillAppear(true);
    tab->viewDidAppear(true);
}
