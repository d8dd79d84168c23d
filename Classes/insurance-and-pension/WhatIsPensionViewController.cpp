/*
 * Fills the tab with localized texts and loads the intro video page into its web view. The page is
 * built from settings and loaded both when the view loads and each time it is about to appear, and
 * a load still running is stopped when the tab disappears. Navigation is left to the delegate: the
 * blog list is configured here but pushed, popped and closed through it.
 */
#include "insurance-and-pension/WhatIsPensionViewController.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "articles/CategoryListViewController.h"
#include "insurance-and-pension/PensionVideoPage.h"
#include "shell/BizSettings.h"
#include "shell/UILabelVerticalAlign.h"
#include "ui/NavigationController.h"

namespace {

// The null test lets viewDidLoad set its labels in a row even if the interface leaves some of them
// out.
void setText(const std::shared_ptr<ui::Label>& label, const char* key) {
    if (label) label->setText(rmLocalizedString(key));
}

}  // namespace

// The web view is shared and may have another owner, so its link to this controller is cut before
// the controller goes.
WhatIsPensionViewController::~WhatIsPensionViewController() {
    if (pensionVideoView_) pensionVideoView_->setDelegate({});
}

void WhatIsPensionViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("pensionVideoView", pensionVideoView_);
    b.outlet("videoImage", videoImage_);
    b.outlet("videoButton", videoButton_);
    b.outlet("videoDescriptionLabel", videoDescriptionLabel_);
    b.outlet("whatIsPensionDescription", whatIsPensionDescription_);
    b.outlet("pensionsSpecialistLabel", pensionsSpecialistLabel_);
    b.outlet("pensionPyramidLabel", pensionPyramidLabel_);
    b.outlet("blogButtonLabel", blogButtonLabel_);
    b.outlet("pensionBlogButton", pensionBlogButton_);
    b.outlet("titleLabel", titleLabel_);
    b.action("pensionBlogButtonIsPressed", *this, &WhatIsPensionViewController::pensionBlogButtonIsPressed);
    b.action("videoButtonIsPressed", *this, &WhatIsPensionViewController::videoButtonIsPressed);
}

void WhatIsPensionViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    setNavigationIdent("WhatIsPensionViewController");
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    setText(videoDescriptionLabel_, "Pensjonsspesialisten forklarer");
    setText(whatIsPensionDescription_, "whatIsPensionDescriptionText");
    // Called after the text is set, so that the alignment works on the localized text. The check
    // is needed because the label is passed by reference.
    if (whatIsPensionDescription_) UILabelVerticalAlign::alignTop(*whatIsPensionDescription_);
    setText(pensionsSpecialistLabel_, "whatIsPensionBlogDescriptionText");
    setText(pensionPyramidLabel_, "whatIsPensionPyramidDescriptionText");
    setText(blogButtonLabel_, "pensionBlogButtonTitle");
    setText(titleLabel_, "WhatIsPensjonTitle");
    // The delegate is registered before loadVideoPage, so that it is in place when the page starts
    // loading.
    if (pensionVideoView_)
        pensionVideoView_->setDelegate(std::dynamic_pointer_cast<WhatIsPensionViewController>(sharedController()));
    loadVideoPage();
}

// Loads the page anew for each visit, as viewWillDisappear may have cut the previous load short.
void WhatIsPensionViewController::viewWillAppear(bool animated) {
    AIBaseViewController::viewWillAppear(animated);
    loadVideoPage();
}

void WhatIsPensionViewController::viewWillDisappear(bool animated) {
    AIBaseViewController::viewWillDisappear(animated);
    if (pensionVideoView_ && pensionVideoView_->isLoading()) pensionVideoView_->stopLoading();
}

void WhatIsPensionViewController::viewDidUnload() {
    videoImage_.reset();
    videoButton_.reset();
    videoDescriptionLabel_.reset();
    whatIsPensionDescription_.reset();
    pensionsSpecialistLabel_.reset();
    pensionPyramidLabel_.reset();
    blogButtonLabel_.reset();
    pensionBlogButton_.reset();
    AIBaseViewController::viewDidUnload();
}

// Reads the view's size and the video id at call time, so a changed frame or setting takes effect
// at the next load. An id that PensionVideoPage rejects gives a page without a player.
void WhatIsPensionViewController::loadVideoPage() {
    if (!pensionVideoView_) return;
    pensionVideoView_->loadHTMLString(
        PensionVideoPage::introPage(pensionVideoView_->frame().size,
                                    BizSettings::stringForKey(PensionVideoPage::kIntroVideoIDSetting)),
        std::nullopt);
}

// Sets the list's delegate and addresses before pushing it, so it is fully configured when shown.
// This controller becomes the list's delegate, and the list's request to close comes back through
// popViewController. Without a delegate of its own, the new list is simply dropped at the end of
// the method.
void WhatIsPensionViewController::pensionBlogButtonIsPressed(ui::InterfaceObject&) {
    auto blog = std::make_shared<CategoryListViewController>();
    blog->setDelegate(std::dynamic_pointer_cast<WhatIsPensionViewController>(sharedController()));
    blog->setURLStringTitleTrackingSubPathSearchURL(rmLocalizedString("RSSFeedPensjonCategoriesURL"),
                                                    rmLocalizedString("CampaignPensionTopicKey"), kBlogTrackingSubPath,
                                                    rmLocalizedString("RSSFeedPensjonSearchURL"));
    if (auto d = delegate()) d->pushViewController(blog);
}

// Passes the request on to the applet, since the list was pushed through the applet and not onto a
// stack of this controller.
void WhatIsPensionViewController::popViewController() {
    if (auto d = delegate()) d->popViewController();
}

void WhatIsPensionViewController::didPressCloseButton(ui::InterfaceObject& sender) {
    if (auto d = delegate()) d->closePension(sender);
}
