/*
 * Runs the gallery screen, which shows the groups, one group's receipts or all receipts, depending
 * on activeTag_. The tag has to be set before the view loads, because viewDidLoad derives the
 * gallery type from it and hands that to the grid; viewWillAppear then fetches and reloads. The
 * grid reports presses and changes through the delegate methods, and a press pushes either a
 * receipt screen or another instance of this class with its own tag. Edit mode lives in the grid
 * and is mirrored by the edit button's title, which the button's handler reads back.
 */
#include "expenses/AIReceiptGalleryViewController.h"

#include "VuzoRed/TrackingEventKind.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/CaseMapping.h"
#include "expenses/AIReceiptViewController.h"
#include "expenses/BizReceipt.h"
#include "expenses/ReceiptNavigation.h"
#include "expenses/ReceiptTracking.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/AIHelpViewController.h"
#include "shell/AINavigationBar.h"
#include "ui/AlertView.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

namespace {

// Also tells the mode: while the button shows this title, the next press starts editing.
constexpr const char* kEditTitleKey = "ReceiptGalleryEditTagTitleKey";

}  // namespace

// An outlet may stay unset; the methods below test an outlet before they use it.
void AIReceiptGalleryViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    b.outlet("galleryView", galleryView_);
    b.outlet("newReceiptButton", newReceiptButton_);
    b.outlet("newButtonHolderView", newButtonHolderView_);
    b.outlet("enterEditModeButton", enterEditModeButton_);
    b.outlet("headerLabel", headerLabel_);
    b.outlet("descriptionLabel", descriptionLabel_);
    b.outlet("headerView", headerView_);
    b.action("didPressNewReceiptButton", *this, &AIReceiptGalleryViewController::didPressNewReceiptButton);
    b.action("didPressEnterEditMode", *this, &AIReceiptGalleryViewController::didPressEnterEditMode);
}

std::shared_ptr<AIReceiptGalleryViewController> AIReceiptGalleryViewController::self() {
    return std::dynamic_pointer_cast<AIReceiptGalleryViewController>(sharedController());
}

// A text wins over a group's title, and a group whose title is missing or empty gets the untitled
// caption. A tag that is nothing gives an empty title.
std::string AIReceiptGalleryViewController::titleForTag(const ReceiptGalleryObject& tag) {
    std::string title;
    if (tag.text) title = *tag.text;
    else if (tag.tag) title = tag.tag->title().value_or("");
    if (title.empty() && tag.tag) title = rmLocalizedString("ReceiptUntitledTagKey");
    return core::capitalized(title);
}

void AIReceiptGalleryViewController::track(int kind, const std::string& mainPath, const std::string& end,
                                           const std::string& title) {
    ReceiptTracking::send(kind, mainPath, end, title);
}

void AIReceiptGalleryViewController::viewDidLoad() {
    // Saved before the buttons are moved: showEditButton widens one of them and needs these frames
    // to put both back.
    if (enterEditModeButton_) enterEditModeButtonFrame_ = enterEditModeButton_->frame();
    if (newReceiptButton_) newReceiptButtonFrame_ = newReceiptButton_->frame();
    adoptNavigationControllerBar();
    defaultViewControllerSetup();
    if (!activeTag_.isNothing()) {
        setNavigationIdent(std::string("ReceiptGalleryViewControllerReceiptsInTag"));
        trackStartupViewController();
    } else {
        setNavigationIdent(std::string("ReceiptGalleryViewControllerTags"));
        galleryType_ = AIReceiptGalleryView::TagList;
        // The group list's header, in the phone's language.
        if (headerLabel_) headerLabel_->setText(rmLocalizedString("Groups"));
        if (descriptionLabel_) descriptionLabel_->setText(rmLocalizedString("Below you can find your groups of receipts."));
    }
    if (galleryView_) {
        galleryView_->setGalleryDelegate(self());
        galleryView_->setGalleryType(galleryType_);
    }
    // The help item hangs on this screen's own navigation item, so its action holds the screen
    // weakly; a strong reference would keep the screen alive.
    std::weak_ptr<AIReceiptGalleryViewController> weak = self();
    auto help = barButtonItemWithImage(nullptr, ui::NamedImages::image("btn_help.png"), [weak] {
        if (auto screen = weak.lock()) screen->didPressHelpButton(*screen);
    });
    helpButton_ = buttonOfItem(*help);
    helpButton_->setAccessibilityIdentifier("receipts.help");
    navigationItem()->setRightBarButtonItem(help);
    if (enterEditModeButton_) enterEditModeButton_->setTitle(rmLocalizedString(kEditTitleKey));
    AIAppletBaseViewController::viewDidLoad();
}

void AIReceiptGalleryViewController::defaultViewControllerSetup() {
    if (newButtonHolderView_) newButtonHolderView_->setHidden(false);
    if (newReceiptButton_) newReceiptButton_->setTitle(rmLocalizedString("ReceiptGalleryAddNewReceiptKey"));
}

// Settles galleryType_ besides sending the tracking event, so it has to run before viewDidLoad
// passes the type to the grid. A tag without text is taken for a group, which holds because
// viewDidLoad calls this only for a tag that isn't nothing.
void AIReceiptGalleryViewController::trackStartupViewController() {
    if (activeTag_.text) {
        galleryType_ = AIReceiptGalleryView::AllReceipts;
        track(TrackingEventKindContent, "/Kvitteringer/Alle", "/", "Alle");
    } else {
        galleryType_ = AIReceiptGalleryView::OneTag;
        track(TrackingEventKindContent, "/Kvitteringer/KategoriVisning", "/", "KategoriVisning");
    }
}

// Builds a new fetch at each appearance. The order matters: setReceiptTag fetches without
// reloading, reloadData has the rows counted, and hasContent at the end reads that count.
void AIReceiptGalleryViewController::viewWillAppear(bool animated) {
    didWillAppear_ = true;
    if (!activeTag_.isNothing()) {
        const std::string title = titleForTag(activeTag_);
        navigationItem()->setTitleView(titleLabelWithText(title));
        if (galleryView_) galleryView_->setReceiptTag(activeTag_);
        if (activeTag_.text) {
            if (headerLabel_) headerLabel_->setText(rmLocalizedString("All receipts"));
            if (descriptionLabel_) descriptionLabel_->setText(rmLocalizedString("Below you can find all receipts."));
        } else {
            if (headerLabel_) headerLabel_->setText(rmLocalizedString("Group") + " \"" + title + "\"");
            if (descriptionLabel_) descriptionLabel_->setText(rmLocalizedString("Below you can find all receipts inn this group."));
        }
        if (galleryView_) galleryView_->reloadData();
    } else {
        navigationItem()->setTitleView(titleLabelWithText(rmLocalizedString("MainMenuReceiptsKey")));
        if (galleryView_) {
            galleryView_->setReceiptTag({});
            galleryView_->reloadData();
        }
    }
    if (galleryView_) galleryView_->setUserInteractionEnabled(galleryView_->hasContent());
    AIAppletBaseViewController::viewWillAppear(animated);
}

void AIReceiptGalleryViewController::viewDidAppear(bool animated) {
    if (BizReceipt::isFirstTimeOpeningReceiptGallery()) {
        // The alert has no delegate and just the cancel button, so nothing waits for its answer.
        firstTimeAlert_ = std::make_shared<ui::AlertView>(rmLocalizedString("FirstTimeGalleryTitleKey"),
                                                          rmLocalizedString("FirstTimeGalleryMessageKey"),
                                                          std::weak_ptr<ui::AlertViewDelegate>(),
                                                          rmLocalizedString("FirstTimeCancelKey"), std::vector<std::string>{});
        firstTimeAlert_->show();
    } else if (!didWillAppear_ && galleryView_) {
        // Reached only when viewWillAppear hasn't run since the screen last disappeared; otherwise
        // that method has already reloaded the grid.
        galleryView_->reloadData();
        showEditButton(galleryView_->hasContent());
    }
    AIAppletBaseViewController::viewDidAppear(animated);
}

// Leaving the screen ends edit mode, so the delete badges are off on return. Clearing
// didWillAppear_ lets viewDidAppear notice an appearance that skipped viewWillAppear.
void AIReceiptGalleryViewController::viewDidDisappear(bool animated) {
    didWillAppear_ = false;
    stopEditing();
    AIAppletBaseViewController::viewDidDisappear(animated);
    if (enterEditModeButton_) enterEditModeButton_->setSelected(false);
}

// The title has to go back together with the mode, since didPressEnterEditMode judges the mode by
// the title. The button's selected state is left to the callers.
void AIReceiptGalleryViewController::stopEditing() {
    if (galleryView_) galleryView_->startEditing(false);
    if (enterEditModeButton_) enterEditModeButton_->setTitle(rmLocalizedString(kEditTitleKey));
}

// Without an edit button to show, the new-receipt button takes the wide x and width but keeps its
// y and height, so repeating the call changes nothing more. Showing the edit button again restores
// both frames saved in viewDidLoad. If either button is unset, neither is touched.
void AIReceiptGalleryViewController::showEditButton(bool show) {
    if (!newReceiptButton_ || !enterEditModeButton_) return;
    if (show) {
        newReceiptButton_->setFrame(newReceiptButtonFrame_);
        enterEditModeButton_->setFrame(enterEditModeButtonFrame_);
        enterEditModeButton_->setHidden(false);
        return;
    }
    const gfx::Rect frame = newReceiptButton_->frame();
    newReceiptButton_->setFrame({kWideButtonX, frame.y(), kWideButtonWidth, frame.height()});
    enterEditModeButton_->setHidden(true);
}

// Toggles by the button's title: a press on the edit title starts editing and puts the done title
// there, so the next press finds another title and stops. Code that changes the title elsewhere
// would change what a press does.
void AIReceiptGalleryViewController::didPressEnterEditMode(ui::InterfaceObject&) {
    if (!enterEditModeButton_ || enterEditModeButton_->isHidden()) return;
    if (enterEditModeButton_->titleForState(ui::ControlStateNormal) == rmLocalizedString(kEditTitleKey)) {
        track(TrackingEventKindAction, "/Kvitteringer", "/Rediger/", "Rediger");
        if (galleryView_) galleryView_->startEditing(true);
        enterEditModeButton_->setTitle(rmLocalizedString("ReceiptGalleryDoneTagTitleKey"));
        enterEditModeButton_->setSelected(true);
        return;
    }
    track(TrackingEventKindAction, "/Kvitteringer", "/Rediger/Ferdig/", "Rediger");
    stopEditing();
    enterEditModeButton_->setSelected(false);
}

void AIReceiptGalleryViewController::didPressHelpButton(ui::InterfaceObject&) {
    track(TrackingEventKindContent, "/Kvitteringer", "/Hjelp/", "Hjelp");
    auto help = std::make_shared<AIHelpViewController>();
    help->setHTMLString(rmLocalizedString("ReceiptHelpKey"));
    // The help screen is presented modally rather than pushed, so it gets a navigation controller
    // of its own.
    presentModalViewController(std::make_shared<AIBaseNavigationController>(help), true);
}

// Makes the receipt before opening it, inside the shown group if there is one. When no receipt
// comes back, the user stays on this screen.
void AIReceiptGalleryViewController::didPressNewReceiptButton(ui::InterfaceObject&) {
    std::shared_ptr<APReceipt> receipt;
    if (activeTag_.isNothing()) {
        setNavigationIdent(std::string("ReceiptGalleryViewControllerTagsNew"));
        receipt = BizReceipt::receipt();
    } else if (activeTag_.text) {
        setNavigationIdent(std::string("ReceiptGalleryViewControllerReceiptsInAllNew"));
        receipt = BizReceipt::receipt();
    } else {
        setNavigationIdent(std::string("ReceiptGalleryViewControllerReceiptsInTagNew"));
        receipt = BizReceipt::receiptWithTag(activeTag_.tag);
    }
    if (!receipt) return;
    // The all-receipts fetch and the group list's check both look for source 1; without it the new
    // receipt would be missing from them.
    receipt->setSourceEnum(1);
    auto screen = std::make_shared<AIReceiptViewController>();
    screen->setReceipt(receipt);
    screen->setReceiptIsNew(true);
    pushReceiptScreen(*this, screen);
}

// Tests the object's parts in the order group, receipt, text. A new gallery gets its tag before it
// is pushed, because its viewDidLoad already reads it.
void AIReceiptGalleryViewController::didPressGalleryObject(const ReceiptGalleryObject& object) {
    if (object.tag) {
        setNavigationIdent(std::string("ReceiptGalleryViewControllerTags"));
        auto gallery = std::make_shared<AIReceiptGalleryViewController>();
        gallery->setActiveTag(object);
        pushReceiptScreen(*this, gallery);
        return;
    }
    if (object.receipt) {
        setNavigationIdent(std::string(activeTag_.text ? "ReceiptGalleryViewControllerReceiptsInAll"
                                                       : "ReceiptGalleryViewControllerReceiptsInTag"));
        auto screen = std::make_shared<AIReceiptViewController>();
        screen->setReceipt(object.receipt);
        screen->setReceiptIsNew(false);
        pushReceiptScreen(*this, screen);
        return;
    }
    // The object of an empty tile has no text and ends here, as does a text equal to the
    // add-category caption; another text opens all receipts.
    if (!object.text || *object.text == rmLocalizedString("ReceiptGalleryAddCategoryKey")) return;
    setNavigationIdent(std::string("ReceiptGalleryViewControllerReceiptsInAll"));
    auto gallery = std::make_shared<AIReceiptGalleryViewController>();
    // The presence of a text is what selects all receipts; its wording only serves as the new
    // screen's title.
    gallery->setActiveTag(ReceiptGalleryObject::ofText(rmLocalizedString("ReceiptGalleryAllReceiptsKey")));
    pushReceiptScreen(*this, gallery);
}

// Called from within the grid's row count, so it only switches touches; a reload from here would
// start the count again.
void AIReceiptGalleryViewController::didChangeEmptyGalleryStatusToShow(bool empty) {
    if (galleryView_) galleryView_->setUserInteractionEnabled(!empty);
}

// Comes after the grid has reloaded for a change in the store, so the buttons follow the new rows:
// once the last receipt of a group is gone, the edit button hides and the new-receipt button
// widens.
void AIReceiptGalleryViewController::finishedLoading() {
    if (galleryView_) showEditButton(galleryView_->hasContent());
}
