/*
 * Declares a page with two segment buttons over one scroll view, and a content view and a video
 * view for each segment in each language. Which content is shown depends on the button pressed and
 * on showsNorwegian. The outlets are filled by bindInterface, then viewDidLoad calls
 * prepareViewController, and later presses go straight to didPressSegmentedController. Contacting
 * the bank is left to the base class. An outlet may be null, and the methods check for that before
 * use.
 */
#pragma once

#include <memory>

#include "insurance-and-pension/PensionBaseViewController.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/SegmentedControl.h"
#include "ui/TextView.h"
#include "ui/WebView.h"

// The pyramid's middle level: the employer's pension, in two segments, defined-benefit
// (performance, left) and defined-contribution (deposit, right), each with its video, in
// Norwegian or English by the interface language. The deposit segment offers the message
// about moving a paid-up policy.
class PensionEmployerViewController : public PensionBaseViewController {
public:
    static constexpr const char* kInterfaceName = "PensionEmployerViewController";
    static constexpr const char* kPerformanceVideoSetting = "PensionPerformanceVideoURL";
    static constexpr const char* kDepositVideoSetting = "PensionDepositVideoURL";
    static constexpr double kSegmentAnimationDuration = 0.2;
    // The deposit segment's text area leaves this much room for the move button.
    static constexpr double kMoveButtonRoom = 50;
    // The scroll content's height before a segment is shown; after that the height is the shown
    // view's own.
    static constexpr double kScrollHeight = 1000;

    PensionEmployerViewController() : PensionBaseViewController(kInterfaceName) {}

    std::string className() const override { return "PensionEmployerViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // Norwegian when the text of "lang" is exactly "NO".
    static bool showsNorwegian();

    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::Button>& segmentedButtonLeft() const { return segmentedButtonLeft_; }
    const std::shared_ptr<ui::Button>& segmentedButtonRight() const { return segmentedButtonRight_; }
    const std::shared_ptr<ui::ImageView>& selectedImage() const { return selectedImage_; }
    const std::shared_ptr<ui::View>& segmentedDivider() const { return segmentedDivider_; }
    const std::shared_ptr<ui::View>& textContainer() const { return textContainer_; }
    const std::shared_ptr<ui::View>& performanceContentView() const { return performanceContentView_; }
    const std::shared_ptr<ui::View>& depositContentView() const { return depositContentView_; }
    const std::shared_ptr<ui::View>& performanceEnglishContentView() const { return performanceEnglishContentView_; }
    const std::shared_ptr<ui::View>& depositEnglishContentView() const { return depositEnglishContentView_; }
    const std::shared_ptr<ui::WebView>& performanceVideoView() const { return performanceVideoView_; }
    const std::shared_ptr<ui::WebView>& performanceEnglishVideoView() const { return performanceEnglishVideoView_; }
    const std::shared_ptr<ui::WebView>& depositVideoView() const { return depositVideoView_; }
    const std::shared_ptr<ui::WebView>& depositEnglishVideoView() const { return depositEnglishVideoView_; }
    const std::shared_ptr<ui::Button>& moveButton() const { return moveButton_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

    void viewDidLoad() override;
    void viewDidUnload() override;
    // Expects the outlets to be bound. It presses the left button itself, so the page starts on
    // that segment.
    void prepareViewController();
    // Compares the sender's address with the right button; another sender counts as the left
    // segment. Tapping the chosen segment again repeats the layout but leaves the text container's
    // height unchanged.
    void didPressSegmentedController(ui::InterfaceObject& sender);
    void movePaidUpPolicyButtonIsPressed(ui::InterfaceObject& sender);

private:
    void loadVideoViews();
    // Puts the segment's content into the scroll view, at its top, in place of the other's.
    void showContent(const std::shared_ptr<ui::View>& shown, const std::shared_ptr<ui::View>& hidden);
    // Adds `change` to the current height rather than setting one, so the calls must balance: -50
    // on going right, +50 on coming back.
    void changeTextContainerHeight(double change);

    std::shared_ptr<ui::ScrollView> scrollView_;
    // When both buttons are bound, a press leaves exactly one selected, and the handler reads the
    // flags to detect a real switch.
    std::shared_ptr<ui::Button> segmentedButtonLeft_;
    std::shared_ptr<ui::Button> segmentedButtonRight_;
    std::shared_ptr<ui::SegmentedControl> segmentedController_;
    std::shared_ptr<ui::ImageView> selectedImage_;
    std::shared_ptr<ui::View> segmentedDivider_;
    std::shared_ptr<ui::View> textContainer_;
    // The content views are held here because a switch takes one out of the scroll view and must
    // be able to put it back later.
    std::shared_ptr<ui::View> performanceContentView_;
    std::shared_ptr<ui::View> depositContentView_;
    std::shared_ptr<ui::View> performanceEnglishContentView_;
    std::shared_ptr<ui::View> depositEnglishContentView_;
    std::shared_ptr<ui::WebView> performanceVideoView_;
    std::shared_ptr<ui::WebView> performanceEnglishVideoView_;
    std::shared_ptr<ui::WebView> depositVideoView_;
    std::shared_ptr<ui::WebView> depositEnglishVideoView_;
    // Shown and hidden through its alpha, 1 on the deposit segment and 0 on the performance one,
    // and given its title each time it is shown.
    std::shared_ptr<ui::Button> moveButton_;
    std::shared_ptr<ui::Label> performanceTitleLabel_;
    std::shared_ptr<ui::Label> paidUpPolicyTitleLabel_;
    std::shared_ptr<ui::Label> depositPensionTitleLabel_;
    std::shared_ptr<ui::Label> pensionCertificateTitleLabel_;
    std::shared_ptr<ui::Label> moveQuaranteeTitleLabel_;
    std::shared_ptr<ui::TextView> performanceTextView_;
    std::shared_ptr<ui::TextView> paidUpTextView_;
    std::shared_ptr<ui::TextView> depositTextView_;
    std::shared_ptr<ui::TextView> pensionCertificateTextView_;
    std::shared_ptr<ui::TextView> moveQuaranteeTextView_;
    std::shared_ptr<ui::Label> titleLabel_;
};
