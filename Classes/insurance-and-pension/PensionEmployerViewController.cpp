/*
 * Runs the employer page, whose two segment buttons swap the content held by one scroll view.
 * Loading the page selects the left button and calls the press handler itself, so the first
 * display takes the same path as a tap. The handler picks the views by language, moves the marker
 * and divider inside one animation block, resizes the text container and leaves the swap to
 * showContent. The buttons' selected flags are the shared state: they tell which segment is
 * showing and keep a repeated tap from resizing the container again.
 */
#include "insurance-and-pension/PensionEmployerViewController.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/TrackingPathConstants.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "insurance-and-pension/PensionVideoPage.h"
#include "shell/BizSettings.h"
#include "ui/Animator.h"

namespace {

// Choosing the right segment moves the marker from x 0 to 161 and nudges the divider from 159 to
// 160; the left one puts them back.
constexpr double kLeftMarkerX = 0;
constexpr double kRightMarkerX = 161;
constexpr double kLeftDividerX = 159;
constexpr double kRightDividerX = 160;

// Changes x alone; y, width and height come from the `frame` the caller read earlier. A null view
// is skipped, so the caller may pass an outlet that was not bound.
void moveToX(ui::View* view, const gfx::Rect& frame, double x) {
    if (view) view->setFrame({x, frame.y(), frame.width(), frame.height()});
}

}  // namespace

void PensionEmployerViewController::bindInterface(ui::InterfaceBindings& b) {
    PensionBaseViewController::bindInterface(b);
    b.outlet("scrollView", scrollView_);
    b.outlet("segmentedButtonLeft", segmentedButtonLeft_);
    b.outlet("segmentedButtonRight", segmentedButtonRight_);
    b.outlet("segmentedController", segmentedController_);
    b.outlet("selectedImage", selectedImage_);
    b.outlet("segmentedDivider", segmentedDivider_);
    b.outlet("textContainer", textContainer_);
    b.outlet("performanceContentView", performanceContentView_);
    b.outlet("depositContentView", depositContentView_);
    b.outlet("performanceEnglishContentView", performanceEnglishContentView_);
    b.outlet("depositEnglishContentView", depositEnglishContentView_);
    b.outlet("performanceVideoView", performanceVideoView_);
    b.outlet("performanceEnglishVideoView", performanceEnglishVideoView_);
    b.outlet("depositVideoView", depositVideoView_);
    b.outlet("depositEnglishVideoView", depositEnglishVideoView_);
    b.outlet("moveButton", moveButton_);
    b.outlet("performanceTitleLabel", performanceTitleLabel_);
    b.outlet("paidUpPolicyTitleLabel", paidUpPolicyTitleLabel_);
    b.outlet("depositPensionTitleLabel", depositPensionTitleLabel_);
    b.outlet("pensionCertificateTitleLabel", pensionCertificateTitleLabel_);
    b.outlet("moveQuaranteeTitleLabel", moveQuaranteeTitleLabel_);
    b.outlet("performanceTextView", performanceTextView_);
    b.outlet("paidUpTextView", paidUpTextView_);
    b.outlet("depositTextView", depositTextView_);
    b.outlet("pensionCertificateTextView", pensionCertificateTextView_);
    b.outlet("moveQuaranteeTextView", moveQuaranteeTextView_);
    b.outlet("titleLabel", titleLabel_);
    b.action("didPressSegmentedController", *this, &PensionEmployerViewController::didPressSegmentedController);
    b.action("movePaidUpPolicyButtonIsPressed", *this, &PensionEmployerViewController::movePaidUpPolicyButtonIsPressed);
}

// The comparison is exact and case matters: "no" would select the English views.
bool PensionEmployerViewController::showsNorwegian() {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("lang") == "NO";
}

void PensionEmployerViewController::viewDidLoad() {
    PensionBaseViewController::viewDidLoad();
    prepareViewController();
}

void PensionEmployerViewController::prepareViewController() {
    // A starting size: when the press below shows a content view, showContent replaces this with
    // that view's own size.
    if (scrollView_ && depositContentView_) scrollView_->setContentSize({depositContentView_->frame().width(), kScrollHeight});
    navigationItem()->setLeftBarButtonItem(backBarButtonItem());
    if (segmentedButtonLeft_) {
        // Selected before the press so that the handler finds the button already chosen and leaves
        // the text container's height alone. Without this, loading would add 50 to a height that
        // had lost nothing.
        segmentedButtonLeft_->setSelected(true);
        didPressSegmentedController(*segmentedButtonLeft_);
    }
    navigationItem()->setTitleView(titleLabelWithText(rmLocalizedString("MainMenuPensionKey")));
    loadVideoViews();
    // The press above has chosen the left segment.
    if (segmentedButtonLeft_)
        segmentedButtonLeft_->setTitle(rmLocalizedString("PensionPerformanceSegmented"), ui::ControlStateNormal);
    if (segmentedButtonRight_)
        segmentedButtonRight_->setTitle(rmLocalizedString("PensionDepositSegmented"), ui::ControlStateNormal);
    if (titleLabel_) titleLabel_->setText(rmLocalizedString("PensionPerformanceTitleKey"));
}

void PensionEmployerViewController::loadVideoViews() {
    // The size of this one view shapes the pages for all four, so without it no video is loaded.
    if (!performanceVideoView_) return;
    const gfx::Size size = performanceVideoView_->frame().size;
    // One page per segment is built and loaded into both language views, so either language's
    // content has its video.
    const std::string performance = PensionVideoPage::embedPage(size, BizSettings::stringForKey(kPerformanceVideoSetting));
    const std::string deposit = PensionVideoPage::embedPage(size, BizSettings::stringForKey(kDepositVideoSetting));
    for (const auto& view : {performanceVideoView_, performanceEnglishVideoView_})
        if (view) view->loadHTMLString(performance, std::nullopt);
    for (const auto& view : {depositVideoView_, depositEnglishVideoView_})
        if (view) view->loadHTMLString(deposit, std::nullopt);
}

void PensionEmployerViewController::didPressSegmentedController(ui::InterfaceObject& sender) {
    // The frame and alpha changes from here to commitAnimations belong to one block; an early
    // return in between would leave it open.
    ui::Animator::beginAnimations("animate");
    ui::Animator::setAnimationDuration(kSegmentAnimationDuration);
    const gfx::Rect markerFrame = selectedImage_ ? selectedImage_->frame() : gfx::Rect();
    const gfx::Rect dividerFrame = segmentedDivider_ ? segmentedDivider_->frame() : gfx::Rect();
    const bool norwegian = showsNorwegian();
    const auto& performance = norwegian ? performanceContentView_ : performanceEnglishContentView_;
    const auto& deposit = norwegian ? depositContentView_ : depositEnglishContentView_;
    double markerX = kLeftMarkerX;
    double dividerX = kLeftDividerX;
    if (segmentedButtonRight_ && &sender == segmentedButtonRight_.get()) {
        // Must run before setSelected below, because the old flag tells a real switch from a
        // repeated tap. With a container 300 high, pressing right, right, left gives 250, 250,
        // 300.
        if (!segmentedButtonRight_->isSelected()) changeTextContainerHeight(-kMoveButtonRoom);
        markerX = kRightMarkerX;
        dividerX = kRightDividerX;
        segmentedButtonRight_->setSelected(true);
        if (segmentedButtonLeft_) segmentedButtonLeft_->setSelected(false);
        showContent(deposit, performance);
        if (moveButton_) {
            moveButton_->setAlpha(1);
            moveButton_->setTitle(rmLocalizedString("PensionMoveCertificateTitleKey"), ui::ControlStateNormal);
        }
    } else {
        // Any sender but the right button lands here. The cast gives null for one that is not a
        // button, which then selects the left segment without changing the height.
        auto* tapped = dynamic_cast<ui::Button*>(&sender);
        if (tapped && !tapped->isSelected()) changeTextContainerHeight(kMoveButtonRoom);
        if (segmentedButtonLeft_) segmentedButtonLeft_->setSelected(true);
        if (segmentedButtonRight_) segmentedButtonRight_->setSelected(false);
        showContent(performance, deposit);
        if (moveButton_) moveButton_->setAlpha(0);
    }
    moveToX(selectedImage_.get(), markerFrame, markerX);
    moveToX(segmentedDivider_.get(), dividerFrame, dividerX);
    ui::Animator::commitAnimations();
}

// Touches just the pair passed in. The removed view survives because the controller's own pointer
// still holds it, ready to be added again on the next switch. With no view to show, the other one
// is still removed.
void PensionEmployerViewController::showContent(const std::shared_ptr<ui::View>& shown,
                                                const std::shared_ptr<ui::View>& hidden) {
    if (scrollView_ && shown) {
        scrollView_->addSubview(shown);
        scrollView_->setContentSize(shown->frame().size);
        // A 1 by 1 rectangle at the origin brings the scroll view back to the top, so new content
        // does not open at the old one's offset.
        scrollView_->scrollRectToVisible({0, 0, 1, 1}, false);
    }
    if (hidden) hidden->removeFromSuperview();
}

void PensionEmployerViewController::changeTextContainerHeight(double change) {
    if (!textContainer_) return;
    gfx::Rect frame = textContainer_->frame();
    frame.size.height += change;
    textContainer_->setFrame(frame);
}

void PensionEmployerViewController::movePaidUpPolicyButtonIsPressed(ui::InterfaceObject&) {
    contactBank(TrackingPathFripolise, kPaidUpPolicyMessageKey);
}

void PensionEmployerViewController::viewDidUnload() {
    segmentedButtonLeft_.reset();
    segmentedButtonRight_.reset();
    segmentedController_.reset();
    selectedImage_.reset();
    segmentedDivider_.reset();
    performanceContentView_.reset();
    depositContentView_.reset();
    performanceEnglishContentView_.reset();
    depositEnglishContentView_.reset();
    performanceVideoView_.reset();
    performanceEnglishVideoView_.reset();
    depositVideoView_.reset();
    depositEnglishVideoView_.reset();
    moveButton_.reset();
    performanceTitleLabel_.reset();
    paidUpPolicyTitleLabel_.reset();
    depositPensionTitleLabel_.reset();
    pensionCertificateTitleLabel_.reset();
    performanceTextView_.reset();
    paidUpTextView_.reset();
    depositTextView_.reset();
    pensionCertificateTextView_.reset();
    PensionBaseViewController::viewDidUnload();
}
