#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/NotificationCenter.h"
#include "shell/AIAppletButton.h"
#include "shell/APAppletWrapper.h"
#include "shell/BizApplet.h"
#include "ui/Button.h"
#include "ui/ViewController.h"

class AIAppletTransitionViewController;

// The home screen and the owner of every applet: launches applets from the springboard's
// tiles and from "OpenApplet" (command URLs), one at a time, and is freed again when the root
// navigation controller reports that the applet has closed.
class AIMenuViewController : public ui::ViewController {
public:
    static constexpr const char* kNavigationIdent = "MenuViewController";
    static constexpr const char* kNavigationInterface = "AINavigationViewController";

    AIMenuViewController();

    std::string className() const override { return "AIMenuViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    const std::string& navigationIdent() const { return navigationIdent_; }

    // Applets.
    void didStartApplet(AIAppletButton& button);
    void handleOpenApplet(const core::Notification& notification);
    std::shared_ptr<APAppletWrapper> findAppletWithName(const std::string& name) const;
    void startApplet(const std::shared_ptr<APAppletWrapper>& applet);
    void trackEventOpenAppletWithClass(const std::string& className, bool classFound);
    void closeApplet();
    void popMobileBankViewController() { closeApplet(); }
    void popToRoot();
    void appletDidComplete();

    // Buttons.
    void didPressCallButton(ui::InterfaceObject& sender);
    void didPressInfoButton(ui::InterfaceObject& sender);
    void didPressEInvoiceButton(ui::InterfaceObject& sender);
    void trackOpenMobileBankUrl();
    void setupMobileBankButton();

    bool isAppletRunning() const { return appletRunning_; }
    bool isRunningMobileBankApplet() const { return runningMobileBankApplet_; }
    const BizApplet::Pages& applets() const { return applets_; }
    const std::shared_ptr<ui::Button>& mobileBankButton() const { return mobileBankButton_; }
    const std::shared_ptr<ui::Button>& callButton() const { return callButton_; }

private:
    std::shared_ptr<AIAppletTransitionViewController> rootNavigationController() const;
    std::shared_ptr<ui::ViewController> createScreen(const std::string& className) const;
    void present(const std::shared_ptr<ui::ViewController>& controller);
    void openInBrowser(const std::string& address);

    std::shared_ptr<ui::Button> callButton_;
    std::shared_ptr<ui::Button> mobileBankButton_;
    BizApplet::Pages applets_;
    bool appletRunning_ = false;
    bool runningMobileBankApplet_ = false;
    std::string navigationIdent_ = kNavigationIdent;
    core::ObserverToken appletDidCompleteToken_;
    core::ObserverToken openAppletToken_;
};
