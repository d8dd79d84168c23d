#pragma once

#include <memory>

#include "core/NotificationCenter.h"
#include "insurance-and-pension/PensionPyramidViewController.h"
#include "insurance-and-pension/PensionPyramidViewControllerDelegate.h"
#include "insurance-and-pension/WhatIsPensionViewController.h"
#include "insurance-and-pension/WhatIsPensionViewControllerDelegate.h"
#include "insurance-and-pension/YourPensionViewController.h"
#include "shell/AIAppletBaseViewController.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

// The pension applet's root: three tabs over one content area, what a pension is, the
// pension pyramid and the bank's calculator. The first two show their screen's view in the
// content area; the calculator opens the in-app web page. Screens the tabs open are pushed
// onto the applet's navigation controller.
class PensionAppletViewController : public AIAppletBaseViewController,
                                    public WhatIsPensionViewControllerDelegate,
                                    public PensionPyramidViewControllerDelegate {
public:
    static constexpr const char* kInterfaceName = "PensionAppletViewController";
    static constexpr double kTabAnimationDuration = 0.2;
    static constexpr double kPensionTabX = 0;
    static constexpr double kPyramidTabX = 107;
    // The system version whose movie player's exit from full screen is watched.
    static constexpr int kMoviePlayerWatchedMajorVersion = 5;

    PensionAppletViewController() : AIAppletBaseViewController(kInterfaceName) {}

    std::string className() const override { return "PensionAppletViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // The integer value of a version string ("5.1" is 5, "abc" is 0).
    static int majorVersion(const std::string& systemVersion);

    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<ui::ImageView>& selectedImage() const { return selectedImage_; }
    const std::shared_ptr<ui::Button>& tabPensionButton() const { return tabPensionButton_; }
    const std::shared_ptr<ui::Button>& tabPyramidButton() const { return tabPyramidButton_; }
    const std::shared_ptr<ui::Button>& tabCalculatorButton() const { return tabCalculatorButton_; }
    const std::shared_ptr<WhatIsPensionViewController>& whatIsPensionViewController() const { return whatIsPension_; }
    const std::shared_ptr<PensionPyramidViewController>& pensionPyramidViewController() const { return pyramid_; }
    const std::shared_ptr<YourPensionViewController>& yourPensionViewController() const { return yourPension_; }
    bool observesMoviePlayer() const { return static_cast<bool>(moviePlayerObserver_); }

    void viewDidLoad() override;
    void viewDidUnload() override;
    void prepareViewController();

    void pensionButtonIsPressed(ui::InterfaceObject& sender);
    void pyramidButtonIsPressed(ui::InterfaceObject& sender);
    void calculatorButtonIsPressed(ui::InterfaceObject& sender);
    // What the tab buttons do; the root opens the first tab with no sender.
    void showWhatIsPension();
    void showPyramid();
    void openCalculator();
    void showView(const std::shared_ptr<ui::View>& view);

    void closePension(ui::InterfaceObject& sender) override;
    void pushViewController(const std::shared_ptr<ui::ViewController>& screen) override;
    void popViewController() override;
    void presentMoviePlayerController(const std::shared_ptr<media::MoviePlayerViewController>& player) override;
    void moviePlayerDidExitFullScreen();

private:
    void showTab(const char* trackingSubPath, double markerX, const std::shared_ptr<ui::ViewController>& screen);
    void observeMoviePlayer();

    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::ImageView> selectedImage_;
    std::shared_ptr<ui::Button> tabPensionButton_;
    std::shared_ptr<ui::Button> tabPyramidButton_;
    std::shared_ptr<ui::Button> tabCalculatorButton_;
    std::shared_ptr<WhatIsPensionViewController> whatIsPension_;
    std::shared_ptr<PensionPyramidViewController> pyramid_;
    std::shared_ptr<YourPensionViewController> yourPension_;
    core::ObserverToken moviePlayerObserver_;
};
